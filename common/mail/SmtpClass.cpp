// The mail object: its two ways of sending and the mailer program's result file.
#include "common/mail/SmtpClass.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "common/base/RaisedError.h"
#include "common/base/SystemError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UniqueFd.h"
#include "common/files/DirClass.h"
#include "common/files/FileReadClass.h"
#include "common/mail/MailerArguments.h"
#include "common/mail/MailerProgram.h"
#include "common/mail/SmtpMail.h"
#include "common/process/ProcessClass.h"

namespace veskolm::common {

namespace {

constexpr const char* kNoRecipient = "送信先の設定がありません。";
constexpr int kResultOpenAttempts = 31;
constexpr long kResultOpenIntervalMs = 100;
constexpr double kResultDeleteSeconds = 5;

// Creates the result file of one Send2 (owner-only, never an existing file): the asked name
// when it is free, else the next numbered name beside it; in the temporary folder when no name
// is asked. Empty, with `error` set, when no file could be made.
std::string CreateResultFile(const std::string& asked, int& error) {
  if (asked.empty()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "veskolm_result_XXXXXX.txt").string();
    UniqueFd file(mkostemps(pattern.data(), 4, O_CLOEXEC));
    if (!file) {
      error = errno;
      return {};
    }
    return pattern;
  }
  std::string folder = DirClass::GetPathFromFullPath(asked);
  if (folder.empty()) folder = "./";
  const std::string name = DirClass::GetFileNameFromFullPath(asked);
  // The name is checked and then taken; another caller may take it in between, so try again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = folder + DirClass::CreateFileName(name, folder);
    UniqueFd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (file) return path;
    if (errno != EEXIST) {
      error = errno;
      return {};
    }
  }
  error = EEXIST;
  return {};
}

// Removes the result file on the ways out that do not delete it with retries.
class ResultFileRemover {
 public:
  explicit ResultFileRemover(std::string path) : path_(std::move(path)) {}
  ~ResultFileRemover() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  void Keep() { path_.clear(); }
  ResultFileRemover(const ResultFileRemover&) = delete;
  ResultFileRemover& operator=(const ResultFileRemover&) = delete;

 private:
  std::string path_;
};

// The lines after the first, run together: the mailer's error text.
std::string ReadMailerError(const std::string& path) {
  FileReadClass reader;
  for (int attempt = 1;; ++attempt) {
    if (reader.FileRead(path).empty()) break;
    if (attempt == kResultOpenAttempts) {
      Raise(kErrFileOpen, "SmtpClass", "SmtpClass.Send2:結果ファイルがオープンできません。");
    }
    PumpMessages();
    SleepMilliseconds(kResultOpenIntervalMs);
  }
  std::string text;
  for (long line = 2; line <= reader.Count(); ++line) text += reader.Line(line);
  return text;
}

}  // namespace

void SmtpClass::Clear() {
  server_.clear();
  port_ = "25";
  secure_.clear();
  mailFrom_.clear();
  subject_.clear();
  body_.clear();
  errMsg_.clear();
  userName_.clear();
  password_.clear();
  authType_.clear();
  mailTo_.clear();
  mailCc_.clear();
  mailBcc_.clear();
  file_.clear();
}

bool SmtpClass::Send() {
  if (mailTo_.empty() && mailCc_.empty() && mailBcc_.empty()) {
    errMsg_ = kNoRecipient;
    return false;
  }
  const SmtpMail mail = Mail();
  errMsg_ = SendSmtpMail(mail);
  return errMsg_.empty();
}

bool SmtpClass::Send2() {
  // Cc and Bcc addresses alone do not make a mail for the mailer program.
  if (mailTo_.empty()) {
    errMsg_ = kNoRecipient;
    return false;
  }
  // Although every value travels as an argument of its own, a mailer that reads its command
  // line as one text would split a value at a double quotation mark, or run it into the next
  // one after a closing backslash: such a mail is not handed over at all.
  const std::string unpassable = UnpassableMailerPart(Mail(), resultFilePath_);
  if (!unpassable.empty()) {
    errMsg_ = "メール送信プログラムに渡す" + unpassable +
              "の値にダブルクォーテーション(\")が含まれるか、値が\\で終わっているため送信できません。";
    return false;
  }
  int error = 0;
  const std::string resultFile = CreateResultFile(resultFilePath_, error);
  if (resultFile.empty()) {
    errMsg_ = SystemErrorMessage(SystemErrorCode(error, resultFilePath_));
    return false;
  }
  ResultFileRemover remover(resultFile);

  // The password goes to the program's standard input, never onto its command line.
  SmtpMail mail = Mail();
  mail.password.clear();
  std::vector<std::string> arguments = MailerArguments(mail, resultFile);
  arguments.insert(arguments.begin(), kMailerProgramName);

  ProcessClass process;
  process.SetHide(true);
  if (!userName_.empty()) process.SetStandardInput(password_);
  const std::int32_t exitCode = process.ExecWait(MailerProgramPath(), arguments);
  if (process.ErrorFlag()) {
    errMsg_ = process.message();
    return false;
  }
  if (exitCode == 0) {
    errMsg_.clear();
    return true;
  }
  // Whatever the result file holds, a program that ended with another code did not send.
  std::string text = ReadMailerError(resultFile);
  remover.Keep();
  DirClass::DeleteFile(resultFile, kResultDeleteSeconds, false);
  if (text.empty()) {
    text =
        "メール送信プログラムがエラーで終了しました。(終了コード " + std::to_string(exitCode) + ")";
  }
  errMsg_ = text;
  return false;
}

SmtpMail SmtpClass::Mail() const {
  return SmtpMail{.server = server_,
                  .port = port_,
                  .secure = secure_,
                  .userName = userName_,
                  .password = password_,
                  .authType = authType_,
                  .mailFrom = mailFrom_,
                  .mailTo = mailTo_,
                  .mailCc = mailCc_,
                  .mailBcc = mailBcc_,
                  .files = file_,
                  .subject = subject_,
                  .body = body_};
}

std::int32_t SmtpClass::GetProcessId() const { return static_cast<std::int32_t>(::getpid()); }

}  // namespace veskolm::common
