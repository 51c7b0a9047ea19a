// ArrangeRuns: the notification mail after a scheduled run, listing the messages the run's
// collector took, with the SMTP settings of the setting.
#include "appmacro/SettingMailServer.h"
#include "common/mail/SmtpClass.h"
#include "common/messages/MessageControlClass.h"
#include "engine/SettingNodes.h"
#include "engine/VeskoltClass.h"
#include "gui/main/ArrangeRuns.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/SettingDetail.h"

namespace veskolm::gui::main {
namespace {

using common::StructuredDataPtr;

// vControl must exist under the setting's node, as it is fetched through RequiredThread, which the
// header's "raises for missing settings" covers.
std::string Text(const StructuredDataPtr& vDetail, const char* vControl) {
  return engine::RequiredThread(vDetail, vControl)->DataValue("Text");
}

}  // namespace

// This pass only decides whether to send: it stops at the first message that qualifies, and
// SendNotifyMail walks the collector again with the same filter to build the list. An empty
// collector sends nothing, even when the error-only option is off.
void ArrangeRuns::CheckNotifyMail(const std::string& vSetKey, const StructuredDataPtr& vCollector) {
  const auto detail = SettingDetail(vSetKey);
  if (!IsChecked(detail, "chkProcMailSw")) return;
  if (IsChecked(detail, "chkProcServerSettingOnly")) return;
  const bool errorsOnly =
      engine::RequiredThread(detail, "chkProcMailErrOnly")->DataValue("Value") == "1";
  for (const std::string& key : vCollector->RefDataKey()) {
    if (!errorsOnly || engine::RequiredThread(vCollector, key)->DataValue("Status") == "ERR") {
      SendNotifyMail(vSetKey, vCollector);
      return;
    }
  }
}

void ArrangeRuns::SendNotifyMail(const std::string& vSetKey, const StructuredDataPtr& vCollector) {
  const auto detail = SettingDetail(vSetKey);
  const bool errorsOnly =
      engine::RequiredThread(detail, "chkProcMailErrOnly")->DataValue("Value") == "1";
  std::string lines;
  for (const std::string& key : vCollector->RefDataKey()) {
    const auto message = engine::RequiredThread(vCollector, key);
    // Must match the filter in CheckNotifyMail, or a mail could go out with no lines. With
    // error-only on, the statuses OK, ERR, OK give one line.
    if (errorsOnly && message->DataValue("Status") != "ERR") continue;
    lines += message->DataValue("DateTime") + " " + message->DataValue("Message") + "\r\n";
  }

  common::SmtpClass mail;
  // This one flag picks the way of sending for the whole method: the result file, the server
  // settings and the final choice between Send and Send2 have to agree on it. Only the Send2 way
  // gets a result file, prepared in the schedule caller's work folder before anything else is set.
  const bool inProcess = appmacro::SendsInProcess(*detail);
  if (!inProcess) {
    appmacro::PrepareMailerResultFile(
        mail,
        appmacro::MailerWorkFolder(ThisProgram().gMyAppDataPath,
                                   engine::VeskoltClass::kCallerSchedule),
        true);
  }
  // Both ways honour the setting's connection security, so that the login below never goes
  // over a plain connection the setting did not ask for.
  appmacro::ApplyMailServer(mail, *detail, inProcess);
  if (IsChecked(detail, "chkProcMailAuthFlag")) appmacro::ApplyMailLogin(mail, *detail);

  appmacro::AddMailRecipients(mail, Text(detail, "txtProcMailTo"));
  mail.SetMailFrom(Text(detail, "txtProcMailFrom"));
  mail.SetSubject(Text(detail, "txtProcMailSubject"));
  // Each collected line already ends in a line break, so only the body needs one added: the body
  // "Done" with one message gives "Done", then the line with its date and text.
  mail.SetBody(Text(detail, "txtProcMailBody") + "\r\n" + lines);

  const auto msg = mEngine_.Msg();
  // A send that returns false is reported and not raised, so the scheduled run still reaches its
  // closing steps.
  if (inProcess ? mail.Send() : mail.Send2()) {
    msg->MessageOut("通知メールを送信しました。", "Msg1", "OK");
  } else {
    msg->MessageOut("通知メール送信時にエラーが発生しました。 " + mail.ErrMsg(), "Msg1", "ERR");
  }
}

}  // namespace veskolm::gui::main
