// The test mail of the setting page.
#include "gui/editor/TestMail.h"

#include <exception>

#include "appmacro/SettingMailServer.h"
#include "common/CommonLibClass.h"
#include "common/base/ProductIdentity.h"
#include "common/base/RaisedError.h"
#include "common/mail/SmtpClass.h"
#include "gui/main/MainProgramState.h"

namespace veskolm::gui::editor {
namespace {

bool Send(const TestMailInput& vInput, common::SmtpClass& vMail) {
  if (!vInput.useMailLibrary) {
    appmacro::PrepareMailerResultFile(
        vMail, appmacro::MailerWorkFolder(main::ThisProgram().gMyAppDataPath, common::kCallerManual),
        true);
  }
  vMail.SetServer(vInput.server);
  vMail.SetPort(vInput.port);
  // Mended: the mail library was given no security, so that a login went over a plain
  // connection even when the tab asked for STARTTLS or TLS; both ways now take the tab's choice,
  // as the notification mail does.
  vMail.SetSecure(appmacro::MailSecurity(vInput.security));
  if (vInput.authenticate) {
    vMail.SetUserName(vInput.userName);
    vMail.SetPassword(vInput.password);
    vMail.SetAuthType(vInput.authType);
  }
  appmacro::AddMailRecipients(vMail, vInput.to);
  vMail.SetMailFrom(vInput.from);
  vMail.SetSubject(vInput.subject);
  vMail.SetBody(vInput.body);
  return vInput.useMailLibrary ? vMail.Send() : vMail.Send2();
}

}  // namespace

void SendTestMail(const TestMailInput& vInput) {
  const common::CommonLibClass lib;
  try {
    common::SmtpClass mail;
    if (Send(vInput, mail)) {
      lib.InformationMsgBox("テスト通知メールを送信しました。", "Veskolm");
    } else {
      lib.ErrMsgBox("テスト通知メール送信時にエラーが発生しました。\r\n " + mail.ErrMsg());
    }
  } catch (const common::RaisedError& error) {
    lib.ErrMsgBox(error.Description());
  } catch (const std::exception& error) {
    lib.ErrMsgBox(error.what());
  }
}

}  // namespace veskolm::gui::editor
