// SEND_MAIL through the evaluator to the real SMTP test server on 127.0.0.1, in this process and
// through the mailer program, with the SMTP settings of the current setting; its refusals, and
// failed sends that fail the keyword or are caught into the error data.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppMacroTestSupport.h"
#include "UserDataTestSupport.h"
#include "common/base/ThreadSeams.h"
#include "common/mail/StoredPasswordTable.h"
#include "common/mail/StringCryptionClass.h"
#include "run/RunThreadState.h"
#include "support/TempDir.h"
#include "tests/common/mail/SmtpServerFixture.h"

namespace veskolm::appmacro {
namespace {

namespace fs = std::filesystem;
using testing::AppMacroTest;
using testing::ContextBuilder;
using testing::kRuleB;
using testing::Table;
using testing::TableEntries;
using veskolm::testing::ReceivedMail;
using veskolm::testing::ScopedEnv;
using veskolm::testing::SmtpTestServer;
using Texts = std::vector<std::string>;

// The success text, expected once on each of "Msg1" and "Msg2" when a send goes through.
const char kSent[] = "メールを送信しました。";

// SetUp stores a complete setting that can send over a plain connection without login, and each
// test changes only the controls it is about. In chkProcUseBSmtp "1" sends in this process and "0"
// through the mailer program, so tests of both ways loop over these two values.
class AppMailKeywordsTest : public AppMacroTest, protected veskolm::testing::SharedSmtpServer {
 protected:
  static void SetUpTestSuite() { StartServer(); }
  static void TearDownTestSuite() { StopServer(); }

  void SetUp() override {
    // A failed assertion returns from SetUp at once, so server_ is not dereferenced below when the
    // server did not start.
    ASSERT_TRUE(server_) << plainWhyNot_;
    BeginTest();
    auto& state = run::ThisRunThread();
    state.gMyAppDataPath = dir_.Str();
    // The blank in the name matters: the mailer program's work folder is named from it with the
    // blank dropped, temp_smtp_VeskolmSchedule below gMyAppDataPath.
    state.gCallProgramName = "Veskolm Schedule";
    // Must come before the Control calls, which file everything under the SetName that Step puts
    // into the context.
    context_ = ContextBuilder().Step("S1", "P1", "通知");
    Control("chkProcMailSw").AddData("1", "Value");
    Control("chkProcUseBSmtp").AddData("1", "Value");
    Control("txtProcMailSmtpServer").AddData("127.0.0.1", "Text");
    Control("txtProcMailSmtpPort").AddData(server_->PortText("plain"), "Text");
    Combo("cboProcMailSecurity", {"使用しない", "STARTTLS", "SMTP over TLS/SSL"}, 1);
    // Login is off here, so the user, password and type below take effect only in tests that set
    // this flag to "1".
    Control("chkProcMailAuthFlag").AddData("0", "Value");
    Control("txtProcMailUser").AddData(SmtpTestServer::kUser, "Text");
    // The setting holds the password encrypted, so the test encrypts it with the same table that
    // stored passwords use; the table has to be set before EnCryption is called.
    common::StringCryptionClass cryption;
    cryption.SetReplaceTalbe(common::StoredPasswordTable());
    Control("txtProcMailPassword").AddData(cryption.EnCryption(SmtpTestServer::kPassword), "Text");
    Combo("cboProcMailAuthType", {"LOGIN", "PLAIN", "CRAM-MD5"}, 3);
    List("TO", {"to@example.jp"});
  }
  // These values belong to the thread and would outlast the fixture. The base's TearDown has to be
  // called by hand because this override replaces it; it clears the program name and the cancel
  // flags.
  void TearDown() override {
    common::ThisThread().sleeper = nullptr;
    run::ThisRunThread().gMyAppDataPath.clear();
    AppMacroTest::TearDown();
  }

  // The stored state of a control of the setting, as the settings editor writes it.
  common::StructuredDataClass& Control(const std::string& name) {
    // Calling this again for the same name reaches the same control, so a test can overwrite one
    // value and keep the others SetUp stored.
    return *context_.DetailSet->CreateThread(context_.SetName)->CreateThread(name);
  }
  // The selection counts from 1: with the security list, 1 is 使用しない and 2 is STARTTLS.
  void Combo(const std::string& name, const Texts& items, int selected) {
    common::StructuredDataClass& combo = Control(name);
    const auto list = combo.CreateThread("List");
    for (const std::string& item : items) list->AddData(item);
    combo.AddData(std::to_string(selected), "ListIndex");
  }
  // A user-data list, keyed 1, 2, ...
  void List(const std::string& name, const Texts& values) {
    const auto list = context_.UserData->CreateThread(name);
    // Emptied first, so filling a list again replaces its entries instead of adding to them.
    list->Clear();
    for (const std::string& value : values) list->AddData(value);
  }

  veskolm::testing::TempDir dir_;
};

TEST_F(AppMailKeywordsTest, SendsThroughEitherWayWithTheSettingsOfTheSetting) {
  const std::string attachment = dir_.Write("添付.txt", "attached");
  // The blanks around the address are deliberate: the server must see it without them.
  List("CC", {" cc@example.jp "});
  List("BCC", {"hidden@example.jp"});
  List("FILES", {attachment});
  Control("chkProcMailAuthFlag").AddData("1", "Value");
  for (const char* way : {"1", "0"}) {
    Control("chkProcUseBSmtp").AddData(way, "Value");
    messages_.Clear();
    // The C++ literal "\\," reaches the evaluator as "\,", a comma inside the body argument rather
    // than a separator, so the mail reads "本文です, 以上".
    EXPECT_EQ(Evaluate("{%SEND_MAIL(TO,notify@example.jp,CC,BCC,月次報告,本文です\\, 以上,FILES)}"),
              "True")
        << way;
    const auto mails = Received();
    ASSERT_EQ(mails.size(), 1u) << way;
    const ReceivedMail& got = mails[0];
    EXPECT_EQ(got.Get("mail_from"), "notify@example.jp");
    // The envelope names the recipients in the order TO, CC, BCC.
    EXPECT_EQ(got.All("rcpt"), (Texts{"to@example.jp", "cc@example.jp", "hidden@example.jp"}));
    EXPECT_EQ(got.Get("subject"), "月次報告");
    EXPECT_EQ(got.Get("body").rfind("本文です, 以上", 0), 0u) << got.Get("body");
    EXPECT_EQ(got.Get("attachment_name"), "添付.txt");
    EXPECT_EQ(got.Get("attachment_data"), "attached");
    EXPECT_EQ(got.Get("auth"), "CRAM-MD5");
    EXPECT_EQ(messages_.All(), (std::vector<veskolm::testing::DeliveredMessage>{
                                   {"Msg1", kSent, "OK"}, {"Msg2", kSent, "OK"}}));
    // Counts the mails already checked, so that Received() in the next round gives only the mail
    // of that round.
    mailsBefore_ += mails.size();
  }
  // The mailer program's result file lay in the caller's work folder, named without blanks.
  EXPECT_TRUE(fs::is_directory(dir_.File("temp_smtp_VeskolmSchedule")));
  EXPECT_FALSE(Raised());
}

TEST_F(AppMailKeywordsTest, EmptyCopiesAndNoAttachmentsAndTheListCountAsARecipient) {
  // A list made by SPLIT hands over its "Count" as well: the recipients are every entry.
  EXPECT_EQ(Evaluate("{%SPLIT(a@example.jp;b@example.jp,;,TO)}{%SEND_MAIL(TO,f@example.jp,,,件名,)}"),
            "True");
  const auto mails = Received();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].All("rcpt"), (Texts{"2", "a@example.jp", "b@example.jp"}));
  EXPECT_FALSE(mails[0].Has("attachment_name"));
  EXPECT_FALSE(mails[0].Has("cc"));
  EXPECT_EQ(mails[0].Get("auth"), "");
}

TEST_F(AppMailKeywordsTest, BothWaysTakeTheConnectionSecurity) {
  if (!tlsWhyNot_.empty()) GTEST_SKIP() << tlsWhyNot_;
  // Names the server's CA file for as long as this object lives, which covers both rounds.
  const ScopedEnv ca("VESKOLM_SMTP_CA_FILE", server_->CaFile());
  // The port and the security choice have to agree: index 2 is STARTTLS, so the port is the
  // server's STARTTLS one.
  Control("txtProcMailSmtpPort").AddData(server_->PortText("starttls"), "Text");
  Control("cboProcMailSecurity").AddData("2", "ListIndex");
  Control("chkProcMailAuthFlag").AddData("1", "Value");
  for (const char* way : {"1", "0"}) {
    Control("chkProcUseBSmtp").AddData(way, "Value");
    EXPECT_EQ(Evaluate("{%SEND_MAIL(TO,f@example.jp,,,件名,本文)}"), "True") << way;
    const auto mails = Received();
    ASSERT_EQ(mails.size(), 1u) << way;
    // The login went over the encrypted connection only.
    EXPECT_EQ(mails[0].Get("tls"), "yes") << way;
    EXPECT_EQ(mails[0].Get("auth"), "CRAM-MD5") << way;
    mailsBefore_ += mails.size();
  }
}

TEST_F(AppMailKeywordsTest, AFailedSendFailsTheKeywordUnlessTheErrorDataCatchesIt) {
  // An entry keyed CATCH_ERR is what makes a list catch errors. N exists but lacks that key, so
  // naming it leaves the failure uncaught.
  context_.UserData->CreateThread("E")->AddData("", "CATCH_ERR");
  context_.UserData->CreateThread("N")->AddData("x", "other");
  for (const char* way : {"1", "0"}) {
    Control("chkProcUseBSmtp").AddData(way, "Value");
    messages_.Clear();
    // The rule B call at the end of a round fails too and may leave this set, so each round starts
    // by clearing it.
    run::ThisRunThread().gErrorRaised = false;
    EXPECT_EQ(Evaluate("{%SEND_MAIL(TO,refused@example.jp,,,件名,本文,,E)}"), "False") << way;
    const TableEntries caught = Table(context_.UserData, "E");
    // CATCH_ERR stays and ERR_MESSAGE follows it. The second round still finds two entries, so the
    // message is replaced, not added.
    ASSERT_EQ(caught.size(), 2u) << way;
    EXPECT_EQ(caught[1].first, "ERR_MESSAGE");
    EXPECT_EQ(caught[1].second.rfind("メール送信時にエラーが発生しました。 ", 0), 0u) << caught[1].second;
    EXPECT_NE(caught[1].second.find("550 5.7.1 Sender refused by policy"), std::string::npos)
        << caught[1].second;
    EXPECT_TRUE(messages_.All().empty()) << way;
    EXPECT_FALSE(Raised());

    const std::string call = "%SEND_MAIL(TO,refused@example.jp,,,件名,本文,,N)";
    EXPECT_EQ(Evaluate("{" + call + "}"), "{" + call + "}");
    // Read before the rule B call below, because MacroErrorDetail accepts exactly one message on
    // "Msg1".
    EXPECT_EQ(MacroErrorDetail().rfind("メール送信時にエラーが発生しました。 ", 0), 0u) << MacroErrorDetail();
    EXPECT_TRUE(MacroErrorDetail().ends_with(" マクロ = {" + call + "}")) << MacroErrorDetail();
    EXPECT_TRUE(Raised());
    run::ThisRunThread().gErrorRaised = false;
    // Under the macro step's rule the failed call gives the empty text.
    EXPECT_EQ(Evaluate("[{" + call + "}]", kRuleB), "[]");
  }
  EXPECT_TRUE(Received().empty());
}

TEST_F(AppMailKeywordsTest, Refusals) {
  struct Case {
    std::function<void()> change;  // made to the setting before the call
    std::string arguments;
    std::string description;
  };
  // The descriptions are compared as beginnings only, so "CreateTempFolder:" matches whatever
  // detail follows it. NONE is a list that does not exist, while EMPTY exists without entries and
  // gets a different message.
  const Case cases[] = {
      {[&] { Control("chkProcMailSw").AddData("0", "Value"); }, "TO,f@example.jp,,,s,b",
       "基本設定の「処理結果のメール通知、又は、SMTPサーバの設定を行う」がチェックされていません。"},
      {[&] { context_.DetailSet->Thread(context_.SetName)->DeleteData("txtProcMailSmtpPort"); },
       "TO,f@example.jp,,,s,b",
       "スレッドに存在しないキーを参照しようとしました。(StructuredDataClass Thread)\r\nKey = "
       "txtProcMailSmtpPort"},
      {[&] { context_.DetailSet->Thread(context_.SetName)->DeleteData("chkProcMailSw"); },
       "TO,f@example.jp,,,s,b",
       "スレッドに存在しないキーを参照しようとしました。(StructuredDataClass Thread)\r\nKey = "
       "chkProcMailSw"},
      {[] {}, "NONE,f@example.jp,,,s,b", "指定されたユーザデータ(NONE)が存在しません。"},
      {[] {}, "TO,f@example.jp,NONE,,s,b", "指定されたユーザデータ(NONE)が存在しません。"},
      {[] {}, "TO,f@example.jp,,,s,b,NONE", "指定されたユーザデータ(NONE)が存在しません。"},
      {[] {}, "TO,f@example.jp,,,s,b,,NONE", "指定されたユーザデータ(NONE)が存在しません。"},
      {[] {}, "EMPTY,f@example.jp,,,s,b", "宛先が一つも指定されていません。"},
      // The work folder of the mailer program cannot be made below a file.
      {[&] {
         Control("chkProcUseBSmtp").AddData("0", "Value");
         run::ThisRunThread().gMyAppDataPath = dir_.Write("file", "");
       },
       "TO,f@example.jp,,,s,b", "CreateTempFolder:"},
  };
  for (const Case& c : cases) {
    // Run again for each case, so that a deleted control or a changed data path does not carry
    // over into the next one.
    SetUp();
    List("EMPTY", {});
    c.change();
    messages_.Clear();
    const std::string call = "%SEND_MAIL(" + c.arguments + ")";
    EXPECT_EQ(Evaluate("{" + call + "}"), "{" + call + "}");
    EXPECT_EQ(MacroErrorDetail().rfind(c.description, 0), 0u) << MacroErrorDetail();
    EXPECT_TRUE(MacroErrorDetail().ends_with(" マクロ = {" + call + "}")) << MacroErrorDetail();
  }
  EXPECT_TRUE(Received().empty());
}

TEST_F(AppMailKeywordsTest, SettingsTheWayInProcessDoesNotReadMayBeMissing) {
  const auto setting = context_.DetailSet->Thread(context_.SetName);
  // Without this switch the mail is still sent, in this process. The security choice may be
  // missing as well, and the three login settings are not needed because the login flag is "0".
  setting->DeleteData("chkProcUseBSmtp");
  setting->DeleteData("cboProcMailSecurity");
  setting->DeleteData("txtProcMailUser");
  setting->DeleteData("txtProcMailPassword");
  setting->DeleteData("cboProcMailAuthType");
  EXPECT_EQ(Evaluate("{%SEND_MAIL(TO,f@example.jp,,,件名,本文)}"), "True");
  EXPECT_EQ(Received().size(), 1u);
}

}  // namespace
}  // namespace veskolm::appmacro
