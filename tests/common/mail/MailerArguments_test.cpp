// The mailer program's command line: the body escape, and that the program reads back what the
// mail object wrote, even values that look like switches.
#include "common/mail/MailerArguments.h"

#include <gtest/gtest.h>

namespace veskolm::common {
namespace {

TEST(MailerArgumentsTest, TheBodyEscapeRoundTrips) {
  struct Case {
    std::string body;
    std::string escaped;
  };
  // Only the pair CR LF turns into the two characters \n; a lone CR or LF stays as it is. Doubling
  // each backslash keeps a literal \n in the body apart from an escaped line break. The last row
  // has all three side by side: the backslash gives two, the quote gives \" and the line break
  // gives \n.
  const Case cases[] = {
      {"", ""},
      {"two\r\nlines", "two\\nlines"},
      {"back\\slash", "back\\\\slash"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"lone\rCR and\nLF", "lone\rCR and\nLF"},
      {"\\n is not a line break", "\\\\n is not a line break"},
      {"ends with \\", "ends with \\\\"},
      {"\\\"\r\n", "\\\\\\\"\\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeMailerBody(c.body), c.escaped) << c.body;
    EXPECT_EQ(UnescapeMailerBody(c.escaped), c.body) << c.escaped;
  }
}

TEST(MailerArgumentsTest, TheProgramReadsWhatTheMailObjectWrote) {
  SmtpMail mail;
  mail.server = "smtp.example.jp";
  mail.port = "465";
  mail.secure = "SMTP over TLS/SSL";
  // The single values start with "-" on purpose: the reader must take whatever follows such a
  // switch as its value, or "-user" here would be read as another switch.
  mail.userName = "-user";
  mail.password = "never on the line";
  mail.authType = "LOGIN";
  mail.mailFrom = "-from";
  mail.mailTo = {"a@example.jp", "Name <b@example.jp>"};
  mail.mailCc = {"c@example.jp"};
  mail.mailBcc = {"d@example.jp", "e@example.jp"};
  mail.files = {"/tmp/a b.pdf", "/tmp/-z"};
  mail.subject = "-to\r\n-subject";
  mail.body = "-body\r\n\"x\"";

  const auto arguments = MailerArguments(mail, "/tmp/result.txt");
  // The search looks inside every argument, so the password text must not occur in any other value
  // of this mail.
  for (const auto& argument : arguments) EXPECT_EQ(argument.find(mail.password), std::string::npos);
  std::string error;
  auto command = ParseMailerArguments(arguments, error);
  ASSERT_TRUE(command) << error;
  EXPECT_EQ(command->resultFile, "/tmp/result.txt");
  // The password is not among the arguments, so the wish to log in has to be known without it.
  EXPECT_TRUE(command->authenticate);
  const SmtpMail& read = command->mail;
  EXPECT_EQ(read.server, mail.server);
  EXPECT_EQ(read.port, mail.port);
  EXPECT_EQ(read.secure, mail.secure);
  EXPECT_EQ(read.userName, "-user");
  EXPECT_EQ(read.password, "");
  EXPECT_EQ(read.authType, "LOGIN");
  // Addresses come back wrapped, which also means a bare address in a list starts with "<" and not
  // with "-".
  EXPECT_EQ(read.mailFrom, "<-from>");
  EXPECT_EQ(read.mailTo, (std::vector<std::string>{"<a@example.jp>", "Name <b@example.jp>"}));
  EXPECT_EQ(read.mailCc, std::vector<std::string>{"<c@example.jp>"});
  EXPECT_EQ(read.mailBcc, (std::vector<std::string>{"<d@example.jp>", "<e@example.jp>"}));
  // The subject has no escape, so its line break is dropped for good, while the body gets its own
  // back.
  EXPECT_EQ(read.subject, "-to-subject");
  EXPECT_EQ(read.body, mail.body);
  // A list runs to the next switch; full paths never look like one.
  EXPECT_EQ(read.files, mail.files);
}

TEST(MailerArgumentsTest, LinesTheProgramRefuses) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // The rows are a switch that is refused by name, a second value after a switch that takes one,
  // and a switch at the end without a value. The password message does not repeat the secret.
  const Case cases[] = {
      {{"-password", "secret"},
       "パスワードはコマンドラインで渡せません。標準入力で渡してください。"},
      {{"-server", "a", "stray"}, "不明な引数です。: stray"},
      {{"-to", "a@example.jp", "-server"}, "引数の値がありません。: -server"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseMailerArguments(c.arguments, error));
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  // Switch names match in any letter case. Without "-port" the port is 25, and without "-user"
  // there is no login.
  auto bare = ParseMailerArguments({"-SERVER", "a", "-To", "b"}, error);
  ASSERT_TRUE(bare) << error;
  EXPECT_EQ(bare->mail.server, "a");
  EXPECT_EQ(bare->mail.port, "25");
  EXPECT_FALSE(bare->authenticate);
}

}  // namespace
}  // namespace veskolm::common
