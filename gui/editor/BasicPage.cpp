// The setting page: its form, stored names, store and completion steps.
#include "gui/editor/BasicPage.h"

#include <QTabBar>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "gui/editor/MailPassword.h"
#include "gui/editor/frmArrangeSet.h"
#include "ui_fraSetBasic.h"

namespace veskolm::gui::editor {

// Builds the setting page's form, connects two of its signals and supplies the steps that run
// around storing and completing a setting's entry. StoredNames lists the stored controls, and the
// mail password is not among them. The password travels through scrambledPassword_ instead:
// BeforeStore fills it from the box, and AfterStore writes it to the entry and empties it, so
// AfterStore relies on a BeforeStore that returned true.
std::unique_ptr<NodePage> BasicPage::Make(frmArrangeSet& vWindow, QWidget& vPageArea) {
  // vPageArea is the frame's Qt parent and deletes it with its other children; the returned
  // pointer owns the page object.
  return std::make_unique<BasicPage>(vWindow, *new QFrame(&vPageArea));
}

BasicPage::BasicPage(frmArrangeSet& vWindow, QFrame& vFrame)
    : NodePage(vWindow, vFrame), ui_(std::make_unique<Ui::fraSetBasic>()) {
  ui_->setupUi(&vFrame);
  const char* keys[] = {"Basic", "Schedule", "Log", "Mail"};
  // Keys go by tab index, 0 "Basic" to 3 "Mail", so a change to the tab order in the form needs
  // the same change in this array.
  for (int i = 0; i < 4; ++i) ui_->TabBase->tabBar()->setTabData(i, QString::fromLatin1(keys[i]));
  // Connected after setupUi, so tab changes made while the form is built run no handling. With
  // vFrame as context, Qt drops the connection when the frame is destroyed.
  QObject::connect(ui_->TabBase, &QTabWidget::currentChanged, &vFrame,
                   [&vWindow](int) { vWindow.RunClickHandling("TabBase"); });
  QObject::connect(ui_->cmdProcMailSendTest, &QPushButton::clicked, &vFrame,
                   [this] { cmdProcMailSendTest_Click(); });
}

// Defined here because the header only declares Ui::fraSetBasic, and unique_ptr needs the complete
// type to delete it.
BasicPage::~BasicPage() = default;

QTabWidget& BasicPage::TabBase() const { return *ui_->TabBase; }

const std::vector<std::string>& BasicPage::StoredNames() const {
  // Built on the first call and kept, so the returned reference stays valid. A name such as
  // optLogMode stands for a whole option group, whose buttons on the form are optLogMode_0 and
  // optLogMode_1.
  static const std::vector<std::string> names = {
      "TabBase",
      "chkProcScheduleSw",
      "chkProcLogSw",
      "chkProcMailSw",
      "chkProcBeforeSort",
      "optProcBeforeSortTarget",
      "optProcBeforeSortOrder",
      "chkProcNotClearUserData",
      "optProcFileListType",
      "lstScheduleFolder",
      "txtScheduleFolder",
      "optScheduleSetting",
      "txtScheduleIntervalHour",
      "txtScheduleIntervalMinute",
      "txtScheduleIntervalSecond",
      "chkScheduleSubFolder",
      "chkScheduleSizeCheck",
      "txtScheduleSizeCheckCount",
      "chkScheduleOpenCheck",
      "txtScheduleRetryMinute",
      "chkScheduleTargetExt",
      "txtScheduleTargetExt",
      "chkScheduleCondition",
      "txtScheduleCondition",
      "lstScheduleIntervalNoExec",
      "lstScheduleTime",
      "txtLogFileName",
      "txtErrorLogFileName",
      "optLogAppendMode",
      "txtLogMaxLine",
      "optLogMode",
      "chkLogMonitorErrNoOut",
      "txtProcMailSmtpServer",
      "txtProcMailSmtpPort",
      "cboProcMailSecurity",
      "chkProcUseBSmtp",
      "chkProcMailAuthFlag",
      "txtProcMailUser",
      "cboProcMailAuthType",
      "chkProcServerSettingOnly",
      "txtProcMailTo",
      "txtProcMailFrom",
      "txtProcMailSubject",
      "txtProcMailBody",
      "chkProcMailErrOnly",
  };
  return names;
}

void BasicPage::Complete(const std::string& vKey) {
  // Comes first because it can raise on an unreadable time; the refresh and the click handling
  // below are then skipped.
  MoveScheduleTime(vKey);
  frmArrangeSet& window = Window();
  window.RefreshBasicPageControls();
  for (const char* control : {"chkScheduleSizeCheck", "chkScheduleOpenCheck", "chkScheduleCondition",
                              "chkScheduleTargetExt"}) {
    window.RunClickHandling(control);
  }
}

bool BasicPage::BeforeStore() {
  try {
    // If the scrambler raises, the assignment does not take place and scrambledPassword_ keeps
    // what it held before.
    scrambledPassword_ = ScrambledMailPassword(ui_->txtProcMailPassword->text().toStdString());
  } catch (const common::RaisedError& error) {
    // Mended: a password the stored form cannot hold ended the store without a word after the
    // page's other controls were stored, so that the entry kept the old password while the
    // page went on showing the new one.
    common::CommonLibClass().ErrMsgBox(error.Description());
    return false;
  }
  return true;
}

void BasicPage::AfterStore(const common::StructuredDataPtr& vEntry) {
  vEntry->AddData(scrambledPassword_, kMailPasswordEntry);
  // The member is needed only between the two store steps, so the password does not linger in the
  // page object.
  scrambledPassword_.clear();
}

}  // namespace veskolm::gui::editor
