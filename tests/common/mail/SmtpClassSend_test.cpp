// Sending from this process to a real SMTP server on 127.0.0.1: what reaches the envelope, the
// header lines, the body and the attachments; authentication; refusals; TLS with checked
// certificates; and line breaks that must never start a header line.
#include <gtest/gtest.h>

#include "common/mail/SmtpClass.h"
#include "common/mail/SmtpMail.h"
#include "tests/common/mail/SmtpServerFixture.h"
#include "tests/support/TempDir.h"

namespace veskolm::common {
namespace {

using testing::ScopedEnv;
using testing::SmtpServerTest;
using testing::SmtpTestServer;
using testing::TempDir;

using SmtpClassSendTest = SmtpServerTest;

// Each test takes a ready message from NewMail(), changes what matters to it, sends it over the
// wire and compares the server's own summary, read back through Received(), with what was set.
// Received() leaves out mails from before the test began but grows with each accepted send inside
// it, so a test looks either at the last entry or at the total. Refused sends are judged by a
// false Send(), by the text in ErrMsg() and by the absence of a new mail. The last test needs no
// server and only looks at the object's own state.
TEST_F(SmtpClassSendTest, DeliversEnvelopeHeadersBodyAndAttachments) {
  TempDir files;
  const std::string report = files.Write("report.txt", "first attachment\r\n");
  const std::string japanese = files.Write("報告書.csv", "a,b\r\n1,2\r\n");
  SmtpClass mail = NewMail();
  mail.SetMailFrom("通知 <notify@example.jp>");
  mail.MailTo().push_back("to1@example.jp");
  mail.MailTo().push_back("山田 太郎 <yamada@example.jp>");
  // The comma sits inside the quoted name, so splitting the entry at commas would wrongly give two
  // recipients.
  mail.MailCc().push_back("\"Copy, Person\" <cc@example.jp>");
  mail.MailBcc().push_back("hidden@example.jp");
  mail.File().push_back(report);
  mail.File().push_back(japanese);
  const std::string subject =
      "[Veskolm] 処理結果通知 — 長い件名が複数の符号化語に分かれても元に戻ること";
  mail.SetSubject(subject);
  mail.SetBody("Veskolmが以下の通り処理を行いました。\r\n2行目 \"引用\" \\ 記号\r\n");

  ASSERT_TRUE(mail.Send()) << mail.ErrMsg();
  EXPECT_EQ(mail.ErrMsg(), "");

  const auto mails = Received();
  ASSERT_EQ(mails.size(), 1u);
  const auto& got = mails[0];
  EXPECT_EQ(got.Get("mail_from"), "notify@example.jp");
  // The envelope holds bare addresses without display names, in the order To, Cc, Bcc.
  EXPECT_EQ(got.All("rcpt"), (std::vector<std::string>{"to1@example.jp", "yamada@example.jp",
                                                       "cc@example.jp", "hidden@example.jp"}));
  EXPECT_EQ(got.Get("from"), "通知 <notify@example.jp>");
  // An address given without a name gains angle brackets in the header, while one with a name
  // keeps its form.
  EXPECT_EQ(got.Get("to"), "<to1@example.jp>, 山田 太郎 <yamada@example.jp>");
  EXPECT_EQ(got.Get("cc"), "\"Copy, Person\" <cc@example.jp>");
  // The hidden recipient is in the envelope above, but a Bcc header line would show it to everyone
  // else.
  EXPECT_EQ(got.Get("header_names").find("Bcc"), std::string::npos);
  EXPECT_FALSE(got.Get("date").empty());
  EXPECT_EQ(got.Get("subject"), subject);
  // Searching backwards from position 0 can match only there, so a result of 0 means the undecoded
  // subject starts with this prefix.
  EXPECT_EQ(got.Get("raw_subject").rfind("=?UTF-8?B?", 0), 0u);
  EXPECT_EQ(got.Get("body_type"), "text/plain");
  EXPECT_EQ(got.Get("body_charset"), "utf-8");
  // The comparison is exact: quotes, backslash and the final CR LF all have to survive the
  // encoding.
  EXPECT_EQ(got.Get("body"), mail.Body());
  EXPECT_EQ(got.All("attachment_name"), (std::vector<std::string>{"report.txt", "報告書.csv"}));
  EXPECT_EQ(got.All("attachment_data"),
            (std::vector<std::string>{"first attachment\r\n", "a,b\r\n1,2\r\n"}));
  EXPECT_EQ(got.Get("tls"), "no");
}

TEST_F(SmtpClassSendTest, EveryListCountsAsRecipientsButNoneIsRefused) {
  SmtpClass none = NewMail();
  EXPECT_FALSE(none.Send());
  EXPECT_EQ(none.ErrMsg(), "送信先の設定がありません。");
  EXPECT_TRUE(Received().empty());

  SmtpClass bccOnly = NewMail();
  bccOnly.MailBcc().push_back("hidden@example.jp");
  ASSERT_TRUE(bccOnly.Send()) << bccOnly.ErrMsg();
  const auto mails = Received();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].All("rcpt"), std::vector<std::string>{"hidden@example.jp"});
  // Has() is used because Get() answers an empty string both for a missing field and for an empty
  // one.
  EXPECT_FALSE(mails[0].Has("to"));
}

TEST_F(SmtpClassSendTest, AuthenticatesWithTheChosenMethod) {
  struct Case {
    std::string authType;
    std::string expected;  // the method the server saw
  };
  // The last row shows that the letter case of the setting does not matter: "cram-md5" is reported
  // by the server as "CRAM-MD5".
  const Case cases[] = {
      {"LOGIN", "LOGIN"}, {"PLAIN", "PLAIN"}, {"CRAM-MD5", "CRAM-MD5"}, {"cram-md5", "CRAM-MD5"}};
  for (const auto& c : cases) {
    SmtpClass mail = NewMail();
    mail.MailTo().push_back("to@example.jp");
    mail.SetUserName(SmtpTestServer::kUser);
    mail.SetPassword(SmtpTestServer::kPassword);
    mail.SetAuthType(c.authType);
    ASSERT_TRUE(mail.Send()) << c.authType << ": " << mail.ErrMsg();
    // Every round adds one mail, so the last one belongs to this case; the ASSERT before it keeps
    // back() from running on an empty list.
    EXPECT_EQ(Received().back().Get("auth"), c.expected);
  }
  // Without a method the best offered one is taken; without a user nothing is asked.
  SmtpClass any = NewMail();
  any.MailTo().push_back("to@example.jp");
  any.SetUserName(SmtpTestServer::kUser);
  any.SetPassword(SmtpTestServer::kPassword);
  ASSERT_TRUE(any.Send()) << any.ErrMsg();
  // Only the use of some method is checked, so the test does not depend on which one is preferred.
  EXPECT_FALSE(Received().back().Get("auth").empty());
  SmtpClass anonymous = NewMail();
  anonymous.MailTo().push_back("to@example.jp");
  ASSERT_TRUE(anonymous.Send()) << anonymous.ErrMsg();
  EXPECT_EQ(Received().back().Get("auth"), "");

  SmtpClass wrong = NewMail();
  wrong.MailTo().push_back("to@example.jp");
  wrong.SetUserName(SmtpTestServer::kUser);
  wrong.SetPassword("not the password");
  wrong.SetAuthType("LOGIN");
  EXPECT_FALSE(wrong.Send());
  // 535 is the SMTP reply code for rejected credentials.
  EXPECT_NE(wrong.ErrMsg().find("535"), std::string::npos) << wrong.ErrMsg();
  // Error texts may be shown or logged, so the password must not appear in them.
  EXPECT_EQ(wrong.ErrMsg().find("not the password"), std::string::npos);
}

TEST_F(SmtpClassSendTest, RefusalsCarryTheServersReply) {
  struct Case {
    std::string from;
    std::string to;
    std::string reply;
  };
  // The first row is refused because of its sender, the second because of its recipient.
  const Case cases[] = {
      {"refused@example.jp", "to@example.jp", "550 5.7.1 Sender refused by policy"},
      {"sender@example.jp", "nobody@example.jp", "550 5.1.1 No such user here"},
  };
  for (const auto& c : cases) {
    SmtpClass mail = NewMail();
    mail.SetMailFrom(c.from);
    mail.MailTo().push_back(c.to);
    EXPECT_FALSE(mail.Send());
    EXPECT_NE(mail.ErrMsg().find(c.reply), std::string::npos) << mail.ErrMsg();
  }
  // A server that wants STARTTLS first says so.
  if (HasTls()) {
    SmtpClass plain = NewMail();
    // This port is known only when the TLS ports run, and PortText() throws for an unknown name,
    // hence the check around this block. No security setting is made, so the client stays in plain
    // text and gets reply 530.
    plain.SetPort(Server().PortText("starttls"));
    plain.MailTo().push_back("to@example.jp");
    EXPECT_FALSE(plain.Send());
    EXPECT_NE(plain.ErrMsg().find("530"), std::string::npos) << plain.ErrMsg();
  }
  EXPECT_TRUE(Received().empty());
}

TEST_F(SmtpClassSendTest, LineBreaksNeverStartAHeaderLine) {
  SmtpClass subject = NewMail();
  subject.MailTo().push_back("to@example.jp");
  subject.SetSubject("Report\r\nBcc: victim@example.jp\nX-Injected: 1");
  ASSERT_TRUE(subject.Send()) << subject.ErrMsg();
  const auto mails = Received();
  ASSERT_EQ(mails.size(), 1u);
  // The CR and LF characters are dropped and the pieces joined: "Report\r\nBcc:" becomes
  // "ReportBcc:", which stays part of the subject's value.
  EXPECT_EQ(mails[0].Get("subject"), "ReportBcc: victim@example.jpX-Injected: 1");
  EXPECT_EQ(mails[0].Get("header_names").find("X-Injected"), std::string::npos);
  EXPECT_EQ(mails[0].All("rcpt"), std::vector<std::string>{"to@example.jp"});

  struct Case {
    std::string list;
    std::string address;
  };
  // Unlike the subject, an address with a line break makes the whole send fail. The rows cover CR
  // LF, a lone LF and a lone CR at the very end, and the second one carries an SMTP command
  // instead of a header.
  const Case cases[] = {{"From", "sender@example.jp\r\nX-Injected: 1"},
                        {"To", "to@example.jp\r\nRCPT TO:<victim@example.jp>"},
                        {"Cc", "cc@example.jp\nX-Injected: 1"},
                        {"Bcc", "bcc@example.jp\r"}};
  for (const auto& c : cases) {
    SmtpClass mail = NewMail();
    // A valid recipient is present in each case, so the refusal cannot come from an empty
    // recipient list.
    mail.MailTo().push_back("to@example.jp");
    if (c.list == "From") mail.SetMailFrom(c.address);
    if (c.list == "To") mail.MailTo().push_back(c.address);
    if (c.list == "Cc") mail.MailCc().push_back(c.address);
    if (c.list == "Bcc") mail.MailBcc().push_back(c.address);
    EXPECT_FALSE(mail.Send()) << c.list;
    EXPECT_NE(mail.ErrMsg().find("改行"), std::string::npos) << mail.ErrMsg();
  }
  // The one mail is the subject test's above; the four refused ones added nothing.
  EXPECT_EQ(Received().size(), 1u);
}

TEST_F(SmtpClassSendTest, SettingsThatCannotWorkAreReportedBeforeConnecting) {
  struct Case {
    std::string server, port, secure, authType, file, message;
  };
  // Each row spoils a single setting. "25a" starts with a valid number but has a trailing letter,
  // and 70000 is above 65535, the highest port.
  const Case cases[] = {
      {"", "25", "", "", "", "SMTPサーバの指定が正しくありません。"},
      {"user@127.0.0.1", "25", "", "", "", "SMTPサーバの指定が正しくありません。"},
      {"127.0.0.1/x", "25", "", "", "", "SMTPサーバの指定が正しくありません。"},
      {"127.0.0.1", "25a", "", "", "", "ポート番号の指定が正しくありません。"},
      {"127.0.0.1", "70000", "", "", "", "ポート番号の指定が正しくありません。"},
      {"127.0.0.1", "25", "SSL3", "", "", "セキュリティの指定が正しくありません。"},
      {"127.0.0.1", "25", "", "NTLMv9", "", "認証方式の指定が正しくありません。"},
      {"127.0.0.1", "25", "", "", "/no/such/file.pdf", "添付ファイルが見つかりません。"},
  };
  for (const auto& c : cases) {
    SmtpClass mail = NewMail();
    mail.SetServer(c.server);
    mail.SetPort(c.port);
    mail.SetSecure(c.secure);
    // Without a user name no authentication is asked for, so the unknown method is given one.
    if (!c.authType.empty()) {
      mail.SetUserName("user");
      mail.SetAuthType(c.authType);
    }
    if (!c.file.empty()) mail.File().push_back(c.file);
    mail.MailTo().push_back("to@example.jp");
    EXPECT_FALSE(mail.Send());
    // Only the start of the message is fixed; further detail may follow it.
    EXPECT_EQ(mail.ErrMsg().rfind(c.message, 0), 0u) << mail.ErrMsg();
  }
}

TEST_F(SmtpClassSendTest, TlsConnectionsCheckTheServersCertificate) {
  if (!HasTls()) GTEST_SKIP() << TlsWhyNot();
  struct Case {
    std::string secure;
    std::string port;
  };
  const Case cases[] = {{"STARTTLS", "starttls"}, {"SMTP over TLS/SSL", "smtps"}};
  for (const auto& c : cases) {
    SmtpClass mail = NewMail();
    mail.SetServer("localhost");
    mail.SetSecure(c.secure);
    mail.SetPort(Server().PortText(c.port));
    mail.MailTo().push_back("to@example.jp");
    mail.SetUserName(SmtpTestServer::kUser);
    mail.SetPassword(SmtpTestServer::kPassword);
    mail.SetAuthType("PLAIN");
    {
      // Without the test authority the certificate is not trusted, and nothing is sent.
      ScopedEnv noAuthority(kSmtpCaFileVariable, "");
      // The same object is sent again below, so a failed send must leave its settings usable.
      EXPECT_FALSE(mail.Send()) << c.secure;
      EXPECT_FALSE(mail.ErrMsg().empty());
    }
    ScopedEnv authority(kSmtpCaFileVariable, Server().CaFile());
    ASSERT_TRUE(mail.Send()) << c.secure << ": " << mail.ErrMsg();
    // The mail is copied because the list returned by Received() is gone at the end of this
    // statement.
    const auto got = Received().back();
    EXPECT_EQ(got.Get("tls"), "yes");
    EXPECT_EQ(got.Get("auth"), "PLAIN");
    // The certificate names localhost and 127.0.0.1; another name fails the host check.
    mail.SetServer("127.0.0.2");
    EXPECT_FALSE(mail.Send());
  }
  // Of the three sends in each of the two rounds only the middle one is accepted, which makes two
  // mails.
  EXPECT_EQ(Received().size(), 2u);
}

// Every property first gets a value different from its cleared one, so one that Clear() skipped
// would show.
TEST(SmtpClassTest, ClearStartsANewMailButKeepsTheResultFile) {
  SmtpClass mail;
  mail.SetServer("127.0.0.1");
  mail.SetPort("587");
  mail.SetMailFrom("from@example.jp");
  mail.SetSubject("s");
  mail.SetBody("b");
  mail.SetSecure("STARTTLS");
  mail.SetUserName("u");
  mail.SetPassword("p");
  mail.SetAuthType("LOGIN");
  mail.SetErrMsg("old");
  mail.SetResultFilePath("/tmp/result_1.txt");
  mail.MailTo().push_back("a@example.jp");
  mail.MailCc().push_back("b@example.jp");
  mail.MailBcc().push_back("c@example.jp");
  mail.File().push_back("/tmp/x");
  mail.Clear();
  // The port returns to its default "25" instead of becoming empty, so it is kept out of the loop
  // below.
  EXPECT_EQ(mail.Port(), "25");
  EXPECT_EQ(mail.ResultFilePath(), "/tmp/result_1.txt");
  // Taking these addresses relies on the getters returning references; a getter that returned by
  // value would not compile here.
  for (const std::string* text :
       {&mail.Server(), &mail.Secure(), &mail.MailFrom(), &mail.Subject(), &mail.Body(),
        &mail.ErrMsg(), &mail.UserName(), &mail.Password(), &mail.AuthType()}) {
    EXPECT_EQ(*text, "");
  }
  EXPECT_TRUE(mail.MailTo().empty() && mail.MailCc().empty() && mail.MailBcc().empty() &&
              mail.File().empty());
}

}  // namespace
}  // namespace veskolm::common
