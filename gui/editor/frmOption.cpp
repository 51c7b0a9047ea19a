// The option dialog: loading the stored options, the default-setting list, the checks and the
// save.
#include "gui/editor/frmOption.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <exception>
#include <vector>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/base/TrimBlanks.h"
#include "common/files/DirClass.h"
#include "common/vb/VbNumber.h"
#include "gui/editorkit/CtrlSaveLoadClass.h"
#include "gui/editorkit/IconClass.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/PerUserSettingsSave.h"
#include "gui/main/modMain.h"
#include "ui_frmOption.h"

namespace veskolm::gui::editor {
namespace {

using common::StructuredDataPtr;

constexpr char kOptionGroup[] = "オプション設定";

constexpr char kMaxLineMissing[] = "実行結果最大表示行数を入力してください。";
constexpr char kMaxLineRange[] = "実行結果最大表示行数は100～999までの数字で入力してください。";
constexpr char kWaitMissing[] = "設定毎のウエイトを入力してください。";
constexpr char kWaitRange[] = "設定毎のウエイトは0～9999までの数字で入力してください。";
constexpr char kServiceWarning[] =
    "サービスの実行と自動監視は同時に動作できませんので、ご注意ください。";
constexpr char kDeleteAllUsersQuestion[] = "All Usersフォルダの設定ファイルを削除しますか？";
constexpr char kKeepAllUsersWarning[] =
    "All Usersフォルダの設定ファイルを削除せず、\r\n"
    "iniファイルをAllUsersにコピーしない場合は、\r\n"
    "設定ファイルの同期がとれないため、設定情報\r\n"
    "を消失する可能性があります。";

// How long the all-users file's deletion is retried, in seconds.
constexpr double kDeleteRetrySeconds = 3;

// Whether the text reads as a number whose whole value (halves to the even neighbour, as the
// program converts it where it reads the option) lies in the range. Beyond the range of a
// whole number is out of the range too, never an error.
bool WholeNumberIn(const std::string& vText, double vLowest, double vHighest) {
  if (!common::IsNumeric(vText)) return false;
  const auto value = common::ParseDouble(vText);
  if (!value) return false;
  const double whole = common::RoundHalfEven(*value);
  return whole >= vLowest && whole <= vHighest;
}

// The display names of the program's settings, in ProcSet order.
std::vector<std::string> SettingNames() {
  const auto& program = main::ThisProgram();
  std::vector<std::string> names;
  if (!program.gcProcSet) return names;
  for (const std::string& key : program.gcProcSet->RefDataKey()) {
    // A setting without its display entry still takes its place, so that the list positions
    // stay those of ProcSet, which a manual run goes by.
    const auto properties = program.gcProcPropertySet
                                ? program.gcProcPropertySet->FindThread("\\" + key + "\\")
                                : nullptr;
    names.push_back(properties ? properties->DataValue("Text") : std::string());
  }
  return names;
}

// Whether the stored options copy the settings file for all users.
bool CopyOptionStored(const StructuredDataPtr& vBasicSet) {
  const auto options = vBasicSet->FindThread(kOptionGroup);
  const auto control = options ? options->FindThread("chkCopyIniFileToAllUsers") : nullptr;
  return control && control->DataValue("Value") == "1";
}

}  // namespace

frmOption::frmOption(QWidget* vOwner) : QDialog(vOwner), ui_(std::make_unique<Ui::frmOption>()) {
  ui_->setupUi(this);
  // The number boxes hold a few digits; the unit follows right behind them.
  const int digits = fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12;
  ui_->txtMessageMaxLine->setFixedWidth(digits);
  ui_->txtProcWait->setFixedWidth(digits);
  // The manual-run box sits where the frame's title would be, and the style places the border
  // and the content around it as it does for a titled group.
  QCheckBox& onEdge = *ui_->chkManualSetSelectNoDisp;
  const QSize boxSize = onEdge.sizeHint();
  const QRect sample(0, 0, boxSize.width() + 200, boxSize.height() + 200);
  const QStyleOptionGroupBox group = FrameOption(sample);
  const auto part = [&](QStyle::SubControl vPart) {
    return style()->subControlRect(QStyle::CC_GroupBox, &group, vPart, ui_->Frame1);
  };
  const QRect title = part(QStyle::SC_GroupBoxLabel);
  const QRect content = part(QStyle::SC_GroupBoxContents);
  const QPoint boxAt(std::max(0, title.left()),
                     std::max(0, title.center().y() - boxSize.height() / 2));
  onEdge.setGeometry(QRect(boxAt, boxSize));
  // Where the border runs through the title, the box hides it behind itself; where the style
  // draws the border below its titles, the box leaves it whole.
  onEdge.setAutoFillBackground(part(QStyle::SC_GroupBoxFrame).top() > title.top());
  ui_->Frame1->setContentsMargins(content.left(),
                                  std::max(content.top(), boxAt.y() + boxSize.height()),
                                  sample.right() - content.right(),
                                  sample.bottom() - content.bottom());
  ui_->Frame1->setMinimumWidth(std::max(boxAt.x() + boxSize.width() + 12,
                                        ui_->layDefaultManualSet->minimumSize().width()));
  ui_->Frame1->installEventFilter(this);

  connect(ui_->cmdOK, &QPushButton::clicked, this, &frmOption::cmdOK_Click);
  connect(ui_->cmdCancel, &QPushButton::clicked, this, &frmOption::cmdCancel_Click);
  connect(ui_->chkManualSetSelectNoDisp, &QCheckBox::toggled, this,
          &frmOption::chkManualSetSelectNoDisp_Click);
  connect(ui_->chkStartUpMonitor, &QCheckBox::toggled, this, &frmOption::chkStartUpMonitor_Click);
  Form_Load();
}

frmOption::~frmOption() = default;

void frmOption::Form_Load() {
  editorkit::IconClass().SetIcon(this, "Arrangement", true);
  // Without stored options the design defaults stay.
  editorkit::CtrlSaveLoadClass load;
  load.SetData(main::ThisProgram().gcBasicSet);
  load.SetForm(this);
  load.LoadValue(kOptionGroup);
  const QComboBox& list = *ui_->cboDefaultManualSet;
  if (list.count() > 0 && list.currentIndex() >= 0) {
    mDefaultSetName = list.currentText().toStdString();
  }
  RefreshDefaultSetList();
  chkManualSetSelectNoDisp_Click();
  if (!ui_->chkStartUpMonitor->isChecked()) mMonitorWarn = true;
}

void frmOption::RefreshDefaultSetList() {
  if (SettingNames().empty()) {
    ui_->chkManualSetSelectNoDisp->setEnabled(false);
    ui_->cboDefaultManualSet->setEnabled(false);
    return;
  }
  ui_->chkManualSetSelectNoDisp->setEnabled(true);
  ui_->cboDefaultManualSet->setEnabled(true);
  if (ui_->cboDefaultManualSet->count() == 0 || !IsDefaultSetListCurrent()) FillDefaultSetList();
}

void frmOption::FillDefaultSetList() {
  QComboBox& list = *ui_->cboDefaultManualSet;
  list.clear();
  for (const std::string& name : SettingNames()) list.addItem(QString::fromStdString(name));
  if (list.count() == 0) return;
  const int index = mDefaultSetName.empty() ? -1 : FindDefaultSetIndex(mDefaultSetName);
  list.setCurrentIndex(index < 0 ? 0 : index);
}

bool frmOption::IsDefaultSetListCurrent() const {
  const QComboBox& list = *ui_->cboDefaultManualSet;
  const std::vector<std::string> names = SettingNames();
  if (list.count() == 0 || static_cast<std::size_t>(list.count()) != names.size()) return false;
  for (int i = 0; i < list.count(); ++i) {
    if (list.itemText(i).toStdString() != names[static_cast<std::size_t>(i)]) return false;
  }
  return true;
}

int frmOption::FindDefaultSetIndex(const std::string& vName) const {
  const QComboBox& list = *ui_->cboDefaultManualSet;
  for (int i = 0; i < list.count(); ++i) {
    if (list.itemText(i).toStdString() == vName) return i;
  }
  return -1;
}

void frmOption::chkManualSetSelectNoDisp_Click() {
  QCheckBox& box = *ui_->chkManualSetSelectNoDisp;
  if (!box.isEnabled()) box.setChecked(false);
  const bool on = box.isChecked();
  ui_->cboDefaultManualSet->setEnabled(on);
  // The label stays enabled; only its colour says whether the choice counts.
  const QPalette system = QApplication::palette(ui_->lblDefaultManualSet);
  QPalette palette = ui_->lblDefaultManualSet->palette();
  palette.setColor(QPalette::WindowText, on ? system.color(QPalette::Active, QPalette::ButtonText)
                                            : system.color(QPalette::Disabled, QPalette::WindowText));
  ui_->lblDefaultManualSet->setPalette(palette);
}

void frmOption::chkStartUpMonitor_Click() {
  if (!ui_->chkStartUpMonitor->isChecked()) {
    mMonitorWarn = true;
    return;
  }
  if (!mMonitorWarn) return;
  if (main::ExistsService()) common::CommonLibClass().WorningMsgBox(kServiceWarning);
  main::ThisProgram().gcService.reset();
}

bool frmOption::CheckInput() {
  const auto refuse = [](QLineEdit& vBox, const char* vMessage) {
    common::CommonLibClass().ErrMsgBox(vMessage);
    vBox.setFocus();
    return false;
  };
  const std::string maxLine = ui_->txtMessageMaxLine->text().toStdString();
  if (common::TrimBlanks(maxLine).empty()) return refuse(*ui_->txtMessageMaxLine, kMaxLineMissing);
  if (!WholeNumberIn(maxLine, 100, 999)) return refuse(*ui_->txtMessageMaxLine, kMaxLineRange);
  const std::string wait = ui_->txtProcWait->text().toStdString();
  if (common::TrimBlanks(wait).empty()) return refuse(*ui_->txtProcWait, kWaitMissing);
  if (!WholeNumberIn(wait, 0, 9999)) return refuse(*ui_->txtProcWait, kWaitRange);
  return true;
}

void frmOption::cmdOK_Click() {
  if (!CheckInput()) return;
  try {
    auto& program = main::ThisProgram();
    const StructuredDataPtr& basicSet = program.gcBasicSet;
    const bool copiedBefore = CopyOptionStored(basicSet);
    // The group is written anew, so that it holds exactly the window's controls.
    if (const auto old = basicSet->FindThread(kOptionGroup)) {
      old->Clear();
      basicSet->DeleteData(kOptionGroup);
    }
    editorkit::CtrlSaveLoadClass store;
    store.SetData(basicSet);
    store.SetForm(this);
    store.SaveValue(kOptionGroup);
    main::SaveSettingsSections(program.gIniFilePath, program.gIniFilePathForSave,
                               {{"BasicSet", basicSet}});
    SettleAllUsersCopy(copiedBefore);
    main::CopyIniFileToAllUsers();
  } catch (const common::RaisedError& error) {
    common::CommonLibClass().ErrMsgBox(error.Description());
  } catch (const std::exception& error) {
    common::CommonLibClass().ErrMsgBox(error.what());
  }
  accept();
}

void frmOption::SettleAllUsersCopy(bool vCopiedBefore) {
  if (!vCopiedBefore || ui_->chkCopyIniFileToAllUsers->isChecked()) return;
  auto& program = main::ThisProgram();
  const std::string allUsersFile = main::SettingsFileLocation().GetAllUsersAppDataIniFilePath();
  if (!common::DirClass::ExistsFile(allUsersFile)) return;
  const common::CommonLibClass commonLib;
  if (commonLib.QuestionBox(kDeleteAllUsersQuestion, true)) {
    common::DirClass::DeleteFile(allUsersFile, kDeleteRetrySeconds, false);
  } else {
    commonLib.WorningMsgBox(kKeepAllUsersWarning, main::kProgramTitle);
  }
  // The all-users copy no longer follows the saves: the program's runs read the file it saves.
  if (common::DirClass::ExistsFile(program.gIniFilePathForSave)) {
    program.gIniFilePath = program.gIniFilePathForSave;
  }
}

void frmOption::cmdCancel_Click() { reject(); }

QStyleOptionGroupBox frmOption::FrameOption(const QRect& vRect) const {
  QStyleOptionGroupBox option;
  option.initFrom(ui_->Frame1);
  option.rect = vRect;
  option.text = ui_->chkManualSetSelectNoDisp->text();
  option.textAlignment = Qt::AlignLeft;
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  option.lineWidth = 1;
  option.midLineWidth = 0;
  return option;
}

bool frmOption::eventFilter(QObject* vWatched, QEvent* vEvent) {
  if (vWatched == ui_->Frame1 && vEvent->type() == QEvent::Paint) {
    QPainter painter(ui_->Frame1);
    QStyleOptionGroupBox border = FrameOption(ui_->Frame1->rect());
    border.subControls = QStyle::SC_GroupBoxFrame;
    style()->drawComplexControl(QStyle::CC_GroupBox, &border, &painter, ui_->Frame1);
  }
  return QDialog::eventFilter(vWatched, vEvent);
}

}  // namespace veskolm::gui::editor
