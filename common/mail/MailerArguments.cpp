// Writing and reading the mailer program's command line.
#include "common/mail/MailerArguments.h"

#include <initializer_list>
#include <utility>

#include "common/base/CaseFold.h"
#include "common/mail/MailAddress.h"

namespace veskolm::common {

namespace {

// Turns a mail into the mailer's argument list and reads such a list back into a mail.
// MailerArguments writes, escaping the body and leaving empty optional fields out;
// ParseMailerArguments walks the list once and undoes the escaping. UnpassableMailerPart rebuilds
// the same values in the same order to test them, so a switch added to the writer needs its place
// there, in this table and in the parser. The functions share no changing state.
constexpr const char* kSwitches[] = {"-server", "-port", "-secure", "-user",    "-auth",
                                     "-from",   "-to",   "-cc",     "-bcc",     "-subject",
                                     "-body",   "-file", "-z",      "-password"};

bool IsSwitch(const std::string& argument) {
  for (const char* name : kSwitches) {
    if (EqualsIgnoreCase(argument, name)) return true;
  }
  return false;
}

// Drops CR LF pairs without putting a blank in their place: "a\r\nb" becomes "ab". A lone CR or LF
// stays.
std::string WithoutCrLf(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

// Writes the switch once and then its values. An empty list leaves the bare switch, which the
// parser reads as a list without entries.
void AppendList(std::vector<std::string>& arguments, const char* name,
                const std::vector<std::string>& values, bool wrap) {
  arguments.emplace_back(name);
  for (const auto& value : values) arguments.push_back(wrap ? WrapMailAddress(value) : value);
}

}  // namespace

std::string EscapeMailerBody(const std::string& body) {
  std::string out;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    // Backslashes must be doubled, or a body that already holds a backslash and "n" would come
    // back as a line break. Doubled, it travels as two backslashes and "n" and returns unchanged.
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') {
      out += "\\n";
      ++i;
    } else if (c == '"') {
      out += "\\\"";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string UnescapeMailerBody(const std::string& escaped) {
  std::string out;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    const char c = escaped[i];
    // A backslash at the very end has nothing to escape and is kept; this test also keeps the read
    // of the next character within the text.
    if (c != '\\' || i + 1 == escaped.size()) {
      out.push_back(c);
      continue;
    }
    const char next = escaped[++i];
    if (next == 'n') {
      out += "\r\n";
    } else if (next == '\\' || next == '"') {
      out.push_back(next);
    } else {
      // An unknown pair keeps both characters, so a backslash followed by "t" stays as it is.
      out.push_back(c);
      out.push_back(next);
    }
  }
  return out;
}

std::vector<std::string> MailerArguments(const SmtpMail& mail, const std::string& resultFile) {
  std::vector<std::string> arguments = {"-server", mail.server, "-port", mail.port};
  if (!mail.secure.empty()) arguments.insert(arguments.end(), {"-secure", mail.secure});
  // Both switches depend on the user name alone. An empty authType still goes out as an empty
  // argument, because the parser takes exactly one value after "-auth".
  if (!mail.userName.empty()) {
    arguments.insert(arguments.end(), {"-user", mail.userName, "-auth", mail.authType});
  }
  arguments.insert(arguments.end(), {"-from", WrapMailAddress(mail.mailFrom)});
  AppendList(arguments, "-to", mail.mailTo, true);
  if (!mail.mailCc.empty()) AppendList(arguments, "-cc", mail.mailCc, true);
  if (!mail.mailBcc.empty()) AppendList(arguments, "-bcc", mail.mailBcc, true);
  arguments.insert(arguments.end(),
                   {"-subject", WithoutCrLf(mail.subject), "-body", EscapeMailerBody(mail.body)});
  if (!mail.files.empty()) AppendList(arguments, "-file", mail.files, false);
  arguments.insert(arguments.end(), {"-z", resultFile});
  return arguments;
}

std::string UnpassableMailerPart(const SmtpMail& mail, const std::string& resultFile) {
  std::vector<std::pair<const char*, std::string>> values = {{"-server", mail.server},
                                                             {"-port", mail.port}};
  if (!mail.secure.empty()) values.emplace_back("-secure", mail.secure);
  if (!mail.userName.empty()) {
    values.emplace_back("-user", mail.userName);
    values.emplace_back("-auth", mail.authType);
  }
  // Addresses and subject are tested in the form MailerArguments gives them, not as they were
  // entered.
  values.emplace_back("-from", WrapMailAddress(mail.mailFrom));
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"-to", &mail.mailTo}, {"-cc", &mail.mailCc}, {"-bcc", &mail.mailBcc}};
  for (const auto& [name, list] : lists) {
    for (const auto& address : *list) values.emplace_back(name, WrapMailAddress(address));
  }
  values.emplace_back("-subject", WithoutCrLf(mail.subject));
  for (const auto& file : mail.files) values.emplace_back("-file", file);
  values.emplace_back("-z", resultFile);
  for (const auto& [name, value] : values) {
    // The empty test must come before back(), which is undefined on an empty string. A file
    // "report\" ends in a backslash and yields "-file".
    if (value.find('"') != std::string::npos || (!value.empty() && value.back() == '\\')) {
      return name;
    }
  }
  return {};
}

std::optional<MailerCommand> ParseMailerArguments(const std::vector<std::string>& arguments,
                                                  std::string& error) {
  MailerCommand command;
  SmtpMail& mail = command.mail;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Lower case lets "-To" match the exact comparisons below; the error texts quote the argument
    // as it was given.
    const std::string name = ToLower(arguments[i]);
    if (!IsSwitch(name)) {
      error = "不明な引数です。: " + arguments[i];
      return std::nullopt;
    }
    // "-password" is in the switch table so that it gets this message instead of the
    // unknown-argument one.
    if (name == "-password") {
      error = "パスワードはコマンドラインで渡せません。標準入力で渡してください。";
      return std::nullopt;
    }
    // The lists run up to the next switch; every other switch takes exactly one value, which
    // may itself begin with "-" (a subject "-test-").
    if (name == "-to" || name == "-cc" || name == "-bcc" || name == "-file") {
      auto& list = name == "-to"    ? mail.mailTo
                   : name == "-cc"  ? mail.mailCc
                   : name == "-bcc" ? mail.mailBcc
                                    : mail.files;
      // Stops before the next switch, leaving it to the outer loop. A list switch given twice adds
      // to its list, while a repeated single-value switch overwrites.
      while (i + 1 < arguments.size() && !IsSwitch(arguments[i + 1]))
        list.push_back(arguments[++i]);
      continue;
    }
    if (i + 1 == arguments.size()) {
      error = "引数の値がありません。: " + arguments[i];
      return std::nullopt;
    }
    const std::string& value = arguments[++i];
    if (name == "-server")
      mail.server = value;
    else if (name == "-port")
      mail.port = value;
    else if (name == "-secure")
      mail.secure = value;
    else if (name == "-user")
      mail.userName = value, command.authenticate = true;
    else if (name == "-auth")
      mail.authType = value;
    else if (name == "-from")
      mail.mailFrom = value;
    else if (name == "-subject")
      mail.subject = value;
    else if (name == "-body")
      mail.body = UnescapeMailerBody(value);
    else if (name == "-z")
      command.resultFile = value;
  }
  return command;
}

}  // namespace veskolm::common
