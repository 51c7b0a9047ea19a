// The SMTP connection of a setting.
#include "appmacro/SettingMailServer.h"

#include "appmacro/UserDataThread.h"
#include "common/CommonLibClass.h"
#include "common/base/ReplaceAll.h"
#include "common/base/TrimBlanks.h"
#include "common/files/DirClass.h"
#include "common/mail/StoredPasswordTable.h"
#include "common/mail/StringCryptionClass.h"
#include "common/tree/SplitClass.h"

namespace veskolm::appmacro {
namespace {

// The settings editor's text for a connection without security.
const char kNoSecurity[] = "使用しない";
constexpr double kWorkFolderRetrySeconds = 5;
const char kPasswordKey[] = "txtProcMailPassword";

// The text a combo box of the setting shows: the entry of its "List" keyed by its "ListIndex".
std::string SelectedText(const common::StructuredDataClass& vSetting, const std::string& vName) {
  const common::StructuredDataPtr control = RequireThread(vSetting, vName);
  // ListIndex serves as a key and not as a position, so a ListIndex of "2" picks the entry of List
  // stored under the name "2".
  return RequireThread(*control, "List")->DataValue(control->DataValue("ListIndex"));
}

}  // namespace

bool SendsInProcess(const common::StructuredDataClass& vSetting) {
  // The existence test has to come first, because RequireThread raises for a missing control.
  // Every value other than "1" selects the mailer program.
  return !vSetting.Exists("chkProcUseBSmtp") ||
         RequireThread(vSetting, "chkProcUseBSmtp")->DataValue("Value") == "1";
}

std::string MailerWorkFolder(const std::string& vProductFolder, const std::string& vCallerName) {
  return common::DirClass::AddYen(vProductFolder) + "temp_smtp_" +
         common::ReplaceAll(vCallerName, " ", "");
}

void PrepareMailerResultFile(common::SmtpClass& vMail, const std::string& vFolder,
                             bool vEmptyFolder) {
  common::CommonLibClass().CreateTempFolder(vFolder, kWorkFolderRetrySeconds, vEmptyFolder);
  // The folder must stand, and be emptied if asked, before a free name is sought in it. With
  // process id 4711 the first candidate is "result_4711.txt".
  const std::string name = common::DirClass::CreateFileName(
      "result_" + std::to_string(vMail.GetProcessId()) + ".txt", vFolder);
  // CreateFileName gives back the name alone, so the folder is joined to it here.
  vMail.SetResultFilePath(common::DirClass::AddYen(vFolder) + name);
}

std::string MailSecurity(const std::string& vChoice) {
  return vChoice == kNoSecurity ? "" : vChoice;
}

void AddMailRecipients(common::SmtpClass& vMail, const std::string& vAddresses) {
  common::SplitClass recipients;
  recipients.SplitD(vAddresses, ",");
  // Items count from 1, so the last index is ItemCount itself. "a, ,b" appends "a", an empty text
  // and "b" after any recipients the mail already has.
  for (long i = 1; i <= recipients.ItemCount(); ++i) {
    vMail.MailTo().push_back(common::TrimBlanks(recipients.Item(i)));
  }
}

void ApplyMailServer(common::SmtpClass& vMail, const common::StructuredDataClass& vSetting,
                     bool vInProcess) {
  vMail.SetServer(RequireThread(vSetting, "txtProcMailSmtpServer")->DataValue("Text"));
  vMail.SetPort(RequireThread(vSetting, "txtProcMailSmtpPort")->DataValue("Text"));
  // Sending in process without this control leaves the mail's security setting untouched, while
  // the mailer program's path raises for the missing control.
  if (!vInProcess || vSetting.Exists("cboProcMailSecurity")) {
    vMail.SetSecure(MailSecurity(SelectedText(vSetting, "cboProcMailSecurity")));
  }
}

std::string StoredMailPassword(const common::StructuredDataClass& vSetting) {
  // The plain entry is tested first because RequireThread raises 91 for an entry that is not a
  // thread.
  if (vSetting.DataType(kPasswordKey) == common::StructuredDataClass::kTypeData) {
    return vSetting.DataValue(kPasswordKey);
  }
  // The tree's own error 6000 when the setting has no password at all.
  return RequireThread(vSetting, kPasswordKey)->DataValue("Text");
}

void ApplyMailLogin(common::SmtpClass& vMail, const common::StructuredDataClass& vSetting) {
  const std::string user = RequireThread(vSetting, "txtProcMailUser")->DataValue("Text");
  common::StringCryptionClass cryption;
  // The table must be in place before DeCryption runs, since the stored text is unscrambled with
  // it.
  cryption.SetReplaceTalbe(common::StoredPasswordTable());
  const std::string password = cryption.DeCryption(StoredMailPassword(vSetting));
  const std::string authType = SelectedText(vSetting, "cboProcMailAuthType");
  // The setters come last: every lookup and the unscrambling can raise, and by then nothing of the
  // login has been set on the mail.
  vMail.SetUserName(user);
  vMail.SetPassword(password);
  vMail.SetAuthType(authType);
}

}  // namespace veskolm::appmacro
