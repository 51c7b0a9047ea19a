// The plug-in's setting-choice dialog.
#include "plugin/frmSelectArrangeList.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "common/CommonLibClass.h"
#include "gui/editorkit/CtrlSaveLoadClass.h"
#include "gui/editorkit/FormControls.h"
#include "gui/editorkit/Twips.h"
#include "plugin/PluginErrorBoxes.h"
#include "plugin/PluginSettingsFile.h"
#include "plugin/PluginThreadState.h"
#include "plugin/PluginWindowPlace.h"
#include "plugin/StatusSaveLoadClass.h"

namespace veskolm::plugin {
namespace {

using common::StructuredDataPtr;
using gui::editorkit::PixelsToTwips;
using gui::editorkit::TwipsToPixels;

// Form_Load and Form_Unload both pass this name, so the place saved on one run is the one found on
// the next.
const char kItemName[] = "Plugin";
const char kScreenGroup[] = "処理選択画面";
// cmdOk_Click saves the lists under this group, and Fill finds them again through kRememberedList,
// which spells the same name out. The two must change together, as must kScreenGroup and
// kRememberSwitch.
const char kStateGroup[] = "処理選択状態";
const char kNothingChosen[] = "設定が一つも選択されていません。";
// Where the remembered checks of the multiple-choice list lie in the button's thread.
const char kRememberedList[] = "\\処理選択状態\\lstProcNameList\\";
const char kRememberSwitch[] = "\\処理選択画面\\chkSelectStateSave\\";
// The row's position in ProcSet.
constexpr int kItemDataRole = Qt::UserRole;

// The layout in twips: the client area as designed, what the lists leave below them, the strip
// of the check box and the buttons, and the least outer size.
constexpr int kDesignWidth = 4215;
constexpr int kDesignHeight = 3015;
// The strip begins 420 twips above the bottom edge, so the lists end 570 - 420 = 150 twips above
// it.
constexpr int kBelowLists = 570;
constexpr int kStripFromRight = 4110;
constexpr int kStripFromBottom = 420;
constexpr int kStripWidth = 4095;
constexpr int kStripHeight = 375;
constexpr int kCheckWidth = 1935;
constexpr int kCheckHeight = 255;
constexpr int kOkLeft = 2160;
constexpr int kCancelLeft = 3120;
constexpr int kButtonWidth = 855;
constexpr int kLeastOuterWidth = 4000;
constexpr int kLeastOuterHeight = 2500;

}  // namespace

// mList_ starts on the single-choice list, so that ProcNameListBox and RowChosen have a list to
// work on even before Fill has run or when it fails early. Both lists stay hidden until UseList
// shows one.
frmSelectArrangeList::frmSelectArrangeList(QWidget* vParent)
    : QDialog(vParent),
      lstProcNameList_{new QListWidget(this), new QListWidget(this)},
      Picture1_(new QWidget(this)),
      chkSelectStateSave_(new QCheckBox(QStringLiteral("選択状態を記憶する"), Picture1_)),
      cmdOK_(new QPushButton(QStringLiteral("OK"), Picture1_)),
      cmdCancel_(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), Picture1_)),
      mList_(lstProcNameList_[0]) {
  setObjectName(QStringLiteral("frmSelectArrangeList"));
  setWindowTitle(QStringLiteral("処理設定一覧"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  for (int index : {0, 1}) {
    QListWidget* list = lstProcNameList_[index];
    list->setObjectName(QStringLiteral("lstProcNameList_%1").arg(index));
    list->setProperty(gui::editorkit::kControlIndexProperty, index);
    list->setProperty(gui::editorkit::kListBoxStyleProperty, index);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->hide();
  }
  Picture1_->setObjectName(QStringLiteral("Picture1"));
  chkSelectStateSave_->setObjectName(QStringLiteral("chkSelectStateSave"));
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  cmdOK_->setDefault(true);
  connect(cmdOK_, &QPushButton::clicked, this, &frmSelectArrangeList::cmdOk_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmSelectArrangeList::reject);
  setTabOrder(lstProcNameList_[0], lstProcNameList_[1]);
  setTabOrder(lstProcNameList_[1], chkSelectStateSave_);
  // Tab reaches キャンセル before OK, although OK stands to its left. Each call puts its second widget
  // behind its first, so the four calls must stay in this order.
  setTabOrder(chkSelectStateSave_, cmdCancel_);
  setTabOrder(cmdCancel_, cmdOK_);
  // The designed size comes first, so that a remembered place loaded by Form_Load has the last
  // word.
  resize(TwipsToPixels(kDesignWidth, logicalDpiX()), TwipsToPixels(kDesignHeight, logicalDpiY()));
  Form_Load();
}

frmSelectArrangeList::~frmSelectArrangeList() = default;

void frmSelectArrangeList::Form_Load() { LoadWindowPlace(*this, kItemName); }

// The destructor does not call this. Whoever shows the dialog must call it after the showing, as
// ChooseSettings does.
void frmSelectArrangeList::Form_Unload() { SaveWindowPlace(*this, kItemName); }

// The rows are filled here and not in the constructor because the button is named by SetPluginId
// only after construction. mFilled_ is never set back, so one object fills its list once;
// ChooseSettings makes a new dialog for each choice.
void frmSelectArrangeList::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window restored from the task bar is shown again by the window system: that is no new
  // showing.
  if (event->spontaneous() || mFilled_) return;
  mFilled_ = true;
  Fill();
  // This waits for the event loop, since the frame's size is not yet known while the show event
  // runs. With the dialog as context, the call is dropped if the dialog is gone by then.
  QTimer::singleShot(0, this, [this] { FitFramedSize(*this); });
}

// vIndex must be 0 (single choice) or 1 (multiple choice); 1 - vIndex is then the other list. The
// check box for remembering is offered only with the multiple-choice list.
void frmSelectArrangeList::UseList(int vIndex) {
  mList_ = lstProcNameList_[vIndex];
  lstProcNameList_[vIndex]->show();
  lstProcNameList_[1 - vIndex]->hide();
  chkSelectStateSave_->setVisible(vIndex == 1);
}

// Chooses the list, then the settings allowed in it, then the remembered checks, and only then
// adds rows, because each row depends on all three. When the button has no thread, button stays
// null and the single-choice list shows every setting of ProcSet.
void frmSelectArrangeList::Fill() {
  try {
    auto& state = ThisPluginThread();
    const StructuredDataPtr& pluginSet = state.gcPluginSet;
    const std::string path = ButtonPath(mPluginId_);
    StructuredDataPtr button;
    if (pluginSet && pluginSet->ExistsOfPath(path)) {
      button = pluginSet->ThreadOfPath(path);
      gui::editorkit::CtrlSaveLoadClass store;
      store.SetForm(this);
      store.SetData(button);
      store.LoadValue(kScreenGroup);
    }
    UseList(0);
    const std::string multiple = std::string("\\") + kAutoSaveGroup + "\\chkPluginMultiProc\\";
    if (button && button->ExistsOfPath(multiple) &&
        button->ThreadOfPath(multiple)->DataValue("Value") == "1") {
      UseList(1);
    }

    StructuredDataPtr checkList;
    if (button && button->Exists("CheckList")) {
      checkList = button->Thread("CheckList");
      // An empty CheckList means no restriction, not that nothing is allowed: the null pointer
      // lets every key pass the test in the loop below.
      if (checkList->Count() == 0) checkList.reset();
    }
    // The checks of the last OK, by display name, when the user asked to keep them.
    StructuredDataPtr rememberedNames;
    StructuredDataPtr rememberedChecks;
    // The switch is tested as well as the list, because cmdOk_Click leaves an older remembered
    // list in the thread when the check box is off.
    if (mList_ == lstProcNameList_[1] && button && button->ExistsOfPath(kRememberedList) &&
        button->ThreadOfPath(kRememberSwitch)->DataValue("Value") == "1") {
      const StructuredDataPtr multipleList = button->ThreadOfPath(kRememberedList)->Thread("1");
      rememberedNames = multipleList->Thread("List");
      rememberedChecks = multipleList->Thread("Selected");
    }

    const StructuredDataPtr& procSet = state.gcProcSet;
    for (std::int16_t position = 1; position <= procSet->Count(); ++position) {
      const std::string key = procSet->DataKeyOfNumber(position);
      if (checkList && !checkList->Exists(key)) continue;
      const std::string name =
          state.gcProcPropertySet->Thread("\\" + key + "\\")->DataValue("Text");
      auto* row = new QListWidgetItem(QString::fromStdString(name), mList_);
      // The position is stored because row numbers differ from it once settings are skipped. With
      // A, B and C in ProcSet and only C allowed, C is row 0 but carries 3, and ChooseSettings
      // turns 3 back into C's key.
      row->setData(kItemDataRole, position);
      if (mList_ != lstProcNameList_[1]) continue;
      // Setting a check state is what gives the row its check box; rows of the single-choice list
      // leave the loop before this and have none.
      row->setCheckState(Qt::Unchecked);
      // Checks are matched by display name, so a renamed setting comes up unchecked. An entry of
      // the same name that is not "True" does not end the search, as a later one may be. Without
      // remembered names the loop does not run.
      for (std::int16_t i = 1; rememberedNames && i <= rememberedNames->Count(); ++i) {
        if (rememberedNames->DataValueOfNumber(i) != name) continue;
        if (rememberedChecks->DataValue(rememberedNames->DataKeyOfNumber(i)) != "True") continue;
        row->setCheckState(Qt::Checked);
        break;
      }
    }
    // In the single-choice list this also selects the first row, so OK works at once. In the
    // multiple-choice list it only moves the highlight, which RowChosen does not count.
    if (mList_->count() > 0) mList_->setCurrentRow(0);
    mOk_ = false;
  } catch (...) {
    // Fill runs inside a Qt event handler, and Qt does not support exceptions passing through its
    // event delivery, so they must end here.
    HandlerErrorBox("", std::current_exception());
  }
}

// A row number outside the list gives a null item and so False.
bool frmSelectArrangeList::RowChosen(int vRow) const {
  const QListWidgetItem* row = mList_->item(vRow);
  if (row == nullptr) return false;
  return mList_ == lstProcNameList_[1] ? row->checkState() == Qt::Checked : row->isSelected();
}

// mOk_ is set only after the saves. If one of them raises, the box appears, the dialog stays open
// and Ok remains False.
void frmSelectArrangeList::cmdOk_Click() {
  try {
    bool chosen = false;
    for (int row = 0; row < mList_->count() && !chosen; ++row) chosen = RowChosen(row);
    if (!chosen) {
      ThreadCommonLib().ErrMsgBox(kNothingChosen);
      return;
    }
    const StructuredDataPtr button = ThisPluginThread().gcPluginSet->ThreadOfPath(ButtonPath(mPluginId_));
    gui::editorkit::CtrlSaveLoadClass store;
    store.SetForm(this);
    store.SetData(button);
    // The switch is saved whether it is on or off, so that turning it off is remembered too.
    store.Grouping(kScreenGroup, "chkSelectStateSave");
    store.SaveValue(kScreenGroup);
    SavePluginSettings();
    if (chkSelectStateSave_->isChecked()) {
      store.Grouping(kStateGroup, "lstProcNameList");
      store.SaveValue(kStateGroup);
      SavePluginSettings();
    }
    mOk_ = true;
    accept();
  } catch (...) {
    HandlerErrorBox("cmdOk_Click:", std::current_exception());
  }
}

// mOk_ is cleared before the base class ends exec, because ChooseSettings reads it right
// afterwards.
void frmSelectArrangeList::reject() {
  mOk_ = false;
  QDialog::reject();
}

void frmSelectArrangeList::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ArrangeControls();
}

// Works in twips and converts at the end with each axis's own resolution. At 96 dpi a pixel is 15
// twips: a client area of 281 x 201 pixels is 4215 x 3015 twips, so the lists get 3015 - 570 =
// 2445 twips, or 163 pixels, and the strip starts at 7, 173.
void frmSelectArrangeList::ArrangeControls() {
  const int dpiX = logicalDpiX();
  const int dpiY = logicalDpiY();
  const auto x = [dpiX](double twips) { return TwipsToPixels(twips, dpiX); };
  const auto y = [dpiY](double twips) { return TwipsToPixels(twips, dpiY); };
  const double width = PixelsToTwips(this->width(), dpiX);
  const double height = PixelsToTwips(this->height(), dpiY);
  for (QListWidget* list : lstProcNameList_) {
    QRect place = list->geometry();
    place.moveTopLeft({0, 0});
    if (frameGeometry().width() > 1) place.setWidth(this->width());
    // At 570 twips or less nothing would be left for the lists, so they keep their former height.
    if (height > kBelowLists) place.setHeight(y(height - kBelowLists));
    list->setGeometry(place);
  }
  Picture1_->setGeometry(x(width - kStripFromRight), y(height - kStripFromBottom), x(kStripWidth),
                         y(kStripHeight));
  // The check box's caption takes what this desktop's font needs, up to the OK button.
  const int checkWidth =
      std::clamp(chkSelectStateSave_->sizeHint().width(), x(kCheckWidth), x(kOkLeft) - 4);
  // At 96 dpi the width lies between 129 and 140 pixels: a caption needing 160 gets 140, which
  // keeps 4 pixels free before OK at 144. The box is centred in the strip: (25 - 17) / 2 = 4
  // pixels from its top.
  chkSelectStateSave_->setGeometry(0, (y(kStripHeight) - y(kCheckHeight)) / 2, checkWidth,
                                   y(kCheckHeight));
  cmdOK_->setGeometry(x(kOkLeft), 0, x(kButtonWidth), y(kStripHeight));
  cmdCancel_->setGeometry(x(kCancelLeft), 0, x(kButtonWidth), y(kStripHeight));

  // The window is never smaller outside than its least size; the frame's edges are known once
  // the window system has framed it.
  const QSize frame = frameGeometry().size() - size();
  // Qt's minimum size applies to the client area, so the frame is taken off the least outer size.
  const QSize least = QSize(x(kLeastOuterWidth), y(kLeastOuterHeight)) - frame;
  // A new minimum can enlarge the window, which leads back here through resizeEvent; the
  // comparison ends that round.
  if (minimumSize() != least) setMinimumSize(least);
}

// The button must be named before exec, whose first show event fills the list. After exec the
// dialog is only hidden, so its rows can still be read. Without OK, vRunList stays as it was.
void ChooseSettings(const std::string& vPluginId, const StructuredDataPtr& vRunList) {
  frmSelectArrangeList dialog;
  dialog.SetPluginId(vPluginId);
  dialog.exec();
  if (dialog.Ok()) {
    const StructuredDataPtr& procSet = ThisPluginThread().gcProcSet;
    const QListWidget& list = *dialog.ProcNameListBox();
    for (int row = 0; row < list.count(); ++row) {
      if (!dialog.RowChosen(row)) continue;
      const auto position = static_cast<std::int16_t>(list.item(row)->data(kItemDataRole).toInt());
      vRunList->AddData(procSet->DataKeyOfNumber(position));
    }
  }
  // This runs after キャンセル as well, so the window's place is remembered either way.
  dialog.Form_Unload();
}

}  // namespace veskolm::plugin
