// The mailer program: sends one mail given on its command line (the password on its standard
// input), exits with 0 when the server took it, and otherwise writes the error into the result
// file named by "-z" (a first line, then the error text, in the system's code page with CR LF)
// and exits with 1, or with 2 for a command line it cannot use.
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/files/FileWriteClass.h"
#include "common/mail/MailerArguments.h"
#include "common/mail/SmtpMail.h"

namespace {

using veskolm::common::FileWriteClass;
using veskolm::common::MailerCommand;
using veskolm::common::ParseMailerArguments;
using veskolm::common::RaisedError;
using veskolm::common::SendSmtpMail;

constexpr int kExitSent = 0;
constexpr int kExitNotSent = 1;
constexpr int kExitBadCommandLine = 2;

// Standard input to its end; one line break at the end is dropped, for a person who types it.
std::string ReadPassword() {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

int Fail(int exitCode, const std::string& resultFile, const std::string& error) {
  std::cerr << "qxmtp: " << error << '\n';
  if (resultFile.empty()) return exitCode;
  try {
    FileWriteClass writer;
    writer.SetLine("NG");
    writer.SetLine(error);
    writer.FileWrite("", resultFile);
  } catch (const RaisedError& failure) {
    std::cerr << "qxmtp: " << failure.Description() << '\n';
  }
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string error;
  auto command = ParseMailerArguments(arguments, error);
  if (!command) {
    // The result file, when the line named one before it went wrong, still learns why.
    std::string resultFile;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
      if (arguments[i] == "-z") resultFile = arguments[i + 1];
    }
    return Fail(kExitBadCommandLine, resultFile, error);
  }
  if (command->authenticate) command->mail.password = ReadPassword();
  error = SendSmtpMail(command->mail);
  if (!error.empty()) return Fail(kExitNotSent, command->resultFile, error);
  return kExitSent;
}
