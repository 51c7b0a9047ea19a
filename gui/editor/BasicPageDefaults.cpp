// The setting page's defaults and the move of the legacy run time.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <initializer_list>

#include "common/vb/VbDateParse.h"
#include "common/vb/VbFormat.h"
#include "gui/editor/BasicPage.h"
#include "gui/editor/PageControls.h"
#include "gui/editor/frmArrangeSet.h"
#include "ui_fraSetBasic.h"

namespace veskolm::gui::editor {
namespace {

// The member's value, as the store keeps it: "True" for the chosen one.
bool MemberOn(const common::StructuredDataPtr& vEntry, const char* vArray, const char* vMember) {
  const auto array = vEntry->FindThread(vArray);
  // A missing option group, like a missing member below, counts as not chosen rather than as an
  // error.
  if (!array) return false;
  const auto member = array->FindThread(vMember);
  return member && member->DataValue("Value") == "True";
}

}  // namespace

void BasicPage::SetDefault() {
  SetBasicTabDefault();
  SetScheduleDefault();
  SetLogDefault();
  SetMailDefault();
}

void BasicPage::SetBasicTabDefault() {
  for (QCheckBox* box : {ui_->chkProcScheduleSw, ui_->chkProcLogSw, ui_->chkProcMailSw,
                         ui_->chkProcBeforeSort}) {
    box->setChecked(false);
  }
  // Qt's setChecked does not emit clicked, so the handling of a click has to be run by name after
  // the box is set.
  Window().RunClickHandling("chkProcBeforeSort");
  ui_->chkProcNotClearUserData->setChecked(false);
}

void BasicPage::SetScheduleDefault() {
  ui_->txtScheduleFolder->clear();
  ui_->lstScheduleFolder->clear();
  // Member 0 is the choice other than fixed run times, which MoveScheduleTime recognises by member
  // 1.
  ui_->optScheduleSetting_0->setChecked(true);
  // The three boxes together make the default interval: 00, 00 and 10 give ten seconds.
  ui_->txtScheduleIntervalHour->setText("00");
  ui_->txtScheduleIntervalMinute->setText("00");
  ui_->txtScheduleIntervalSecond->setText("10");
  // This box and the two below are not in StoredNames; clearing them keeps half-typed input from
  // staying on the page after a reset.
  ui_->txtScheduleTimeIn->clear();
  ui_->txtScheduleIntervalNoExecStart->clear();
  ui_->txtScheduleIntervalNoExecEnd->clear();
  ui_->chkScheduleSubFolder->setChecked(false);
  ui_->chkScheduleSizeCheck->setChecked(false);
  ui_->txtScheduleSizeCheckCount->setText("3");
  ui_->chkScheduleOpenCheck->setChecked(false);
  ui_->txtScheduleRetryMinute->setText("3");
  ui_->chkScheduleTargetExt->setChecked(false);
  ui_->txtScheduleTargetExt->setText("*.xdw;");
  ui_->lstScheduleIntervalNoExec->clear();
  ui_->lstScheduleTime->clear();
  ui_->chkScheduleCondition->setChecked(false);
  ui_->txtScheduleCondition->clear();
  // Run only after all the boxes and texts above have their defaults, so the handling meets the
  // final state. Complete runs the same four names after loading an entry.
  for (const char* control : {"chkScheduleSizeCheck", "chkScheduleOpenCheck", "chkScheduleCondition",
                              "chkScheduleTargetExt"}) {
    Window().RunClickHandling(control);
  }
}

void BasicPage::SetLogDefault() {
  ui_->txtLogFileName->clear();
  ui_->txtErrorLogFileName->clear();
  // Member 0 first and member 1 right after it: the switch runs the handling of both.
  ui_->optLogMode_0->setChecked(true);
  // Member 1 is the default that remains chosen. Going through member 0 makes this a real change
  // even when member 1 was already on, as setting a checked button again signals nothing.
  ui_->optLogMode_1->setChecked(true);
  ui_->txtLogMaxLine->setText("500");
  ui_->optLogAppendMode_0->setChecked(true);
  ui_->chkLogMonitorErrNoOut->setChecked(false);
}

void BasicPage::SetMailDefault() {
  ui_->txtProcMailSmtpServer->clear();
  ui_->txtProcMailSmtpPort->setText("587");
  ui_->chkProcMailAuthFlag->setChecked(false);
  ui_->chkProcServerSettingOnly->setChecked(false);
  ui_->txtProcMailTo->clear();
  ui_->txtProcMailFrom->clear();
  ui_->txtProcMailSubject->setText(QStringLiteral("[Veskolm] 処理結果通知"));
  ui_->txtProcMailBody->setPlainText(QStringLiteral("Veskolmが以下の通り処理を行いました。"));
  ui_->chkProcMailErrOnly->setChecked(true);
  ui_->chkProcUseBSmtp->setChecked(false);
  RebuildList(*ui_->cboProcMailSecurity, {"使用しない", "STARTTLS", "SMTP over TLS/SSL"}, 0);
  RebuildList(*ui_->cboProcMailAuthType, {"LOGIN", "CRAM-MD5"}, 1);
  // Run last, once both lists are rebuilt and the box is off, for the same reason as in the other
  // tabs: setChecked does not count as a click.
  Window().RunClickHandling("chkProcUseBSmtp");
}

void BasicPage::MoveScheduleTime(const std::string& vKey) {
  const auto entry = Window().DetailSet()->FindThread(vKey);
  if (!entry) return;
  const auto legacy = entry->FindThread("txtScheduleTime");
  // An entry without the legacy time is left alone, so a second call for the same key adds no
  // second list item.
  if (!legacy) return;
  // With any other choice the legacy time is not carried over; it is just deleted below.
  if (MemberOn(entry, "optScheduleSetting", "1")) {
    // The stored "H:M" is read as a time of day, so that 9:5 becomes 09:05.
    const common::VbDate time = common::CDate("2005/01/01 " + legacy->DataValue("Text") + ":00");
    // Only hour and minute survive from the full date built above: "7:5" is read as 2005/01/01
    // 7:5:00 and listed as "07:05". In this VB-style format "nn" means minutes, while "mm" can
    // mean the month.
    ui_->lstScheduleTime->addItem(QString::fromStdString(common::Format(time, "hh:nn")));
  }
  // Deletion waits until the list item has been added, so a time that fails to convert is not
  // lost.
  legacy->DeleteData("Type");
  legacy->DeleteData("Text");
  entry->DeleteData("txtScheduleTime");
}

}  // namespace veskolm::gui::editor
