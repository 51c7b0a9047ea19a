// Sending through the mailer program: its command line, the password on its standard input,
// exit codes and result files (with stand-in mailers written by the tests), and the real mailer
// program from the program folder against the real SMTP test server.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "common/base/SystemError.h"
#include "common/mail/MailerProgram.h"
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

// Stand-in mailers: each records its arguments after its own name (NUL-separated), its standard
// input when it was given "-user", and the mode of its result file, then writes the result file and
// exits.
class MailerContractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A wait through this thread's sleeper lasts 2 ms, whatever length was asked for. It is still
    // a real sleep, because the mailer is a separate process that needs time to run.
    ThisThread().sleeper = [](std::chrono::milliseconds) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
  }
  void TearDown() override {
    // The program path and the seams belong to the thread, not to the fixture. Left in place, they
    // would reach later tests on the same thread, among them those that need the real mailer.
    SetMailerProgramPathForThread("");
    ThisThread() = ThreadSeams{};
  }

  // A mailer that writes `resultBytes` into its result file and exits with `exitCode`.
  void UseMailer(const std::string& resultBytes, int exitCode, bool removeResult = false) {
    std::string printable;
    // Each byte becomes a three-digit octal escape, "N" for instance \116, so quotes, percent
    // signs, line breaks and ANSI bytes pass through the shell quoting and the printf format
    // unchanged. The loop variable must be unsigned: a negative value would print as eleven digits
    // and be cut off by the buffer.
    for (unsigned char c : resultBytes) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      printable += octal;
    }
    // The script learns the result path by remembering the previous argument until it meets the
    // one after "-z". It reads the mode before writing, so the result file must already exist when
    // the mailer starts. Standard input is read only after "-user", and then up to its end.
    const std::string script =
        "#!/bin/sh\n"
        "dir=\"" +
        dir.Str() +
        "\"\n"
        "printf '%s\\0' \"$@\" > \"$dir/args\"\n"
        "result=; user=; previous=\n"
        "for a in \"$@\"; do\n"
        "  [ \"$previous\" = -z ] && result=$a\n"
        "  [ \"$a\" = -user ] && user=1\n"
        "  previous=$a\n"
        "done\n"
        "[ -n \"$user\" ] && cat > \"$dir/stdin\"\n"
        "stat -c %a \"$result\" > \"$dir/mode\"\n"
        "printf '" +
        printable + "' > \"$result\"\n" + (removeResult ? "rm -f \"$result\"\n" : "") + "exit " +
        std::to_string(exitCode) + "\n";
    const std::string path = dir.Write("mailer.sh", script);
    // The script is started as a program, so it needs the execute bit.
    chmod(path.c_str(), 0700);
    SetMailerProgramPathForThread(path);
  }

  // Splits the record of the latest run. Each argument ends with a NUL, the last one too, so
  // nothing is left over after the loop, and an empty argument such as the value of "-subject" is
  // kept as an empty string.
  std::vector<std::string> Arguments() const {
    const std::string bytes = TempDir::Read(dir.File("args"));
    std::vector<std::string> arguments;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
      arguments.push_back(bytes.substr(start, end - start));
    }
    return arguments;
  }

  // The value that follows a switch in the recorded arguments.
  std::string ValueOf(const std::string& name) const {
    const auto arguments = Arguments();
    // The bound i + 1 also holds for an empty list, where size() - 1 would wrap around. The first
    // match wins, and a missing switch gives an empty string.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
      if (arguments[i] == name) return arguments[i + 1];
    }
    return {};
  }

  // Lets an expected command line be written as one group per switch and compared as the flat list
  // the mailer received.
  static std::vector<std::string> Joined(const std::vector<std::vector<std::string>>& groups) {
    std::vector<std::string> all;
    for (const auto& group : groups) all.insert(all.end(), group.begin(), group.end());
    return all;
  }

  // Holds the script and what it records, so it is never empty once a mailer is in use.
  TempDir dir;
  // Holds the result files only. Being separate from the script's folder, it can be checked for
  // emptiness to show that a call left nothing behind.
  TempDir work;
};

TEST_F(MailerContractTest, SwitchesFollowTheContractAndThePasswordGoesToStandardInput) {
  UseMailer("", 0);
  SmtpClass mail;
  mail.SetServer("smtp.example.jp");
  mail.SetPort("587");
  mail.SetSecure("STARTTLS");
  mail.SetUserName("user");
  mail.SetPassword(SmtpTestServer::kPassword);
  mail.SetAuthType("CRAM-MD5");
  mail.SetMailFrom("from@example.jp");
  mail.MailTo().push_back("a@example.jp");
  mail.MailTo().push_back("B <b@example.jp>");
  mail.MailCc().push_back("c@example.jp");
  mail.MailBcc().push_back("d@example.jp");
  mail.SetSubject("line1\r\nline2");
  // Covers every rule of the body escape: the backslash is doubled, CR LF becomes \n, the quotes
  // get a backslash and the lone LF stays.
  mail.SetBody("x\\y\r\n\"q\"\nlone");
  mail.File().push_back("/tmp/f 1.pdf");
  mail.File().push_back("/tmp/f2.pdf");
  const std::string resultFile = work.File("result_123.txt");
  mail.SetResultFilePath(resultFile);

  ASSERT_TRUE(mail.Send2()) << mail.ErrMsg();
  // One line per switch, in the contract's order.
  const std::vector<std::vector<std::string>> expected = {
      {"-server", "smtp.example.jp"},
      {"-port", "587"},
      {"-secure", "STARTTLS"},
      {"-user", "user"},
      {"-auth", "CRAM-MD5"},
      {"-from", "<from@example.jp>"},
      {"-to", "<a@example.jp>", "B <b@example.jp>"},
      {"-cc", "<c@example.jp>"},
      {"-bcc", "<d@example.jp>"},
      {"-subject", "line1line2"},
      {"-body", "x\\\\y\\n\\\"q\\\"\nlone"},
      {"-file", "/tmp/f 1.pdf", "/tmp/f2.pdf"},
      {"-z", resultFile}};
  EXPECT_EQ(Arguments(), Joined(expected));
  // The match is exact, so no line break follows the password. The script's cat ends only at the
  // end of input, so Send2 must also close the pipe or the mailer would never exit.
  EXPECT_EQ(TempDir::Read(dir.File("stdin")), SmtpTestServer::kPassword);
  // Recorded before the script wrote anything: the file is already there, open to its owner only,
  // when the mailer starts. The line break comes from stat.
  EXPECT_EQ(TempDir::Read(dir.File("mode")), "600\n");
  // The result file is the call's own and goes with it.
  EXPECT_FALSE(std::filesystem::exists(resultFile));

  SmtpClass plain;
  plain.SetServer("smtp.example.jp");
  plain.SetMailFrom("");
  plain.MailTo().push_back("a@example.jp");
  plain.SetResultFilePath(resultFile);
  ASSERT_TRUE(plain.Send2()) << plain.ErrMsg();
  // Switches for parts that were not set are left out, but the sender, subject and body are sent
  // even when empty, and the port falls back to 25. The result path is the same as before without
  // a number, because the first call removed its file.
  EXPECT_EQ(Arguments(), Joined({{"-server", "smtp.example.jp"},
                                 {"-port", "25"},
                                 {"-from", "<>"},
                                 {"-to", "<a@example.jp>"},
                                 {"-subject", ""},
                                 {"-body", ""},
                                 {"-z", resultFile}}));
}

TEST_F(MailerContractTest, TheExitCodeDecidesAndTheResultFileExplains) {
  struct Case {
    std::string result;
    int exitCode;
    bool sent;
    std::string errMsg;
  };
  // The first line of the result is skipped and the others are joined without a separator, so
  // "line two" and "line three" become one text. The file is read in the ANSI code page. With
  // nothing after the first line, the message names the exit code instead. Exit code 0 means sent,
  // even if the file says NG.
  const Case cases[] = {
      {"NG\r\nline two\r\nline three\r\n", 1, false, "line twoline three"},
      {"NG\r\n" + ToAnsi("送信できませんでした") + "\r\n", 2, false, "送信できませんでした"},
      {"NG\r\n", 1, false, "メール送信プログラムがエラーで終了しました。(終了コード 1)"},
      {"", 3, false, "メール送信プログラムがエラーで終了しました。(終了コード 3)"},
      {"NG\r\nignored\r\n", 0, true, ""},
  };
  for (const auto& c : cases) {
    UseMailer(c.result, c.exitCode);
    SmtpClass mail;
    mail.SetServer("smtp.example.jp");
    mail.MailTo().push_back("a@example.jp");
    // A leftover message must not survive the call; the last row expects an empty one after
    // success.
    mail.SetErrMsg("from before");
    mail.SetResultFilePath(work.File("result.txt"));
    EXPECT_EQ(mail.Send2(), c.sent) << c.result;
    EXPECT_EQ(mail.ErrMsg(), c.errMsg);
    EXPECT_TRUE(std::filesystem::is_empty(work.Path())) << c.result;
  }
}

TEST_F(MailerContractTest, EachCallHasAResultFileOfItsOwn) {
  UseMailer("", 0);
  // The wanted name is already in use, so the call must pick the next free one, result_1_0001.txt,
  // and leave the existing file untouched.
  const std::string taken = work.Write("result_1.txt", "keep");
  SmtpClass mail;
  mail.SetServer("smtp.example.jp");
  mail.MailTo().push_back("a@example.jp");
  mail.SetResultFilePath(taken);
  ASSERT_TRUE(mail.Send2()) << mail.ErrMsg();
  EXPECT_EQ(ValueOf("-z"), work.File("result_1_0001.txt"));
  EXPECT_EQ(TempDir::Read(taken), "keep");

  // Without a name the file goes to the temporary folder, never the current folder.
  mail.SetResultFilePath("");
  ASSERT_TRUE(mail.Send2()) << mail.ErrMsg();
  const std::filesystem::path chosen = ValueOf("-z");
  EXPECT_EQ(chosen.parent_path(), std::filesystem::temp_directory_path());
  EXPECT_FALSE(std::filesystem::exists(chosen));
}

TEST_F(MailerContractTest, WhatStopsTheMailerFromRunning) {
  UseMailer("", 0);
  SmtpClass noTo;
  // Cc and Bcc recipients do not make up for a missing To. No "args" file in the script's folder
  // shows that the mailer was never started.
  noTo.MailCc().push_back("c@example.jp");
  noTo.MailBcc().push_back("d@example.jp");
  EXPECT_FALSE(noTo.Send2());
  EXPECT_EQ(noTo.ErrMsg(), "送信先の設定がありません。");
  EXPECT_FALSE(std::filesystem::exists(dir.File("args")));

  const std::string missing = dir.File("no-mailer");
  SetMailerProgramPathForThread(missing);
  SmtpClass mail;
  mail.MailTo().push_back("a@example.jp");
  mail.SetResultFilePath(work.File("result.txt"));
  EXPECT_FALSE(mail.Send2());
  // A mailer that cannot be started is a failed send with the system's own message for the path,
  // not a raised error. The result file is cleared away here too.
  EXPECT_EQ(mail.ErrMsg(), SystemErrorMessage(SystemErrorCode(ENOENT, missing)));
  EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
}

TEST_F(MailerContractTest, AValueAMailerCouldNotTakeStopsTheMailBeforeItStarts) {
  UseMailer("", 0);
  struct Case {
    std::string part;
    std::function<void(SmtpClass&)> spoil;
  };
  // Each row spoils one part of a mail that is otherwise complete, and the switch name is what the
  // message must quote. A quoted display name is a valid address, yet it is refused here because
  // the quotes would be part of the argument.
  const Case cases[] = {
      {"-server", [](SmtpClass& m) { m.SetServer("smtp\"example.jp"); }},
      {"-port", [](SmtpClass& m) { m.SetPort("25\\"); }},
      {"-user", [](SmtpClass& m) { m.SetUserName("domain\\"); }},
      {"-from", [](SmtpClass& m) { m.SetMailFrom("\"Sender\" <s@example.jp>"); }},
      {"-cc", [](SmtpClass& m) { m.MailCc().push_back("\"C\" <c@example.jp>"); }},
      {"-subject", [](SmtpClass& m) { m.SetSubject("請求書 \"至急\""); }},
      {"-file", [](SmtpClass& m) { m.File().push_back("/tmp/folder\\"); }},
      {"-z", [this](SmtpClass& m) { m.SetResultFilePath(work.File("result\".txt")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    SmtpClass mail;
    mail.SetServer("smtp.example.jp");
    mail.SetMailFrom("s@example.jp");
    mail.MailTo().push_back("a@example.jp");
    mail.SetResultFilePath(work.File("result.txt"));
    // Must come after the good values, since most rows replace one of them; the Cc and file rows
    // add to a list instead.
    c.spoil(mail);
    EXPECT_FALSE(mail.Send2());
    EXPECT_EQ(mail.ErrMsg(), "メール送信プログラムに渡す" + c.part +
                                 "の値にダブルクォーテーション(\")が含まれるか、値が\\で終わって"
                                 "いるため送信できません。");
    // The rows share one folder, so a mailer started by any row would leave its record and fail
    // the later rows as well.
    EXPECT_FALSE(std::filesystem::exists(dir.File("args")));
    EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
  }
  // The body carries both, escaped; the password, on standard input, too.
  SmtpClass mail;
  mail.SetUserName("user");
  mail.SetPassword("p\"w\\");
  mail.SetServer("smtp.example.jp");
  mail.SetMailFrom("s@example.jp");
  mail.MailTo().push_back("a@example.jp");
  // The body holds quotes and a backslash before the closing one. Escaped, it reads \"C:\\\" on
  // the command line.
  mail.SetBody("\"C:\\\"");
  mail.SetResultFilePath(work.File("result.txt"));
  EXPECT_TRUE(mail.Send2()) << mail.ErrMsg();
}

TEST_F(MailerContractTest, AResultFileThatIsGoneRaises6500) {
  UseMailer("NG\r\nx\r\n", 1, true);
  SmtpClass mail;
  mail.MailTo().push_back("a@example.jp");
  mail.SetResultFilePath(work.File("result.txt"));
  try {
    mail.Send2();
    // Reached only when Send2 returns without raising, so a plain false does not pass.
    FAIL() << "no error raised";
  } catch (const RaisedError& error) {
    EXPECT_EQ(error.Number(), kErrFileOpen);
    EXPECT_EQ(error.Description(), "SmtpClass.Send2:結果ファイルがオープンできません。");
  }
}

// The real mailer program, installed beside the test programs.
using SmtpClassSend2Test = SmtpServerTest;

TEST_F(SmtpClassSend2Test, TheMailerProgramDeliversTheMailAsGiven) {
  TempDir files;
  const std::string attachment = files.Write("添付.txt", "attached\r\n");
  TempDir work;
  SmtpClass mail = NewMail();
  mail.SetUserName(SmtpTestServer::kUser);
  mail.SetPassword(SmtpTestServer::kPassword);
  mail.SetAuthType("CRAM-MD5");
  mail.MailTo().push_back("to@example.jp");
  mail.MailCc().push_back("cc@example.jp");
  mail.MailBcc().push_back("bcc@example.jp");
  // The line break is dropped on the way, and the "-z" inside the text must not be taken for a
  // switch.
  mail.SetSubject("処理結果\r\n通知 -z");
  // Mixes a lone backslash, quotes, a literal \n and a lone LF. The received body is compared with
  // the original, so both the escape and its reversal in the real program are covered.
  mail.SetBody("1行目 \\ \"引用\"\r\n2行目\\n そのまま\nlone LF\r\n");
  mail.File().push_back(attachment);
  mail.SetResultFilePath(work.File("result_1.txt"));

  ASSERT_TRUE(mail.Send2()) << mail.ErrMsg();
  const auto mails = Received();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].Get("auth"), "CRAM-MD5");
  // The Bcc address has to be among the envelope recipients, which follow the order To, Cc, Bcc.
  EXPECT_EQ(mails[0].All("rcpt"),
            (std::vector<std::string>{"to@example.jp", "cc@example.jp", "bcc@example.jp"}));
  EXPECT_EQ(mails[0].Get("subject"), "処理結果通知 -z");
  EXPECT_EQ(mails[0].Get("body"), mail.Body());
  EXPECT_EQ(mails[0].Get("attachment_name"), "添付.txt");
  EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
}

TEST_F(SmtpClassSend2Test, TheServersRefusalComesBackThroughTheResultFile) {
  TempDir work;
  SmtpClass refused = NewMail();
  refused.MailTo().push_back("nobody@example.jp");
  refused.SetResultFilePath(work.File("result_1.txt"));
  EXPECT_FALSE(refused.Send2());
  // Only the server's reply is looked for, so other text around it in the message does no harm.
  EXPECT_NE(refused.ErrMsg().find("550 5.1.1 No such user here"), std::string::npos)
      << refused.ErrMsg();

  SmtpClass wrong = NewMail();
  wrong.MailTo().push_back("to@example.jp");
  wrong.SetUserName(SmtpTestServer::kUser);
  wrong.SetPassword("wrong");
  wrong.SetAuthType("LOGIN");
  wrong.SetResultFilePath(work.File("result_1.txt"));
  EXPECT_FALSE(wrong.Send2());
  // 535 is the SMTP reply for rejected credentials. The wrong password therefore got as far as the
  // server, through the mailer's standard input.
  EXPECT_NE(wrong.ErrMsg().find("535"), std::string::npos) << wrong.ErrMsg();
  EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
  EXPECT_TRUE(Received().empty());
}

TEST_F(SmtpClassSend2Test, TheMailerProgramChecksTheCertificateToo) {
  if (!HasTls()) GTEST_SKIP() << TlsWhyNot();
  TempDir work;
  SmtpClass mail = NewMail();
  mail.SetServer("localhost");
  mail.SetPort(Server().PortText("starttls"));
  mail.SetSecure("STARTTLS");
  mail.MailTo().push_back("to@example.jp");
  mail.SetResultFilePath(work.File("result_1.txt"));
  {
    // The mailer runs as its own process and inherits the environment, so this variable is how the
    // test authority reaches it. The block ends this setting before the next one is made.
    ScopedEnv noAuthority(kSmtpCaFileVariable, "");
    EXPECT_FALSE(mail.Send2());
    EXPECT_FALSE(mail.ErrMsg().empty());
  }
  ScopedEnv authority(kSmtpCaFileVariable, Server().CaFile());
  ASSERT_TRUE(mail.Send2()) << mail.ErrMsg();
  // One mail after two calls shows that the attempt with the unaccepted certificate delivered
  // nothing. The count is asserted first because the next line reads element 0.
  ASSERT_EQ(Received().size(), 1u);
  EXPECT_EQ(Received()[0].Get("tls"), "yes");
}

}  // namespace
}  // namespace veskolm::common
