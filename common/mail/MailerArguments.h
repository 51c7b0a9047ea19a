// The command line of the mailer program, written by the mail object and read by the program:
// one switch per field ("-server", "-to" ...), each followed by its value or values as
// arguments of their own, the body escaped, "-z" naming the result file. The password is no
// part of it: the program reads it from its standard input when "-user" is given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/mail/SmtpMail.h"

namespace veskolm::common {

// The body as "-body" carries it: every backslash doubled, every CR LF pair a backslash and
// "n", every double quotation mark a backslash before it; a lone CR or LF stays.
std::string EscapeMailerBody(const std::string& body);
// The body back from its escaped form.
std::string UnescapeMailerBody(const std::string& escaped);

// The arguments after the program's own name, in the switch order of the mailer's contract.
// Addresses are wrapped; the subject loses its CR LF pairs.
std::vector<std::string> MailerArguments(const SmtpMail& mail, const std::string& resultFile);

// The switch ("-server" ...) of the first value, in the switch order, that a mailer reading its
// command line as one text could not take: one holding a double quotation mark or ending in a
// backslash. The body, escaped, is never one, nor the password, which travels on standard
// input. Empty when every value can go.
std::string UnpassableMailerPart(const SmtpMail& mail, const std::string& resultFile);

// What the program reads from its arguments (those after its own name).
struct MailerCommand {
  SmtpMail mail;  // without the password
  std::string resultFile;
  bool authenticate = false;  // "-user" was given: the password waits on standard input
};

// Reads the arguments; nothing, with `error` set, for a command line the program cannot use.
std::optional<MailerCommand> ParseMailerArguments(const std::vector<std::string>& arguments,
                                                  std::string& error);

}  // namespace veskolm::common
