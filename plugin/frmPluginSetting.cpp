// The button settings dialog of the plug-in.
#include "plugin/frmPluginSetting.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <exception>

#include "common/CommonLibClass.h"
#include "common/base/CaseFold.h"
#include "common/base/TrimBlanks.h"
#include "common/vb/VbNumber.h"
#include "gui/editorkit/CtrlSaveLoadClass.h"
#include "gui/editorkit/IconClass.h"
#include "gui/editorkit/NameStringListMessages.h"
#include "gui/editorkit/Twips.h"
#include "plugin/PluginErrorBoxes.h"
#include "plugin/PluginSettingsFile.h"
#include "plugin/PluginThreadState.h"
#include "ui_frmPluginSetting.h"

namespace veskolm::plugin {
namespace {

using common::StructuredDataPtr;
using gui::editorkit::TwipsToPixels;

// Lets the user edit one plug-in button: which settings it runs, how its results are shown, and
// its named data strings. The thread's setting tree is both source and target: the first showing
// fills the controls from the button's thread, and cmdOK_Click writes the mode, the settings and
// the options back. The plug-in data rows differ, since adding, updating or deleting one changes
// the tree at once. ShowPluginSetting returns nothing; its caller learns from gSettingCancelFlag,
// which stays true until cmdOK_Click has written everything. The id must be set before the dialog
// is shown, as filling depends on it.
constexpr char kCheckList[] = "CheckList";
constexpr char kPluginData[] = "プラグインデータ";
// The four options the group 自動保存項目 holds, whatever the mode.
constexpr const char* kAutoSaveControls[] = {"chkPluginMultiProc", "chkPluginProcResultNoDisp",
                                             "chkPluginProcResultAutoClose",
                                             "txtPluginProcResultDispWait"};

constexpr char kWaitMissing[] = "待機秒数を入力してください。";
constexpr char kWaitOutOfRange[] = "待機秒数は0～10までの数字で入力してください。";
using gui::editorkit::kDeleteQuestion;
using gui::editorkit::kListEmpty;
using gui::editorkit::kNameMissing;
using gui::editorkit::kNameNotListed;
using gui::editorkit::kNameTaken;
using gui::editorkit::kNoneSelected;
using gui::editorkit::kStringMissing;

// The window's inside as designed, in twips, and the plug-in data list's columns.
constexpr int kClientWidth = 4935;
constexpr int kClientHeight = 6015;
constexpr int kNameColumnWidth = 1500;
constexpr int kStringColumnWidth = 3000;

// The tabs' keys, as the tab strip names its pages.
constexpr const char* kTabKeys[] = {"Basic", "PluginData"};

// The tree holds UTF-8 std::string and the widgets hold QString; this pair of overloads converts
// in both directions.
std::string Text(const QString& vText) { return vText.toStdString(); }
QString Text(const std::string& vText) { return QString::fromStdString(vText); }

// The display name of the setting at a position of ProcSet; the tree's error when the setting
// has no node in ProcPropertySet.
std::string DisplayName(const std::string& vKey) {
  // The path is the key between backslashes, so a key A is looked up as \A\.
  return ThisPluginThread().gcProcPropertySet->Thread("\\" + vKey + "\\")->DataValue("Text");
}

// Whether the wait text is a number that rounds to 0 ... 10.
bool WaitInRange(const std::string& vWait) {
  // The rounded value is what counts, with halves going to the even neighbour: 10.5 becomes 10 and
  // passes, 10.6 becomes 11 and fails. Text that either ParseDouble or IsNumeric turns down is out
  // of range as well.
  const auto number = common::ParseDouble(vWait);
  if (!number || !common::IsNumeric(vWait)) return false;
  const double rounded = common::RoundHalfEven(*number);
  return rounded >= 0 && rounded <= 10;
}

}  // namespace

frmPluginSetting::frmPluginSetting(QWidget* vParent)
    : QDialog(vParent), ui_(std::make_unique<Ui::frmPluginSetting>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("frmPluginSetting"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // kTabKeys is indexed by tab position, so a page added to the form or moved in it needs its key
  // at the same place in that array.
  for (int i = 0; i < ui_->TabBase->count(); ++i) ui_->TabBase->tabBar()->setTabData(i, kTabKeys[i]);

  // The plug-in data is shown as typed, in the fixed-pitch font.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // A font sized in pixels reports a point size of -1, which must not be passed on; the fixed font
  // then keeps its own size.
  if (QApplication::font().pointSizeF() > 0) fixed.setPointSizeF(QApplication::font().pointSizeF());
  for (QWidget* box : {static_cast<QWidget*>(ui_->livPluginDataStringList),
                       static_cast<QWidget*>(ui_->txtPluginDataName),
                       static_cast<QWidget*>(ui_->txtPluginDataString)}) {
    box->setFont(fixed);
  }
  QTreeWidget& list = *ui_->livPluginDataStringList;
  list.header()->setSectionsMovable(false);
  list.setColumnWidth(0, TwipsToPixels(kNameColumnWidth, logicalDpiX()));
  list.setColumnWidth(1, TwipsToPixels(kStringColumnWidth, logicalDpiX()));
  // Wide enough for three digits, one more than the longest whole number allowed, 10, plus 12
  // pixels for the frame and margins.
  ui_->txtPluginProcResultDispWait->setFixedWidth(
      ui_->txtPluginProcResultDispWait->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);

  connect(ui_->cmdOK, &QPushButton::clicked, this, &frmPluginSetting::cmdOK_Click);
  connect(ui_->cmdCancel, &QPushButton::clicked, this, &frmPluginSetting::reject);
  connect(ui_->cmdPluginDataAdd, &QPushButton::clicked, this,
          &frmPluginSetting::cmdPluginDataAdd_Click);
  connect(ui_->cmdPluginDataUpdate, &QPushButton::clicked, this,
          &frmPluginSetting::cmdPluginDataUpdate_Click);
  connect(ui_->cmdPluginDataDelete, &QPushButton::clicked, this,
          &frmPluginSetting::cmdPluginDataDelete_Click);
  for (int index : {0, 1}) {
    QRadioButton* option = index == 0 ? ui_->optIconClick_0 : ui_->optIconClick_1;
    // Switching modes toggles both buttons, one off and one on. Only the one turned on acts, so
    // the mode is applied for the new choice alone.
    connect(option, &QRadioButton::toggled, this, [this, index](bool vChecked) {
      if (vChecked) optIconClick_Click(index);
    });
  }
  connect(ui_->chkPluginProcResultAutoClose, &QCheckBox::toggled, this,
          &frmPluginSetting::chkPluginProcResultAutoClose_Click);
  // A row is chosen by a click, also on the row already selected, or by moving the selection
  // with the keys.
  connect(&list, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* vRow) { livPluginDataStringList_ItemClick(vRow); });
  connect(&list, &QTreeWidget::itemSelectionChanged, this, [this] {
    // Clearing the selection also raises this signal; with no row selected the text boxes keep
    // what they hold.
    const auto selected = ui_->livPluginDataStringList->selectedItems();
    if (selected.size() == 1) livPluginDataStringList_ItemClick(selected.front());
  });
  // The list gets its key presses first; eventFilter picks the Delete key out of them.
  list.installEventFilter(this);

  QWidget* const order[] = {ui_->TabBase,
                            ui_->optIconClick_0,
                            ui_->lstSetting,
                            ui_->chkPluginMultiProc,
                            ui_->optIconClick_1,
                            ui_->cboDefaultSetting,
                            ui_->chkPluginProcResultNoDisp,
                            ui_->chkPluginProcResultAutoClose,
                            ui_->txtPluginProcResultDispWait,
                            ui_->livPluginDataStringList,
                            ui_->txtPluginDataName,
                            ui_->txtPluginDataString,
                            ui_->cmdPluginDataAdd,
                            ui_->cmdPluginDataUpdate,
                            ui_->cmdPluginDataDelete,
                            ui_->cmdOK,
                            ui_->cmdCancel};
  // Each call links a widget to the one before it, so the array order is the whole Tab key order
  // and a new control has to be placed in it.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  gui::editorkit::IconClass().SetIcon(this, "Arrangement", true);
}

frmPluginSetting::~frmPluginSetting() = default;

// Filling waits for the first showing because the constructor does not know the button's id yet.
// It must happen once only: Form_Show appends rows, and a second pass would list every setting
// twice.
void frmPluginSetting::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (mShown_) return;
  mShown_ = true;
  Form_Show();
}

void frmPluginSetting::Form_Show() {
  auto& state = ThisPluginThread();
  // The inside as designed, or what the fonts of this desktop need.
  const QSize designed(TwipsToPixels(kClientWidth, logicalDpiX()),
                       TwipsToPixels(kClientHeight, logicalDpiY()));
  // The larger of the two sizes wins in each direction. At 96 dpi a pixel is 15 twips, so the
  // designed inside is 329 x 401 pixels, and larger fonts can only make it grow.
  setFixedSize(designed.expandedTo(minimumSizeHint()));
  ui_->TabBase->setCurrentIndex(0);
  // Taken as cancelled from the start, so any way out other than a completed cmdOK_Click leaves
  // the flag true.
  state.gSettingCancelFlag = true;
  try {
    FillFromButton();
  } catch (...) {
    // A setting without its display name, or a button thread edited by hand that lacks a part,
    // ends the showing here; the dialog shows what was filled until then.
  }
}

// Works in a fixed order: setting names, mode, options, plug-in data. An exception from any step
// leaves the later ones undone. The combo box and the check list get one row per key of ProcSet in
// the same order, and the rest of the class relies on row r standing for setting number r + 1.
void frmPluginSetting::FillFromButton() {
  auto& state = ThisPluginThread();
  const StructuredDataPtr& procSet = state.gcProcSet;
  for (const std::string& key : procSet->RefDataKey()) {
    const QString name = Text(DisplayName(key));
    ui_->cboDefaultSetting->addItem(name);
    auto* row = new QListWidgetItem(name, ui_->lstSetting);
    row->setCheckState(Qt::Unchecked);
  }
  // A combo box selects its first item by itself when it is filled from empty; this takes that
  // choice back.
  ui_->cboDefaultSetting->setCurrentIndex(-1);

  const std::string path = ButtonPath(mPluginId_);
  const bool buttonExists = state.gcPluginSet->ExistsOfPath(path);
  // Null for a button that has no stored thread yet; the steps below test for it and leave the
  // controls at their initial state.
  const StructuredDataPtr button = buttonExists ? state.gcPluginSet->ThreadOfPath(path) : nullptr;
  if (ui_->cboDefaultSetting->count() > 0) {
    if (!button) {
      // A new button starts in choice mode with no setting checked.
      SelectMode(0);
    } else if (button->DataValue("Mode") != kChoiceMode) {
      // Any stored mode other than kChoiceMode is read as the default-setting mode.
      SelectMode(1);
      ui_->cboDefaultSetting->setCurrentIndex(0);
      const std::string defaultSetting = button->DataValue("DefaultSetting");
      int found = -1;
      // Tree positions count from 1 and combo rows from 0: if the stored key is that of setting 3,
      // found becomes 2. It stays -1 when the key is no longer among the settings.
      for (std::int16_t i = 1; i <= procSet->Count() && found < 0; ++i) {
        if (procSet->DataKeyOfNumber(i) == defaultSetting) found = i - 1;
      }
      if (found >= 0) {
        ui_->cboDefaultSetting->setCurrentIndex(found);
      } else {
        // The stored default setting is gone, so the dialog falls back to choice mode; the combo
        // box keeps its first row but is disabled.
        SelectMode(0);
      }
    } else {
      SelectMode(0);
      if (button->Exists(kCheckList)) {
        const StructuredDataPtr checkList = button->Thread(kCheckList);
        for (std::int16_t i = 1; i <= procSet->Count(); ++i) {
          // Only settings still in ProcSet have a row, so a checked key whose setting was removed
          // is not shown, and it drops out of the stored list at the next OK in this mode.
          ui_->lstSetting->item(i - 1)->setCheckState(
              checkList->Exists(procSet->DataKeyOfNumber(i)) ? Qt::Checked : Qt::Unchecked);
        }
      }
    }
    ui_->lblMessage1->show();
  } else {
    // With no settings at all there is nothing to pick as a default, so only choice mode remains.
    SelectMode(0);
    ui_->optIconClick_1->setEnabled(false);
    ui_->lblMessage1->hide();
  }

  if (button) {
    gui::editorkit::CtrlSaveLoadClass store;
    store.SetForm(this);
    store.SetData(button);
    store.LoadValue(kAutoSaveGroup);
  }
  // Called directly because toggled is not raised when loading leaves the check box as it was, or
  // when there was no button to load from.
  chkPluginProcResultAutoClose_Click();

  if (button && button->Exists(kPluginData)) {
    const StructuredDataPtr data = button->Thread(kPluginData);
    for (std::int16_t i = 1; i <= data->Count(); ++i) {
      auto* row = new QTreeWidgetItem(ui_->livPluginDataStringList);
      row->setText(0, Text(data->DataKeyOfNumber(i)));
      row->setText(1, Text(data->DataValueOfNumber(i)));
    }
  }
}

// setChecked raises toggled only on a change, so the handler is also called here for a button that
// was already checked. Running it twice does no harm, as it only sets enabled states.
void frmPluginSetting::SelectMode(int vIndex) {
  (vIndex == 0 ? ui_->optIconClick_0 : ui_->optIconClick_1)->setChecked(true);
  optIconClick_Click(vIndex);
}

// Index 0 is choice mode: the check list and the multi-process option are usable and the combo box
// is not. Index 1 is the reverse.
void frmPluginSetting::optIconClick_Click(int vIndex) {
  const bool choice = vIndex == 0;
  ui_->cboDefaultSetting->setEnabled(!choice);
  ui_->lstSetting->setEnabled(choice);
  ui_->chkPluginMultiProc->setEnabled(choice);
}

void frmPluginSetting::chkPluginProcResultAutoClose_Click() {
  const bool on = ui_->chkPluginProcResultAutoClose->isChecked();
  ui_->txtPluginProcResultDispWait->setEnabled(on);
  // The labels take the grey of disabled text along with the box.
  ui_->lblPluginProcResultDispWait_0->setEnabled(on);
  ui_->lblPluginProcResultDispWait_1->setEnabled(on);
}

// The wait is checked before the tree is touched, so a refused entry changes nothing there. It is
// checked only while auto-close is on; the result window does not read it otherwise.
void frmPluginSetting::cmdOK_Click() {
  auto& state = ThisPluginThread();
  const auto& boxes = ThreadCommonLib();
  if (ui_->chkPluginProcResultAutoClose->isChecked()) {
    const std::string wait = common::TrimBlanks(Text(ui_->txtPluginProcResultDispWait->text()));
    // Blank text gets the message for a missing value, 11 or a word the one for the range, and 5
    // leaves problem null.
    const char* problem = wait.empty() ? kWaitMissing : !WaitInRange(wait) ? kWaitOutOfRange : nullptr;
    if (problem != nullptr) {
      boxes.ErrMsgBox(problem);
      ui_->txtPluginProcResultDispWait->setFocus();
      return;
    }
  }
  try {
    const StructuredDataPtr button = ButtonThread();
    const StructuredDataPtr& procSet = state.gcProcSet;
    if (ui_->optIconClick_0->isChecked()) {
      // AddData takes the value first and the name second.
      button->AddData(kChoiceMode, "Mode");
      button->AddData("", "DefaultSetting");
      const StructuredDataPtr checkList = button->CreateThread(kCheckList);
      // The list is rebuilt from nothing; without this, settings unchecked since the last time
      // would remain in it. With rows 0 and 2 checked it ends up holding the keys of settings 1
      // and 3.
      checkList->Clear();
      for (int row = 0; row < ui_->lstSetting->count(); ++row) {
        if (ui_->lstSetting->item(row)->checkState() != Qt::Checked) continue;
        const std::string key = procSet->DataKeyOfNumber(static_cast<std::int16_t>(row + 1));
        checkList->AddData(key, key);
      }
    } else {
      // The check list of an earlier choice mode is left in the tree; FillFromButton reads it only
      // in choice mode.
      button->AddData(kDefaultMode, "Mode");
      const int row = ui_->cboDefaultSetting->currentIndex();
      button->AddData(row < 0 ? std::string()
                              : procSet->DataKeyOfNumber(static_cast<std::int16_t>(row + 1)),
                      "DefaultSetting");
    }
    gui::editorkit::CtrlSaveLoadClass store;
    store.SetForm(this);
    store.SetData(button);
    for (const char* control : kAutoSaveControls) store.Grouping(kAutoSaveGroup, control);
    store.SaveValue(kAutoSaveGroup);
  } catch (...) {
    // The dialog stays open, and the caller saves nothing unless 設定 succeeds.
    ReportError(std::current_exception());
    // gSettingCancelFlag is still true here, so closing the dialog after a failure counts as
    // cancelling.
    return;
  }
  // Must come after all the writing, as the caller takes false to mean that the button's thread is
  // complete.
  state.gSettingCancelFlag = false;
  accept();
}

// Reached by the cancel button, the Escape key and the window's close box alike. Plug-in data
// already added, updated or deleted stays changed in the tree; only the flag reports the
// cancelling.
void frmPluginSetting::reject() {
  ThisPluginThread().gSettingCancelFlag = true;
  QDialog::reject();
}

// Creates the threads on the way if they are missing, so it is meant for writing. Code that only
// reads or deletes asks ExistsOfPath first and so leaves no empty button behind.
StructuredDataPtr frmPluginSetting::ButtonThread() const {
  return ThisPluginThread().gcPluginSet->CreateThread(kPluginSettingThread)->CreateThread(mPluginId_);
}

StructuredDataPtr frmPluginSetting::PluginDataThread() const {
  return ButtonThread()->CreateThread(kPluginData);
}

// Gives the first match from the top, or null. Adding ignores case and updating does not: with a
// row Abc listed, ABC is refused as taken by the one and as not listed by the other.
QTreeWidgetItem* frmPluginSetting::RowNamed(const std::string& vName, bool vIgnoreCase) const {
  const QTreeWidget& list = *ui_->livPluginDataStringList;
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = list.topLevelItem(i);
    const std::string name = Text(row->text(0));
    if (vIgnoreCase ? common::EqualsIgnoreCase(name, vName) : name == vName) return row;
  }
  return nullptr;
}

void frmPluginSetting::livPluginDataStringList_ItemClick(QTreeWidgetItem* vRow) {
  if (vRow == nullptr) return;
  ui_->txtPluginDataName->setText(vRow->text(0));
  ui_->txtPluginDataString->setText(vRow->text(1));
}

// Shows at most one box, the name being checked first, and puts the focus where input is missing.
// Blanks are trimmed for this test only; the callers take the text as typed, blanks around it
// included.
bool frmPluginSetting::DataInputGiven() {
  const auto& boxes = ThreadCommonLib();
  if (common::TrimBlanks(Text(ui_->txtPluginDataName->text())).empty()) {
    boxes.ErrMsgBox(kNameMissing);
    ui_->txtPluginDataName->setFocus();
    return false;
  }
  if (common::TrimBlanks(Text(ui_->txtPluginDataString->text())).empty()) {
    boxes.ErrMsgBox(kStringMissing);
    ui_->txtPluginDataString->setFocus();
    return false;
  }
  return true;
}

void frmPluginSetting::cmdPluginDataAdd_Click() {
  if (!DataInputGiven()) return;
  const std::string name = Text(ui_->txtPluginDataName->text());
  const std::string value = Text(ui_->txtPluginDataString->text());
  // Mended: names that differ only in letter case passed as different, yet they are one stored
  // entry. The second row replaced the first row's string unseen, and deleting either row then
  // lost the data the other still showed.
  if (RowNamed(name, true) != nullptr) {
    ThreadCommonLib().ErrMsgBox(kNameTaken);
    ui_->txtPluginDataName->setFocus();
    return;
  }
  try {
    auto* row = new QTreeWidgetItem(ui_->livPluginDataStringList);
    row->setText(0, Text(name));
    row->setText(1, Text(value));
    PluginDataThread()->AddData(value, name);
  } catch (...) {
    // Only a thread edited by hand into a plain entry gets here; the row stays as a hint.
  }
}

void frmPluginSetting::cmdPluginDataUpdate_Click() {
  if (!DataInputGiven()) return;
  const std::string name = Text(ui_->txtPluginDataName->text());
  const std::string value = Text(ui_->txtPluginDataString->text());
  // The row is found by the name in the text box, not by the selection. Since that name must match
  // exactly, an update can change only the string; renaming takes a delete and an add.
  QTreeWidgetItem* row = RowNamed(name, false);
  if (row == nullptr) {
    ThreadCommonLib().ErrMsgBox(kNameNotListed);
    ui_->txtPluginDataName->setFocus();
    return;
  }
  try {
    row->setText(0, Text(name));
    row->setText(1, Text(value));
    PluginDataThread()->AddData(value, name);
  } catch (...) {
    // As for 追加: only a thread edited by hand into a plain entry gets here.
  }
}

void frmPluginSetting::cmdPluginDataDelete_Click() {
  const auto& boxes = ThreadCommonLib();
  QTreeWidget& list = *ui_->livPluginDataStringList;
  const auto selected = list.selectedItems();
  if (list.topLevelItemCount() == 0 || selected.isEmpty()) {
    boxes.ErrMsgBox(list.topLevelItemCount() == 0 ? kListEmpty : kNoneSelected);
    list.setFocus();
    return;
  }
  QTreeWidgetItem* row = selected.front();
  // Copied now because the row is destroyed below.
  const std::string name = Text(row->text(0));
  // Up to a yes here neither the tree nor the list has been changed.
  if (!boxes.QuestionBox(name + kDeleteQuestion, true)) return;
  const StructuredDataPtr& pluginSet = ThisPluginThread().gcPluginSet;
  const std::string dataPath = ButtonPath(mPluginId_) + kPluginData + "\\";
  // A row without a stored entry goes alone.
  if (pluginSet->ExistsOfPath(dataPath)) pluginSet->ThreadOfPath(dataPath)->DeleteData(name);
  {
    // The row that takes the removed one's place is not chosen by the removal.
    const QSignalBlocker blocker(list);
    // takeTopLevelItem hands the row over to the caller, and the unique_ptr deletes it at the end
    // of this block; row must not be used after that.
    const std::unique_ptr<QTreeWidgetItem> removed(list.takeTopLevelItem(list.indexOfTopLevelItem(row)));
    list.clearSelection();
  }
  ui_->txtPluginDataName->clear();
  ui_->txtPluginDataString->clear();
}

// Applies only to keys pressed in the list, so Delete in the text boxes still edits text.
// Returning true keeps the list from handling the key as well.
bool frmPluginSetting::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->livPluginDataStringList && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    cmdPluginDataDelete_Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ShowPluginSetting(const std::string& vPluginId) {
  // A dialog that never came to show confirmed nothing.
  ThisPluginThread().gSettingCancelFlag = true;
  frmPluginSetting dialog;
  // Has to precede exec, which shows the dialog and so fills it for this id.
  dialog.SetPluginId(vPluginId);
  dialog.exec();
}

}  // namespace veskolm::plugin
