// テスト送信 of the setting page's mail tab, to the real SMTP test server on 127.0.0.1: the tab
// sent as typed (unsaved) on both ways out, plain and STARTTLS, the logins, the recipients as
// split, the boxes of success and failure, the mailer program's work folder, and the button
// that cannot start a second mail while the first goes out.
#include <QApplication>
#include <QPushButton>
#include <functional>
#include <iostream>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "EditorTestSupport.h"
#include "common/mail/MailerProgram.h"
#include "tests/common/mail/SmtpServerFixture.h"

namespace veskolm::gui::editor::testing {
namespace {

using veskolm::testing::ReceivedMail;
using veskolm::testing::ScopedEnv;
using veskolm::testing::SmtpTestServer;

const char kSent[] = "テスト通知メールを送信しました。";
const char kFailed[] = "テスト通知メール送信時にエラーが発生しました。\r\n ";

// The two ways out: the mail library (chkProcUseBSmtp ticked) and the mailer program.
struct Way {
  bool library;
  const char* name;
};
constexpr Way kWays[] = {{true, "library"}, {false, "mailer"}};

class TestMailTest : public EditorTest, protected veskolm::testing::SharedSmtpServer {
 protected:
  static void SetUpTestSuite() { StartServer(); }
  static void TearDownTestSuite() { StopServer(); }

  void SetUp() override {
    ASSERT_TRUE(server_) << plainWhyNot_;
    BeginTest();
    OpenWithTheMailTab();
  }
  void TearDown() override { common::ThisThread().sleeper = nullptr; }

  // A window over one setting, its mail tab filled for the server's plain port, no login.
  void OpenWithTheMailTab() {
    SettingsTrees trees;
    trees.Set("設定1", "A");
    WriteSettings(trees);
    Open();
    Tick("chkProcMailSw", true);
    Type("txtProcMailSmtpServer", "127.0.0.1");
    Type("txtProcMailSmtpPort", server_->PortText("plain"));
    Control<QComboBox>("cboProcMailSecurity").setCurrentText("使用しない");
    Tick("chkProcMailAuthFlag", false);
    Type("txtProcMailTo", " a@example.jp , b@example.jp");
    Type("txtProcMailFrom", "veskolm@example.jp");
    Type("txtProcMailSubject", "テスト通知");
    Control<QPlainTextEdit>("txtProcMailBody").setPlainText("一行目\n二行目");
  }

  // The tables' cases arrange the tab with these.
 public:
  void Tick(const char* name, bool on) { Control<QCheckBox>(name).setChecked(on); }
  void Type(const char* name, const std::string& text) {
    Control<QLineEdit>(name).setText(QString::fromStdString(text));
  }
  void Login(const char* type, const std::string& password = SmtpTestServer::kPassword) {
    Tick("chkProcMailAuthFlag", true);
    Type("txtProcMailUser", SmtpTestServer::kUser);
    Type("txtProcMailPassword", password);
    Control<QComboBox>("cboProcMailAuthType").setCurrentText(type);
  }
 protected:
  QPushButton& Button() { return Control<QPushButton>("cmdProcMailSendTest"); }

  // テスト送信 on one way; the mails the server took and the one box shown.
  std::vector<ReceivedMail> SendOn(const Way& way, veskolm::testing::HeadlessUiServices::ShownBox& box) {
    Tick("chkProcUseBSmtp", way.library);
    const std::size_t boxes = ui_.Boxes().size();
    Button().click();
    QApplication::processEvents();
    EXPECT_EQ(ui_.Boxes().size(), boxes + 1) << way.name;
    if (ui_.Boxes().size() > boxes) box = ui_.Boxes().back();
    auto mails = Received();
    mailsBefore_ += mails.size();
    return mails;
  }
  std::string WorkFolder() const {
    return main::ThisProgram().gMyAppDataPath + "/temp_smtp_VeskolmManual";
  }
  static Texts FilesIn(const std::string& folder) {
    Texts names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
  }
};

TEST_F(TestMailTest, BothWaysSendTheTabAsTyped) {
  // Typed and never stored: the password of the page goes out as it stands.
  Login("CRAM-MD5");
  const std::string settings = dir_.Read(UserIni());
  for (const Way& way : kWays) {
    if (!way.library) {
      // A file of an earlier mail in the work folder goes.
      dir_.Write(fs::relative(WorkFolder() + "/old.txt", dir_.Path()).string(), "old");
    }
    veskolm::testing::HeadlessUiServices::ShownBox box;
    const auto mails = SendOn(way, box);
    EXPECT_EQ(box.message, kSent) << way.name;
    EXPECT_EQ(box.caption, "Veskolm") << way.name;
    ASSERT_EQ(mails.size(), 1u) << way.name;
    EXPECT_EQ(mails[0].All("rcpt"), (Texts{"a@example.jp", "b@example.jp"})) << way.name;
    EXPECT_EQ(mails[0].Get("mail_from"), "veskolm@example.jp") << way.name;
    EXPECT_EQ(mails[0].Get("subject"), "テスト通知") << way.name;
    EXPECT_EQ(mails[0].Get("body"), "一行目\r\n二行目") << way.name;
    EXPECT_EQ(mails[0].Get("auth"), "CRAM-MD5") << way.name;
    EXPECT_EQ(mails[0].Get("tls"), "no") << way.name;
    // The mail library needs no work folder; the mailer program's is emptied and kept, without
    // the result file of a mail that went out.
    if (way.library) {
      EXPECT_FALSE(fs::exists(WorkFolder()));
    } else {
      EXPECT_EQ(FilesIn(WorkFolder()), Texts{});
    }
  }
  // Nothing was stored.
  EXPECT_EQ(dir_.Read(UserIni()), settings);
}

TEST_F(TestMailTest, BothWaysTakeTheConnectionAndLoginAsChosen) {
  struct Case {
    const char* what;
    bool startTls;
    std::function<void(TestMailTest&)> arrange;
    const char* auth;  // the mechanism the server saw; empty: no login
  };
  const Case cases[] = {
      // The login goes over the encrypted connection, on the mail library's way too.
      {"STARTTLS with AUTH LOGIN", true, [](TestMailTest& t) { t.Login("LOGIN"); }, "LOGIN"},
      // With authentication off, the typed user and password are left out.
      {"authentication off", false,
       [](TestMailTest& t) {
         t.Login("CRAM-MD5", "wrong password");
         t.Tick("chkProcMailAuthFlag", false);
       },
       ""},
  };
  for (const Case& c : cases) {
    if (c.startTls && !HasTls()) {
      std::cout << "skipped " << c.what << ": " << TlsWhyNot() << "\n";
      continue;
    }
    OpenWithTheMailTab();
    std::optional<ScopedEnv> ca;
    if (c.startTls) {
      ca.emplace("VESKOLM_SMTP_CA_FILE", server_->CaFile());
      Type("txtProcMailSmtpPort", server_->PortText("starttls"));
      Control<QComboBox>("cboProcMailSecurity").setCurrentText("STARTTLS");
    }
    c.arrange(*this);
    for (const Way& way : kWays) {
      veskolm::testing::HeadlessUiServices::ShownBox box;
      const auto mails = SendOn(way, box);
      EXPECT_EQ(box.message, kSent) << c.what << " " << way.name;
      ASSERT_EQ(mails.size(), 1u) << c.what << " " << way.name;
      EXPECT_EQ(mails[0].Get("tls"), c.startTls ? "yes" : "no") << c.what << " " << way.name;
      EXPECT_EQ(mails[0].Get("auth"), c.auth) << c.what << " " << way.name;
    }
  }
}

TEST_F(TestMailTest, FailuresShowTheSendersReason) {
  struct Case {
    const char* what;
    std::function<void(TestMailTest&)> arrange;
    const char* reason;  // what the error box ends with
  };
  const Case cases[] = {
      {"empty To", [](TestMailTest& t) { t.Type("txtProcMailTo", ""); }, "送信先の設定がありません。"},
      {"refused sender", [](TestMailTest& t) { t.Type("txtProcMailFrom", "refused@example.jp"); },
       "Sender refused by policy"},
      {"wrong password", [](TestMailTest& t) { t.Login("LOGIN", "wrong password"); }, ""},
  };
  for (const Case& c : cases) {
    OpenWithTheMailTab();
    c.arrange(*this);
    for (const Way& way : kWays) {
      veskolm::testing::HeadlessUiServices::ShownBox box;
      const auto mails = SendOn(way, box);
      EXPECT_TRUE(mails.empty()) << c.what << " " << way.name;
      EXPECT_EQ(box.message.rfind(kFailed, 0), 0u) << c.what << " " << way.name << ": " << box.message;
      EXPECT_NE(box.message.find(c.reason), std::string::npos) << c.what << " " << way.name << ": " << box.message;
      EXPECT_GT(box.message.size(), std::string(kFailed).size()) << c.what << " " << way.name;
      EXPECT_EQ(box.caption, "エラーメッセージ") << c.what << " " << way.name;
      // The password is never shown.
      EXPECT_EQ(box.message.find("wrong password"), std::string::npos) << c.what << " " << way.name;
    }
  }
}

TEST_F(TestMailTest, ATrailingCommaAddsAnEmptyRecipient) {
  Type("txtProcMailTo", "a@example.jp, b@example.jp,");
  for (const Way& way : kWays) {
    veskolm::testing::HeadlessUiServices::ShownBox box;
    const auto mails = SendOn(way, box);
    // The piece after the comma goes out as the empty address, as the notification mail sends it;
    // the test server takes it.
    EXPECT_EQ(box.message, kSent) << way.name;
    ASSERT_EQ(mails.size(), 1u) << way.name;
    EXPECT_EQ(mails[0].All("rcpt"), (Texts{"a@example.jp", "b@example.jp", "<>"})) << way.name;
  }
}

TEST_F(TestMailTest, AWorkFolderThatCannotBeMadeEndsTheClickWithItsReason) {
  // A file where the work folder should be.
  dir_.Write(fs::relative(WorkFolder(), dir_.Path()).string(), "not a folder");
  veskolm::testing::HeadlessUiServices::ShownBox box;
  const auto mails = SendOn(kWays[1], box);
  EXPECT_TRUE(mails.empty());
  EXPECT_EQ(box.caption, "エラーメッセージ");
  EXPECT_EQ(box.message.rfind(kFailed, 0), std::string::npos) << box.message;
  EXPECT_FALSE(box.message.empty());
  EXPECT_TRUE(Button().isEnabled());
}

// Mended: while the mailer program runs the window handles its events, and a second click
// emptied the work folder under the first mail.
TEST_F(TestMailTest, TheButtonWaitsForTheMailThatGoesOut) {
  bool disabledWhileSending = false;
  QPushButton& button = Button();
  common::ThisThread().sleeper = [&](std::chrono::milliseconds) {
    disabledWhileSending = disabledWhileSending || !button.isEnabled();
    button.click();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  };
  veskolm::testing::HeadlessUiServices::ShownBox box;
  const auto mails = SendOn(kWays[1], box);
  EXPECT_TRUE(disabledWhileSending);
  EXPECT_EQ(box.message, kSent);
  EXPECT_EQ(mails.size(), 1u);
  EXPECT_TRUE(button.isEnabled());
}

// What the mailer program is handed, seen by a stand-in that records its arguments and its
// standard input: the password never on its command line, no security switch for "使用しない",
// the recipients as split, and the result file "result_" + process id + ".txt" in the work folder.
TEST_F(TestMailTest, TheMailerProgramIsHandedTheTabWithThePasswordOnItsInput) {
  veskolm::testing::TempDir seen;
  const std::string mailer = seen.Write("mailer.sh",
                                        "#!/bin/sh\n"
                                        "printf '%s\\0' \"$@\" > '" + seen.File("args") + "'\n"
                                        "cat > '" + seen.File("stdin") + "'\n"
                                        "exit 0\n");
  ::chmod(mailer.c_str(), 0700);
  common::SetMailerProgramPathForThread(mailer);
  Login("LOGIN");
  Type("txtProcMailTo", "a@example.jp ,, b@example.jp");
  veskolm::testing::HeadlessUiServices::ShownBox box;
  SendOn(kWays[1], box);
  common::SetMailerProgramPathForThread("");

  EXPECT_EQ(box.message, kSent);
  EXPECT_EQ(seen.Read(seen.File("stdin")), SmtpTestServer::kPassword);
  Texts arguments;
  const std::string bytes = seen.Read(seen.File("args"));
  for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
    arguments.push_back(bytes.substr(start, end - start));
  }
  const std::string result =
      WorkFolder() + "/result_" + std::to_string(::getpid()) + ".txt";
  EXPECT_EQ(arguments, (Texts{"-server", "127.0.0.1", "-port", server_->PortText("plain"), "-user",
                              SmtpTestServer::kUser, "-auth", "LOGIN", "-from", "<veskolm@example.jp>",
                              "-to", "<a@example.jp>", "<>", "<b@example.jp>", "-subject", "テスト通知",
                              "-body", "一行目\\n二行目", "-z", result}));
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
