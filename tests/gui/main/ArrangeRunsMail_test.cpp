// The notification mail after a scheduled run, to the real SMTP test server on 127.0.0.1: when a
// run sends one, what it lists, both ways out with the setting's connection and login, and how
// success and failure are reported.
#include <gtest/gtest.h>

#include "RunsTestSupport.h"
#include "common/mail/StoredPasswordTable.h"
#include "common/mail/StringCryptionClass.h"
#include "tests/common/mail/SmtpServerFixture.h"

namespace veskolm::gui::main::testing {
namespace {

using veskolm::testing::ReceivedMail;
using veskolm::testing::SmtpTestServer;

// Lets ArrangeRuns send its notification mail to a local SMTP server and compares what arrived
// with what the run reported to its host. A test changes the setting through trees_, writes it
// with Save, and then starts either a whole run or CheckNotifyMail with a collector made by hand.
// The changes have to come before Save and the run after it. One server serves the whole suite, so
// a test that goes on after a mail adds the received ones to mailsBefore_, and Received then gives
// only newer mails.
const char kSent[] = "通知メールを送信しました。";
// The blank at the end belongs to the text: the reason of the failure follows it.
const char kFailed[] = "通知メール送信時にエラーが発生しました。 ";

class ArrangeRunsMailTest : public RunsTest, protected veskolm::testing::SharedSmtpServer {
 protected:
  static void SetUpTestSuite() { StartServer(); }
  static void TearDownTestSuite() { StopServer(); }

  void SetUp() override {
    // A server that did not start fails the test here with its reason, before server_ is used for
    // the port below.
    ASSERT_TRUE(server_) << plainWhyNot_;
    BeginTest();
    MovingSetting("S", dir_.File("out"), {dir_.File("in")});
    node_ = SettingsTrees::SetPath("S");
    Mail("1", "0", "0");
    // The recipients carry stray blanks around the commas and at both ends; the mail is expected
    // to go to the three bare addresses. The login is off but its user is already filled in, so a
    // test only has to turn the flag on.
    trees_.Check(node_, "chkProcUseBSmtp", "1")
        .Text(node_, "txtProcMailSmtpServer", "127.0.0.1")
        .Text(node_, "txtProcMailSmtpPort", server_->PortText("plain"))
        .Check(node_, "chkProcMailAuthFlag", "0")
        .Text(node_, "txtProcMailUser", SmtpTestServer::kUser)
        .Text(node_, "txtProcMailTo", " a@example.jp , b@example.jp,c@example.jp ")
        .Text(node_, "txtProcMailFrom", "veskolm@example.jp")
        .Text(node_, "txtProcMailSubject", "監視の結果")
        .Text(node_, "txtProcMailBody", "監視処理の結果です。");
    Combo("cboProcMailSecurity", {"使用しない", "STARTTLS", "SMTP over TLS/SSL"}, 0);
    // Index 2 selects CRAM-MD5, which is what the tests with a login expect the server to have
    // seen.
    Combo("cboProcMailAuthType", {"LOGIN", "PLAIN", "CRAM-MD5"}, 2);
    // Where the settings editor keeps the scrambled password: an entry of the setting itself.
    common::StringCryptionClass cryption;
    // The table must be set before EnCryption, and reading the password back needs the same table.
    cryption.SetReplaceTalbe(common::StoredPasswordTable());
    trees_.detail->Thread(node_)->AddData(cryption.EnCryption(SmtpTestServer::kPassword),
                                          "txtProcMailPassword");
  }
  // The sleeper belongs to the thread and not to the test object, so one left in place would
  // outlast the test.
  void TearDown() override { common::ThisThread().sleeper = nullptr; }

  // The flags are the check box texts "1" and "0". A caller still has to Save before they count
  // for a run.
  void Mail(const std::string& on, const std::string& serverOnly, const std::string& errorsOnly) {
    trees_.Check(node_, "chkProcMailSw", on)
        .Check(node_, "chkProcServerSettingOnly", serverOnly)
        .Check(node_, "chkProcMailErrOnly", errorsOnly);
  }
  // Stores a combo box as a list whose items have their position as key, with the selected
  // position beside it under "ListIndex".
  void Combo(const std::string& name, const Texts& items, int selected) {
    auto combo = trees_.detail->Thread(node_)->CreateThread(name);
    auto list = combo->CreateThread("List");
    // Empties the list so that a second call for the same box, as in the STARTTLS part below,
    // starts afresh.
    list->Clear();
    for (std::size_t i = 0; i < items.size(); ++i) list->AddData(items[i], std::to_string(i));
    combo->AddData(std::to_string(selected), "ListIndex");
  }
  // A collector of a run: one message per status given, "DateTime" as the message object
  // writes it.
  static StructuredDataPtr Collector(const Texts& statuses) {
    auto collector = StructuredDataClass::Create();
    // Numbers the messages from 1, so the third status gives "メッセージ3" at 15:30:03:123 and an
    // expected line can be traced to its status.
    int n = 0;
    for (const std::string& status : statuses) {
      auto message = collector->CreateThread();
      message->AddData("メッセージ" + std::to_string(++n), "Message");
      message->AddData(status, "Status");
      message->AddData("2024/10/10 15:30:0" + std::to_string(n) + ":123", "DateTime");
    }
    return collector;
  }

  std::string node_;
};

TEST_F(ArrangeRunsMailTest, AScheduledRunSendsItsMessagesAManualRunNone) {
  Document("in/a.xdw");
  Save();

  runs_->ExecAutoArrange("S");

  const auto mails = Received();
  ASSERT_EQ(mails.size(), 1u) << ::testing::PrintToString(host_.Messages());
  const ReceivedMail& mail = mails[0];
  EXPECT_EQ(mail.Get("mail_from"), "veskolm@example.jp");
  EXPECT_EQ(mail.All("rcpt"), (Texts{"a@example.jp", "b@example.jp", "c@example.jp"}));
  EXPECT_EQ(mail.Get("subject"), "監視の結果");
  const std::string body = mail.Get("body");
  // rfind with position 0 tests whether the text begins with the given string; the fixed text must
  // come before the messages.
  EXPECT_EQ(body.rfind("監視処理の結果です。\r\n", 0), 0u) << body;
  // Each message the engine sent to "Msg2": its time, a blank and the message.
  EXPECT_NE(body.find(" 移動終了 (\\S\\P\\ ) 移動先 = " + dir_.File("out/a.xdw") + "\r\n"),
            std::string::npos)
      << body;
  // The login flag is off, so the server must have seen no login even though user and password are
  // stored.
  EXPECT_EQ(mail.Get("auth"), "");
  // The report comes last, after the messages of the run itself.
  EXPECT_EQ(host_.Messages().back(), kSent);
  EXPECT_TRUE(host_.Errors().empty());

  // The same setting run by hand sends nothing.
  mailsBefore_ += mails.size();
  // A manual run works on the rows of the file list, so the document has to be added as a row as
  // well as written to the folder.
  host_.AddRow(Document("in/b.xdw"));
  runs_->ExecManualArrange("S");
  EXPECT_EQ(FilesIn("out"), (Texts{"a.xdw", "b.xdw"}));
  EXPECT_TRUE(Received().empty());
}

TEST_F(ArrangeRunsMailTest, WhenAMailIsSentAndWhatItLists) {
  struct Case {
    std::string name;
    std::string on, serverOnly, errorsOnly;
    Texts collected;  // statuses of the collector's messages
    Texts lines;      // the body's lines after the fixed text; none: no mail
  };
  // The body keeps the collector's order. With errors only, the ten statuses have "ERR" in fourth
  // place and "WAR" in seventh, and only message 4 is listed: a warning is no error. For the same
  // reason "OK" and "WAR" alone give no mail.
  const Case cases[] = {
      {"all messages", "1", "0", "0", {"OK", "ERR", "WAR"},
       {"2024/10/10 15:30:01:123 メッセージ1", "2024/10/10 15:30:02:123 メッセージ2",
        "2024/10/10 15:30:03:123 メッセージ3"}},
      {"errors only: the error lines", "1", "0", "1",
       {"OK", "OK", "OK", "ERR", "OK", "OK", "WAR", "OK", "OK", "OK"},
       {"2024/10/10 15:30:04:123 メッセージ4"}},
      {"errors only without an error", "1", "0", "1", {"OK", "WAR"}, {}},
      {"nothing collected", "1", "0", "0", {}, {}},
      {"for the service only", "1", "1", "0", {"ERR"}, {}},
      {"mail off", "0", "0", "0", {"ERR"}, {}},
  };
  for (const Case& c : cases) {
    Mail(c.on, c.serverOnly, c.errorsOnly);
    Save();
    // Clears the host, so that the messages checked below come from this case alone.
    host_.Reset();

    runs_->CheckNotifyMail("S", Collector(c.collected));

    const auto mails = Received();
    // Where no mail is due, the host must not be told anything either, neither a success nor a
    // failure.
    if (c.lines.empty()) {
      EXPECT_TRUE(mails.empty()) << c.name;
      EXPECT_TRUE(host_.Messages().empty()) << c.name;
      continue;
    }
    ASSERT_EQ(mails.size(), 1u) << c.name;
    std::string expected = "監視処理の結果です。\r\n";
    for (const std::string& line : c.lines) expected += line + "\r\n";
    EXPECT_EQ(mails[0].Get("body").rfind(expected, 0), 0u) << c.name << mails[0].Get("body");
    EXPECT_EQ(host_.Messages(), (Texts{kSent})) << c.name;
    mailsBefore_ += mails.size();
  }
}

TEST_F(ArrangeRunsMailTest, TheErrorsOnlyMailOfARunTakesItsErrors) {
  // The documents cannot be moved: the target is a file.
  trees_.Text(SettingsTrees::StepPath("S", "P"), "txtMoveFolder", dir_.Write("blocked", "x"));
  Mail("1", "0", "1");
  Document("in/a.xdw");
  Save();

  runs_->ExecAutoArrange("S");

  const auto mails = Received();
  ASSERT_EQ(mails.size(), 1u) << ::testing::PrintToString(host_.Messages());
  const std::string body = mails[0].Get("body");
  const Texts errors = host_.Errors();
  ASSERT_FALSE(errors.empty());
  // A listed line is the time, a blank, the message and a line end; the time varies, so the search
  // starts at the blank.
  EXPECT_NE(body.find(" " + errors.front() + "\r\n"), std::string::npos) << body;
  // The start message of the run is no error and so must be missing from this mail.
  EXPECT_EQ(body.find("実行開始"), std::string::npos) << body;
}

TEST_F(ArrangeRunsMailTest, BothWaysWithTheSettingsConnectionAndLogin) {
  trees_.Check(node_, "chkProcMailAuthFlag", "1");
  // A file of an earlier mail in the mailer's work folder goes.
  const std::string stale = dir_.Write(
      fs::relative(ThisProgram().gMyAppDataPath + "/temp_smtp_VeskolmSchedule/old.txt",
                   dir_.Path())
          .string(),
      "old");
  // Both values of the check box, one for each way of sending, must give the same mail, login and
  // report.
  for (const char* way : {"1", "0"}) {
    trees_.Check(node_, "chkProcUseBSmtp", way);
    Save();
    host_.Reset();

    runs_->CheckNotifyMail("S", Collector({"OK"}));

    const auto mails = Received();
    ASSERT_EQ(mails.size(), 1u) << way << ::testing::PrintToString(host_.Messages());
    EXPECT_EQ(mails[0].Get("auth"), "CRAM-MD5") << way;
    EXPECT_EQ(host_.Messages(), (Texts{kSent})) << way;
    // Without this the second pass would count the first pass's mail too and fail on the number.
    mailsBefore_ += mails.size();
  }
  // Sending empties the work folder of old files but leaves the folder itself in place.
  EXPECT_TRUE(fs::is_directory(ThisProgram().gMyAppDataPath + "/temp_smtp_VeskolmSchedule"));
  EXPECT_FALSE(fs::exists(stale));

  // The part without encryption has been checked by now; only the rest is skipped where the server
  // has no TLS.
  if (!tlsWhyNot_.empty()) GTEST_SKIP() << tlsWhyNot_;
  // Names the test server's CA file through the environment until the end of the test, which
  // covers both passes below.
  const ScopedEnv ca("VESKOLM_SMTP_CA_FILE", server_->CaFile());
  // Port and security mode have to change together: the server has a port of its own for STARTTLS,
  // and index 1 selects that mode.
  trees_.Text(node_, "txtProcMailSmtpPort", server_->PortText("starttls"));
  Combo("cboProcMailSecurity", {"使用しない", "STARTTLS", "SMTP over TLS/SSL"}, 1);
  for (const char* way : {"1", "0"}) {
    trees_.Check(node_, "chkProcUseBSmtp", way);
    Save();
    runs_->CheckNotifyMail("S", Collector({"OK"}));
    const auto mails = Received();
    ASSERT_EQ(mails.size(), 1u) << way;
    // The login went over the encrypted connection only.
    EXPECT_EQ(mails[0].Get("tls"), "yes") << way;
    EXPECT_EQ(mails[0].Get("auth"), "CRAM-MD5") << way;
    mailsBefore_ += mails.size();
  }
}

TEST_F(ArrangeRunsMailTest, AFailedSendIsReportedAsAnError) {
  // The test server refuses this sender, so the send fails in the SMTP dialogue and not on
  // connecting.
  trees_.Text(node_, "txtProcMailFrom", "refused@example.jp");
  for (const char* way : {"1", "0"}) {
    trees_.Check(node_, "chkProcUseBSmtp", way);
    Save();
    host_.Reset();

    runs_->CheckNotifyMail("S", Collector({"OK"}));

    const Texts errors = host_.Errors();
    ASSERT_EQ(errors.size(), 1u) << way;
    // The report begins with the fixed text and must also carry the server's own reason, whichever
    // way was used.
    EXPECT_EQ(errors[0].rfind(kFailed, 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("Sender refused by policy"), std::string::npos) << errors[0];
  }
  // Checked once after the loop, since neither way may have delivered a mail.
  EXPECT_TRUE(Received().empty());
}

// Mended: a stored password that does not unscramble was sent as the password; now nothing is
// sent and the run says why.
TEST_F(ArrangeRunsMailTest, APasswordThatDoesNotUnscrambleSendsNothing) {
  trees_.Check(node_, "chkProcMailAuthFlag", "1");
  // Takes the place of the scrambled password that SetUp stored under the same key.
  trees_.detail->Thread(node_)->AddData("not scrambled", "txtProcMailPassword");
  Document("in/a.xdw");
  Save();

  runs_->ExecAutoArrange("S");

  EXPECT_TRUE(Received().empty());
  // The document has been moved all the same: the unusable password stops the mail, not the work
  // of the run.
  EXPECT_EQ(FilesIn("out"), (Texts{"a.xdw"}));
  const Texts errors = host_.Errors();
  ASSERT_EQ(errors.size(), 1u);
  // Compared as a whole, so the position, the error number 5 and the description are all part of
  // what is expected.
  EXPECT_EQ(errors[0], "フォルダ監視処理 位置 = 処理実行前 : 5 : 暗号化文字列の置換に失敗しました。");
}

}  // namespace
}  // namespace veskolm::gui::main::testing
