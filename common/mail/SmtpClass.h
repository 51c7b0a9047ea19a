// One mail (server, sender, recipients, subject, body, attachments, authentication) and its two
// ways out: Send speaks SMTP from this process, Send2 hands the mail to the mailer program and
// reads its result file. Callers take a new object for each mail and choose the way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/mail/SmtpMail.h"

namespace veskolm::common {

class SmtpClass {
 public:
  using TextList = std::vector<std::string>;

  const std::string& Server() const { return server_; }
  void SetServer(const std::string& value) { server_ = value; }
  const std::string& Port() const { return port_; }
  void SetPort(const std::string& value) { port_ = value; }
  // Connection security: "STARTTLS", "SMTP over TLS/SSL", or empty for none.
  const std::string& Secure() const { return secure_; }
  void SetSecure(const std::string& value) { secure_ = value; }
  const std::string& MailFrom() const { return mailFrom_; }
  void SetMailFrom(const std::string& value) { mailFrom_ = value; }
  const std::string& Subject() const { return subject_; }
  void SetSubject(const std::string& value) { subject_ = value; }
  const std::string& Body() const { return body_; }
  void SetBody(const std::string& value) { body_ = value; }
  // Why the last send failed; empty after a success.
  const std::string& ErrMsg() const { return errMsg_; }
  void SetErrMsg(const std::string& value) { errMsg_ = value; }

  // The recipient and attachment lists; callers append to them.
  TextList& MailTo() { return mailTo_; }
  TextList& MailCc() { return mailCc_; }
  TextList& MailBcc() { return mailBcc_; }
  TextList& File() { return file_; }

  // Empty: no authentication.
  const std::string& UserName() const { return userName_; }
  void SetUserName(const std::string& value) { userName_ = value; }
  // The password in plain text; it is never logged and never put on a command line.
  const std::string& Password() const { return password_; }
  void SetPassword(const std::string& value) { password_ = value; }
  // "LOGIN", "PLAIN", "CRAM-MD5"; empty takes the best the server offers.
  const std::string& AuthType() const { return authType_; }
  void SetAuthType(const std::string& value) { authType_ = value; }
  // Where the mailer program reports a failure. The file is made anew for each Send2, under
  // this name when it is free, else with a counter ("result_0001.txt"); empty puts it into the
  // temporary folder.
  const std::string& ResultFilePath() const { return resultFilePath_; }
  void SetResultFilePath(const std::string& value) { resultFilePath_ = value; }

  // Every text back to empty, Port back to "25", the lists emptied; ResultFilePath is kept.
  void Clear();
  void MailToClear() { mailTo_.clear(); }
  void MailCcClear() { mailCc_.clear(); }
  void MailBccClear() { mailBcc_.clear(); }
  void FileClear() { file_.clear(); }

  // Sends from this process. True when the server took the mail; otherwise False and ErrMsg
  // says why ("送信先の設定がありません。" when no list holds an address).
  bool Send();

  // Sends through the mailer program beside the system's programs and waits for it, letting
  // the thread's events run. True when the program reported success (exit code 0); otherwise
  // False and ErrMsg holds the program's error text, or why it could not run. Needs a To
  // address. Raises 6500 when the result file does not open in 31 attempts, 6800 when it
  // cannot be deleted within 5 seconds.
  bool Send2();

  // The id of the running process.
  std::int32_t GetProcessId() const;

 private:
  // The mail as the sender takes it.
  SmtpMail Mail() const;

  std::string server_;
  std::string port_ = "25";
  std::string secure_;
  std::string mailFrom_;
  std::string subject_;
  std::string body_;
  std::string errMsg_;
  TextList mailTo_;
  TextList mailCc_;
  TextList mailBcc_;
  TextList file_;
  std::string userName_;
  std::string password_;
  std::string authType_;
  std::string resultFilePath_;
};

}  // namespace veskolm::common
