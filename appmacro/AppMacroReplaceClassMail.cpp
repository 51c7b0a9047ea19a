// SEND_MAIL: sends a mail with the SMTP settings of the current setting, through the mail
// sender in this process or through the mailer program, to the recipients and with the
// attachments of user-data lists. A failed send either fails the keyword or, when the error-data
// thread holds "CATCH_ERR", is stored there for the settings text to look at. Argument n of a
// call is element n + 2 of the match.
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/SettingMailServer.h"
#include "appmacro/UserDataThread.h"
#include "common/base/TrimBlanks.h"
#include "common/mail/SmtpClass.h"
#include "run/RunThreadState.h"

namespace veskolm::appmacro {
namespace {

constexpr std::string_view kSendMailPattern =
    R"(/\%SEND_MAIL\((.+?),(.+?),(.*?),(.*?),(.+?),([^,]*)(?:,([^,]*))?(?:,([^,]*))?\)$/k)";

const char kSource[] = "AppMacroReplaceClass";

// The stored state of one control of the setting: error 6000 when the setting lacks it.
common::StructuredDataPtr Control(const common::StructuredDataClass& vSetting,
                                  const std::string& vName) {
  return RequireThread(vSetting, vName);
}

void RequireUserData(const common::StructuredDataClass& vUserData, const std::string& vName) {
  if (!vUserData.Exists(vName)) {
    common::Raise(common::kErrValidation, kSource,
                  "指定されたユーザデータ(" + vName + ")が存在しません。");
  }
}

// Every value of the user-data thread vName, in entry order and trimmed, appended to vList;
// every entry counts, so a list made by SPLIT hands its "Count" over as well.
void CopyUserDataToList(const common::StructuredDataClass& vUserData, const std::string& vName,
                        common::SmtpClass::TextList& vList) {
  RequireUserData(vUserData, vName);
  const common::StructuredDataPtr thread = RequireThread(vUserData, vName);
  for (const std::string& key : thread->RefDataKey()) {
    vList.push_back(common::TrimBlanks(thread->DataValue(key)));
  }
}

}  // namespace

std::string AppMacroReplaceClass::ExecSendMail(const std::string& vString) {
  return RunKeyword(
      vString, kSendMailPattern, 8, run::kStatusMacroError,
      [&](const std::vector<std::string>& a) {
        const common::StructuredDataPtr setting =
            RequireThread(RequireTree(context_.DetailSet), context_.SetName);
        if (Control(*setting, "chkProcMailSw")->DataValue("Value") == "0") {
          common::Raise(common::kErrValidation, kSource,
                        "基本設定の「処理結果のメール通知、又は、SMTPサーバの設定を行う」がチェック"
                        "されていません。");
        }
        common::SmtpClass mail;
        const bool inProcess = SendsInProcess(*setting);
        if (!inProcess) {
          const run::RunThreadState& state = run::ThisRunThread();
          PrepareMailerResultFile(
              mail, MailerWorkFolder(state.gMyAppDataPath, state.gCallProgramName), false);
        }
        ApplyMailServer(mail, *setting, inProcess);
        if (Control(*setting, "chkProcMailAuthFlag")->DataValue("Value") == "1") {
          ApplyMailLogin(mail, *setting);
        }

        const common::StructuredDataClass& userData = RequireTree(context_.UserData);
        CopyUserDataToList(userData, a[3], mail.MailTo());
        if (mail.MailTo().empty()) {
          common::Raise(common::kErrValidation, kSource, "宛先が一つも指定されていません。");
        }
        mail.SetMailFrom(a[4]);
        if (!a[5].empty()) CopyUserDataToList(userData, a[5], mail.MailCc());
        if (!a[6].empty()) CopyUserDataToList(userData, a[6], mail.MailBcc());
        mail.SetSubject(a[7]);
        mail.SetBody(a[8]);
        if (!a[9].empty()) CopyUserDataToList(userData, a[9], mail.File());
        bool catchError = false;
        if (!a[10].empty()) {
          RequireUserData(userData, a[10]);
          catchError = RequireThread(userData, a[10])->Exists("CATCH_ERR");
        }

        if (inProcess ? mail.Send() : mail.Send2()) {
          WriteMessage("メールを送信しました。", "Msg1", "OK");
          WriteMessage("メールを送信しました。", "Msg2", "OK");
          return std::string("True");
        }
        const std::string error = "メール送信時にエラーが発生しました。 " + mail.ErrMsg();
        if (!catchError) common::Raise(common::kErrValidation, kSource, error);
        RequireThread(userData, a[10])->AddData(error, "ERR_MESSAGE");
        return std::string("False");
      });
}

}  // namespace veskolm::appmacro
