// VeskolmCmd as its users run it: a settings file in the per-user product folder, real files,
// the program's own texts, the engine's messages on standard output and the exit code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <iconv.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/base/CodePage.h"
#include "support/TempDir.h"
#include "tests/cmd/CmdProcess.h"
#include "tests/cmd/VeskolmCmdRun.h"

namespace veskolm::cmd {
namespace {

namespace fs = std::filesystem;
using testing::CmdResult;
using testing::VeskolmCmdRun;
using veskolm::testing::TempDir;

const std::string kUsage = "書式 : VeskolmCmd -P設定名 ファイル名 [ファイル名]\n";
const std::string kNoName = "実行設定名が指定されていません。Pオプションで指定してください。\n";

TEST_F(VeskolmCmdRun, TheProgramsOwnTexts) {
  WriteSettings();
  struct Case {
    std::vector<std::string> args;
    std::string out;
    int exitCode;
  };
  const std::vector<Case> cases = {
      {{}, kNoName, 1},
      {{"-P"}, kNoName, 1},
      {{"a.txt", "b.txt"}, kNoName, 1},
      {{"-H"}, kUsage, 0},
      {{"/h"}, kUsage, 0},
      {{"--help"}, kUsage, 0},
      {{"-P書類の整理", "-?"}, kUsage, 0},
      {{"-Pない設定", "a.txt"}, "実行設定名がみつかりません。実行設定名:ない設定\n", 1},
      // The display name counts, not the key; letter case and all.
      {{"-PS"}, "実行設定名がみつかりません。実行設定名:S\n", 1},
      // A repeated switch replaces the earlier one.
      {{"-Pない設定", "/P書類の整理"},
       "OK:実行開始(書類の整理=\\S\\)\nOK:実行終了(書類の整理=\\S\\)\n", 0},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const auto& arg : c.args) trace += arg + " ";
    SCOPED_TRACE(trace);
    const CmdResult result = Run(c.args);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.exitCode, c.exitCode);
  }
}

TEST_F(VeskolmCmdRun, RunsTheSettingOverTheFilesAndPrintsEachMessage) {
  WriteSettings();
  const std::string relative = dir_.Write("work/in/a.txt", "a");
  const std::string absolute = dir_.Write("elsewhere/b.txt", "b");
  dir_.Write("work/abc", "too short a name");
  // A path that begins with "/" is a file, not a switch.
  const CmdResult result = Run({"-P書類の整理", "in/a.txt", "abc", absolute});

  const std::string toA = dir_.File("out/a/a.txt");
  const std::string toB = dir_.File("out/b/b.txt");
  EXPECT_EQ(result.out, "OK:実行開始(書類の整理=\\S\\)\n"
                        "OK:処理開始 (\\S\\P\\) FileName = " + relative + "\n"
                        "OK:移動終了 (\\S\\P\\ ) 移動先 = " + toA + "\n"
                        "OK:処理開始 (\\S\\P\\) FileName = " + absolute + "\n"
                        "OK:移動終了 (\\S\\P\\ ) 移動先 = " + toB + "\n"
                        "OK:実行終了(書類の整理=\\S\\)\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(TempDir::Read(toA), "a");
  EXPECT_EQ(TempDir::Read(toB), "b");
  EXPECT_TRUE(fs::exists(dir_.File("work/abc")));
}

// Through a pipe the program's lines are written in blocks; what a started program writes to the
// same output still comes after the lines that were written before it started.
TEST_F(VeskolmCmdRun, AProgramThatAStepStartsWritesAfterTheLinesBeforeIt) {
  StepKind("コマンド", "6");
  StepOption("chkCommandHide", "Value", "0");
  StepOption("txtCommandName", "Text", "/bin/echo 外のプログラム {%FILE_NAME()}");
  WriteSettings();
  const std::string file = dir_.Write("work/a.txt", "a");
  const CmdResult result = Run({"-P書類の整理", "a.txt"});

  EXPECT_EQ(result.out, "OK:実行開始(書類の整理=\\S\\)\n"
                        "OK:処理開始 (\\S\\P\\) FileName = " + file + "\n"
                        "外のプログラム a.txt\n"
                        "OK:コマンド実行終了 (\\S\\P\\ ) コマンド = /bin/echo 外のプログラム a.txt\n"
                        "OK:実行終了(書類の整理=\\S\\)\n");
  EXPECT_EQ(result.exitCode, 0);
}

TEST_F(VeskolmCmdRun, ErrorsOfSingleFilesAreMessagesOfACompletedRun) {
  StepOption("chkMoveFileRename", "Value", "1");
  StepOption("txtMoveFileRename", "Text", "{%REPLACE({%FILE_NAME()},bad.txt,..)}");
  WriteSettings();
  const std::string bad = dir_.Write("work/bad.txt", "x");
  const std::string good = dir_.Write("work/good.txt", "y");
  const CmdResult result = Run({"-P書類の整理", "bad.txt", "good.txt"});

  EXPECT_NE(result.out.find("\nERR:移動先のファイル名に設定にない上位フォルダ(..)の指定が含まれるため"
                            "移動は行いません。 移動先ファイル名 = ..\n"),
            std::string::npos)
      << result.out;
  EXPECT_TRUE(result.out.ends_with("OK:実行終了(書類の整理=\\S\\)\n")) << result.out;
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(fs::exists(bad));
  EXPECT_TRUE(fs::exists(dir_.File("out/good/good.txt")));
}

// Names on the command line may lead anywhere: a named pipe or a link is passed over with a
// warning, and the run files the rest.
TEST_F(VeskolmCmdRun, AnInputThatIsNoRegularFileIsPassedOver) {
  WriteSettings();
  const std::string pipe = dir_.File("work/pipe.txt");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string link = dir_.File("work/link.txt");
  fs::create_symlink(dir_.Write("private.txt", "p"), link);
  const std::string file = dir_.Write("work/a.txt", "a");
  const CmdResult result = Run({"-P書類の整理", "pipe.txt", "link.txt", "a.txt"});
  EXPECT_EQ(result.out,
            "OK:実行開始(書類の整理=\\S\\)\n"
            "WAR:通常のファイルではないため処理しません (名前付きパイプ)。 FileName = " + pipe + "\n"
            "WAR:通常のファイルではないため処理しません (シンボリックリンク)。 FileName = " + link + "\n"
            "OK:処理開始 (\\S\\P\\) FileName = " + file + "\n"
            "OK:移動終了 (\\S\\P\\ ) 移動先 = " + dir_.File("out/a/a.txt") + "\n"
            "OK:実行終了(書類の整理=\\S\\)\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(fs::exists(fs::symlink_status(pipe)));
  EXPECT_TRUE(fs::exists(fs::symlink_status(link)));
}

TEST_F(VeskolmCmdRun, AFailureBeforeTheRunEndsWithExitCode1) {
  const std::string file = dir_.Write("work/a.txt", "x");
  // Without its log switch the setting cannot be run; the file stays where it is.
  detail_->Thread("\\S\\")->DeleteData("chkProcLogSw");
  WriteSettings();
  CmdResult result = Run({"-P書類の整理", "a.txt"});
  EXPECT_TRUE(result.out.starts_with(
      "予期せぬエラーが発生しました。(Veskolm Command ExecuteProc)\n6000:"))
      << result.out;
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(fs::exists(file));

  // A settings file that cannot be read as settings: a malformed line.
  dir_.Write("config/Dravelin/Veskolm/Veskolm.ini",
             "[!LABEL_ProcPropertySet]\r\n\t\tdeeper than any thread\t1\r\n");
  result = Run({"-P書類の整理", "a.txt"});
  EXPECT_TRUE(
      result.out.starts_with("予期せぬエラーが発生しました。(Veskolm Command Main)\n9:"))
      << result.out;
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(fs::exists(file));
}

// What a newcomer meets first: a settings file with Linux line ends reads as the CR LF file it
// stands for; one saved as UTF-8 is named, with the code page it must be in; too many files are
// refused with a message that says so.
TEST_F(VeskolmCmdRun, SettingsFilesAsANewcomerWritesThemAndTooManyFiles) {
  WriteSettings();
  const std::string settings = dir_.File("config/Dravelin/Veskolm/Veskolm.ini");
  std::string text = TempDir::Read(settings);
  for (auto crlf = text.find("\r\n"); crlf != std::string::npos; crlf = text.find("\r\n")) {
    text.erase(crlf, 1);
  }
  dir_.Write("config/Dravelin/Veskolm/Veskolm.ini", text);
  const std::string file = dir_.Write("work/a.txt", "a");
  CmdResult result = Run({"-P書類の整理", "a.txt"});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_TRUE(fs::exists(dir_.File("out/a/a.txt")));

  dir_.Write("config/Dravelin/Veskolm/Veskolm.ini",
             "[!LABEL_ProcSet]\r\n[!Thread]\tS\tS\r\n[!LABEL_ProcPropertySet]\r\n"
             "[!Thread]\t\\S\\\t\\S\\\r\n\tText\t書類の整理\r\n\tImage\t1\r\n");
  result = Run({"-P書類の整理", "a.txt"});
  EXPECT_EQ(result.out,
            "予期せぬエラーが発生しました。(Veskolm Command Main)\n6000:設定ファイルの文字コードが "
            "CP932 ではありません。CP932 で保存してください。(" + settings + ")\n");
  EXPECT_EQ(result.exitCode, 1);

  std::vector<std::string> args = {"-P書類の整理"};
  for (int i = 0; i < 32768; ++i) args.push_back("in/" + std::to_string(i) + ".txt");
  result = Run(args);
  EXPECT_EQ(result.out,
            "ファイルが多すぎます。一度に指定できるファイルは 32767 個までです。"
            "(指定されたファイル: 32768 個)\n");
  EXPECT_EQ(result.exitCode, 1);
}

// As many files as one command line takes: every one is filed and the run ends as completed
// (the step after the last file of a full list used to raise an overflow and exit 1).
TEST_F(VeskolmCmdRun, AFullListOf32767FilesIsFiledAndEndsWithExitCode0) {
  StepOption("txtMoveFolder", "Text", dir_.File("out"));
  WriteSettings();
  std::vector<std::string> args = {"-P書類の整理"};
  for (int i = 1; i <= 32767; ++i) {
    const std::string name = "f" + std::to_string(100000 + i);
    const int fd = ::open(dir_.File("work/" + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    args.push_back(name);
  }
  const CmdResult result = Run(args);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.out.ends_with("OK:移動終了 (\\S\\P\\ ) 移動先 = " + dir_.File("out/f132767") +
                                   "\nOK:実行終了(書類の整理=\\S\\)\n"))
      << result.out.substr(result.out.size() > 400 ? result.out.size() - 400 : 0);
  EXPECT_TRUE(fs::is_empty(dir_.File("work")));
  long moved = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_.File("out"))) ++moved;
  EXPECT_EQ(moved, 32767);
}

// The least a user writes by hand, with Linux line ends and without the node-type codes the
// settings editor adds: the setting is found by its name and runs; a setting listed without its
// node is a broken file, said as such, not a name that is missing.
TEST_F(VeskolmCmdRun, AHandWrittenSettingsFileWithoutNodeTypeCodesRuns) {
  const std::string nodes =
      "[!LABEL_ProcPropertySet]\n"
      "[!Thread]\t\\S\\\t\\S\\\n"
      "\tText\t手書きの設定\n"
      "[!LABEL_DetailSet]\n"
      "[!Thread]\t\\S\\\t\\S\\\n"
      "\t[!Thread]\tchkProcLogSw\tchkProcLogSw\n"
      "\t\tValue\t0\n";
  const std::string file = "config/Dravelin/Veskolm/Veskolm.ini";
  dir_.Write(file, common::ToAnsi("[!LABEL_ProcSet]\n[!Thread]\tS\tS\n" + nodes));
  dir_.Write("work/a.txt", "a");
  CmdResult result = Run({"-P手書きの設定", "a.txt"});
  EXPECT_EQ(result.out, "OK:実行開始(手書きの設定=\\S\\)\nOK:実行終了(手書きの設定=\\S\\)\n");
  EXPECT_EQ(result.exitCode, 0);

  const std::string withoutNode = "[!LABEL_ProcSet]\n[!Thread]\tR\tR\n[!Thread]\tS\tS\n";
  dir_.Write(file, common::ToAnsi(withoutNode + nodes));
  result = Run({"-P手書きの設定", "a.txt"});
  EXPECT_TRUE(
      result.out.starts_with("予期せぬエラーが発生しました。(Veskolm Command Main)\n6000:"))
      << result.out;
  EXPECT_NE(result.out.find("\\R\\"), std::string::npos) << result.out;
  EXPECT_EQ(result.exitCode, 1);
}

TEST_F(VeskolmCmdRun, ASettingsFileThatIsMissingFindsNoSetting) {
  const CmdResult result = Run({"-P書類の整理", "a.txt"});
  EXPECT_EQ(result.out, "実行設定名がみつかりません。実行設定名:書類の整理\n");
  EXPECT_EQ(result.exitCode, 1);
}

TEST_F(VeskolmCmdRun, CtrlCCancelsTheRunBeforeTheNextFile) {
  // The step of the first file takes two seconds: time enough to interrupt it even on a busy
  // machine.
  StepOption("txtMoveFolder", "Text", "{%SLEEP(2000)}" + dir_.File("out"));
  WriteSettings();
  const std::string first = dir_.Write("work/first.txt", "1");
  const std::string second = dir_.Write("work/second.txt", "2");
  bool sent = false;
  const CmdResult result =
      Run({"-P書類の整理", "first.txt", "second.txt"}, {}, [&](const std::string& line, pid_t pid) {
        if (!sent && line.starts_with("OK:処理開始")) {
          sent = true;
          ::kill(pid, SIGINT);
        }
      });

  EXPECT_EQ(result.out, "OK:実行開始(書類の整理=\\S\\)\n"
                        "OK:処理開始 (\\S\\P\\) FileName = " + first + "\n"
                        "OK:移動終了 (\\S\\P\\ ) 移動先 = " + dir_.File("out/first.txt") + "\n"
                        "OK:ユーザによりキャンセルされました。\n"
                        "OK:実行終了(書類の整理=\\S\\)\n");
  EXPECT_EQ(result.exitCode, 130);
  EXPECT_TRUE(fs::exists(second));
}

TEST_F(VeskolmCmdRun, ABrowserFormIsNeverLoadedAndItsShowIsReported) {
  StepOption("txtMoveFolder", "Text",
             "{%LOAD_BROWSER_FORM}{%SHOW_BROWSER_FORM}" + dir_.File("out"));
  WriteSettings();
  const std::string file = dir_.Write("work/a.txt", "a");
  const CmdResult result = Run({"-P書類の整理", "a.txt"});

  EXPECT_EQ(result.out, "OK:実行開始(書類の整理=\\S\\)\n"
                        "OK:処理開始 (\\S\\P\\) FileName = " + file + "\n"
                        "ERR:マクロでエラー発生が発生しました。 "
                        "ブラウザフォームがロードされていません｡ マクロ = {%SHOW_BROWSER_FORM}\n"
                        "OK:実行終了(書類の整理=\\S\\)\n");
  EXPECT_EQ(result.exitCode, 0);
  // The step reported an error in its texts and leaves the file.
  EXPECT_TRUE(fs::exists(file));
}

// Output in the charset of the user's locale: a locale compiled for the test (LOCPATH) whose
// charset is EUC-JP.
TEST_F(VeskolmCmdRun, WritesInTheCharsetOfTheLocale) {
  const std::string locales = dir_.File("locales");
  fs::create_directories(locales);
  const std::string command =
      "localedef -i ja_JP -f EUC-JP " + locales + "/ja_JP.EUC-JP >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef cannot make ja_JP.EUC-JP here";

  const CmdResult result =
      Run({"-P帳票"}, {{"LOCPATH", locales}, {"LC_ALL", "ja_JP.EUC-JP"}});
  const std::string utf8 = "実行設定名がみつかりません。実行設定名:帳票\n";
  std::string expected(utf8.size() * 2, '\0');
  iconv_t toEuc = ::iconv_open("EUC-JP", "UTF-8");
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* out = expected.data();
  std::size_t outLeft = expected.size();
  ASSERT_NE(::iconv(toEuc, &in, &inLeft, &out, &outLeft), static_cast<std::size_t>(-1));
  ::iconv_close(toEuc);
  expected.resize(expected.size() - outLeft);
  EXPECT_EQ(result.out, expected);
}

}  // namespace
}  // namespace veskolm::cmd
