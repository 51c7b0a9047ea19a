// The command step, run by the engine with real programs (/bin/sh, /bin/true and small scripts):
// the command line as a macro text made one line, the program found without a PATH search, the
// exit code kept as user data, and cancelling the wait.
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "EngineTestSupport.h"

#include "run/RunThreadState.h"

namespace veskolm::engine::testing {
namespace {

const std::string kStep = "\\S\\P\\";

bool WaitUntil(const std::function<bool()>& condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// One setting "S" with the command step "P" and, after it, a step that looks at the user data
// the command step left.
class CommandStepTest : public EngineTest {
 protected:
  CommandStepTest() {
    trees_.Set("S", "s").Step("S", "P", "6").Step("S", "Look", "10");
    trees_.Check(kStep, "chkCommandHide", "0");
  }

  void Command(const std::string& text) { trees_.Text(kStep, "txtCommandName", text); }
  // An executable script in the test's folder.
  std::string Script(const std::string& name, const std::string& body) {
    const std::string path = dir_.Write(name, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
    return path;
  }
  void Run(const std::string& file = "a.txt") {
    AddFile(file);
    Enter(trees_, {"S"});
    engine_->ExecProc();
  }
  // Forgets what the last run left, for another run of the same engine.
  void Again() {
    recorder_->messages.clear();
    look_.calls.clear();
    engine_->FileList()->Clear();
  }
  // "ReturnCode" of "CommandExec" as the next step found it; none when it was not written.
  std::optional<std::string> ReturnCode() const {
    EXPECT_EQ(look_.calls.size(), 1u);
    if (look_.calls.empty()) return std::nullopt;
    const auto& userData = look_.calls[0].userData;
    if (!userData->Exists("CommandExec")) return std::nullopt;
    const auto thread = userData->Thread("CommandExec");
    if (!thread->Exists("ReturnCode")) return std::nullopt;
    return thread->DataValue("ReturnCode");
  }
  std::vector<std::string> EndMessages() const {
    return recorder_->TextsStartingWith("Msg1", "コマンド実行終了 (");
  }

  SettingsTrees trees_;
  FakeStepKind look_{"10"};
};

TEST_F(CommandStepTest, TheExitCodeIsKeptAndTheEndMessageNamesTheCommandLine) {
  const struct {
    std::string text;
    std::string line;  // the command line as run
    std::string code;
  } cases[] = {
      {"/bin/true", "/bin/true", "0"},
      {"/bin/sh -c \"exit 3\"", "/bin/sh -c \"exit 3\"", "3"},
      // Line breaks and TABs go without a trace: nothing is put in their place.
      {"/bin/s\r\nh -c\r\n \"ex\tit 4\"\n", "/bin/sh -c \"exit 4\"", "4"},
      // The command line is a macro text.
      {"/bin/sh -c \"exit {%FILE_NO()}2\"", "/bin/sh -c \"exit 12\"", "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Command(c.text);
    Again();
    Run();
    EXPECT_EQ(ReturnCode(), c.code);
    EXPECT_EQ(EndMessages(),
              std::vector<std::string>{"コマンド実行終了 (\\S\\P\\ ) コマンド = " + c.line});
    // Only "Msg1": the end of a command is no step result for the notification mail.
    EXPECT_TRUE(recorder_->Texts("Msg2").empty());
  }
}

TEST_F(CommandStepTest, TheProgramGetsTheItemsOfTheLineWithoutAShellInBetween) {
  const std::string out = dir_.File("args");
  Command(Script("args.sh", "printf '[%s]' \"$@\" > " + out + "\n") +
          " {%FILE_NAME()} \"a b\" $HOME;x |y");
  Run("in.txt");
  EXPECT_EQ(TempDir::Read(out), "[in.txt][a b][$HOME;x][|y]");
  EXPECT_EQ(ReturnCode(), "0");
}

// File names and page data come from strangers: whatever they hold, each keyword's answer is
// part of the one argument it was written in, as it is.
TEST_F(CommandStepTest, DataNeverAddsSplitsOrMergesArguments) {
  const std::string out = dir_.File("args");
  const std::string args = Script("args.sh", "printf '[%s]' \"$@\" > " + out + "\n");
  // A step before the command leaves recognised text as user data, line break included.
  FakeStepKind reader("8", [](FakeStep& step) {
    auto data = step.UserData()->CreateThread("QR");
    data->AddData("a\nb", "text");
    data->AddData("", "none");
  });
  trees_.proc->Thread("S")->DeleteData("P");
  trees_.proc->Thread("S")->DeleteData("Look");
  trees_.Step("S", "Read", "8");
  trees_.proc->Thread("S")->CreateThread("P");
  trees_.proc->Thread("S")->CreateThread("Look");
  const struct {
    std::string file;
    std::string command;  // after the program
    std::string received;
    std::string shown;  // the command line of the end message, after the program
  } cases[] = {
      {"q\" --evil \"x.xdw", "\"{%FILE_NAME()}\"", "[q\" --evil \"x.xdw]",
       "\"q\" --evil \"x.xdw\""},
      {"q\" --evil \"x.xdw", "{%FILE_NAME()}", "[q\" --evil \"x.xdw]", "\"q\" --evil \"x.xdw\""},
      {"a b.xdw", "-f{%FILE_NAME()} c", "[-fa b.xdw][c]", "\"-fa b.xdw\" c"},
      // A line break stays where the data put it; nothing joins two names into a third.
      {"a.xdw", "{%GET_USER_DATA(QR,text)} {%FILE_NAME()}", "[a\nb][a.xdw]", "a\nb a.xdw"},
      // An answer that is empty is no argument unless it was written in quotation marks.
      {"a.xdw", "x {%GET_USER_DATA(QR,none)} \"{%GET_USER_DATA(QR,none)}\" y", "[x][][y]",
       "x \"\" y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    Command(args + " " + c.command);
    Again();
    Run(c.file);
    EXPECT_EQ(TempDir::Read(out), c.received);
    EXPECT_EQ(EndMessages(), std::vector<std::string>{"コマンド実行終了 (\\S\\P\\ ) コマンド = " +
                                                      args + " " + c.shown});
  }
}

TEST_F(CommandStepTest, ALaterCommandReadsTheCodeAndReplacesIt) {
  trees_.Step("S", "P2", "6").Check("\\S\\P2\\", "chkCommandHide", "0");
  trees_.Text("\\S\\P2\\", "txtCommandName",
              "/bin/sh -c \"exit {%GET_USER_DATA(CommandExec,ReturnCode)}7\"");
  trees_.proc->Thread("S")->DeleteData("Look");
  trees_.proc->Thread("S")->CreateThread("Look");
  Command("/bin/sh -c \"exit 3\"");
  Run();
  EXPECT_EQ(ReturnCode(), "37");
  EXPECT_EQ(EndMessages().size(), 2u);
}

TEST_F(CommandStepTest, AProgramThatIsNotThereIsStatusFiveWithItsName) {
  dir_.Write("with blank/tool", "");
  std::filesystem::create_directories(dir_.File("folder"));
  const struct {
    std::string text;
    std::string name;
  } cases[] = {
      // No search along PATH: a bare name counts from the engine's folder.
      {"true", "true"},
      {"\"" + dir_.File("with blank/none") + "\" x", dir_.File("with blank/none")},
      {dir_.File("folder") + " x", dir_.File("folder")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Command(c.text);
    Again();
    Run();
    const std::string error = "実行ファイルが見つかりません。 FileName = " + c.name;
    EXPECT_EQ(recorder_->Texts("Msg1", "ERR"), std::vector<std::string>{error});
    EXPECT_EQ(recorder_->Texts("Msg2", "ERR"), std::vector<std::string>{error});
    EXPECT_EQ(ReturnCode(), std::nullopt);
    EXPECT_TRUE(EndMessages().empty());
  }
}

TEST_F(CommandStepTest, AProgramThatCannotStartIsStatusNineWithCodeZero) {
  const std::string notExecutable = dir_.Write("plain", "#!/bin/sh\nexit 5\n");
  Command(notExecutable);
  Run();
  const auto errors = recorder_->Texts("Msg1", "ERR");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("外部モジュールの実行エラー。 ", 0), 0u) << errors[0];
  EXPECT_EQ(recorder_->Texts("Msg2", "ERR"), errors);
  EXPECT_EQ(ReturnCode(), "0");
  EXPECT_TRUE(EndMessages().empty());
}

TEST_F(CommandStepTest, NothingRunsWhenTheConditionOrAKeywordFails) {
  const std::string mark = dir_.File("ran");
  const std::string touch = Script("touch.sh", "echo x > " + mark + "\n");
  const struct {
    std::string condition;  // empty: no condition
    std::string command;
    std::string message;
  } cases[] = {
      {"no", touch, "条件が合致しないためコマンド実行は行いません。結果 = no"},
      {"", touch + " {%ERROR_RAISE(止める)}",
       "エラーマクロによるエラーが発生しました。 内容 = 止める"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    trees_.Check(kStep, "chkCommandCondition", c.condition.empty() ? "0" : "1");
    trees_.Text(kStep, "txtCommandCondition", c.condition);
    Command(c.command);
    Again();
    Run();
    EXPECT_FALSE(std::filesystem::exists(mark));
    EXPECT_EQ(recorder_->Texts("Msg2").front(), c.message);
    EXPECT_EQ(ReturnCode(), std::nullopt);
    EXPECT_TRUE(EndMessages().empty());
  }
}

TEST_F(CommandStepTest, TheHideSwitchIsReadOnlyOnceTheProgramIsFound) {
  trees_.detail->Thread(kStep)->DeleteData("chkCommandHide");
  Command("no-such-program");
  Run();
  EXPECT_EQ(recorder_->Texts("Msg2", "ERR"),
            std::vector<std::string>{"実行ファイルが見つかりません。 FileName = no-such-program"});

  Again();
  Command("/bin/true");
  Run();
  const auto errors = recorder_->Texts("Msg2", "ERR");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ExecProcSub2 6000 : "), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("chkCommandHide"), std::string::npos) << errors[0];
  EXPECT_EQ(ReturnCode(), std::nullopt);
}

TEST_F(CommandStepTest, CancellingTheRunLeavesTheProgramRunningAndSaysSo) {
  const std::string pidFile = dir_.File("pid");
  const std::string go = dir_.File("go");
  const std::string done = dir_.File("done");
  Command(Script("wait.sh", "echo $$ > " + pidFile + ".tmp; mv " + pidFile + ".tmp " + pidFile +
                                "\nwhile [ ! -e " + go + " ]; do sleep 0.01; done\necho x > " +
                                done + "\nexit 6\n"));
  // The front end's cancel command, once the program runs.
  waits_.onSleep = [&](int) {
    if (std::filesystem::exists(pidFile) && !run::ThisRunThread().gCancelFlag) {
      engine_->SetCancelFlag(true);
    }
  };
  Run();

  const std::string line = dir_.File("wait.sh");
  EXPECT_EQ(recorder_->Texts("Msg1", "WAR"),
            std::vector<std::string>{"コマンド実行の終了を待たずに中止しました。"
                                     "プログラムは実行中のままです。 (\\S\\P\\ ) コマンド = " +
                                     line});
  EXPECT_TRUE(EndMessages().empty());
  EXPECT_TRUE(recorder_->Texts("Msg1", "ERR").empty());
  // The cancelled run went no further, so nothing looked at the user data; the program runs on.
  EXPECT_TRUE(look_.calls.empty());
  const pid_t pid = std::stoi(TempDir::Read(pidFile));
  EXPECT_EQ(kill(pid, 0), 0);
  EXPECT_FALSE(std::filesystem::exists(done));

  dir_.Write("go", "");
  EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(done); }));
  EXPECT_TRUE(WaitUntil([&] { return kill(pid, 0) != 0 && errno == ESRCH; }))
      << "the program left running was not reaped when it ended";
}

TEST_F(CommandStepTest, ACancelBeforeTheStartStartsNothing) {
  const std::string mark = dir_.File("ran");
  // COMMAND in the command text waits for its own program and lets the front end cancel then.
  Command(Script("touch.sh", "echo x > " + mark + "\n") +
          " {%COMMAND(/bin/sh -c \"sleep 0.2\")}");
  common::ThisThread().messagePump = [this] {
    if (!run::ThisRunThread().gCancelFlag) engine_->SetCancelFlag(true);
  };
  Run();
  EXPECT_FALSE(std::filesystem::exists(mark));
  EXPECT_TRUE(EndMessages().empty());
  const auto warnings = recorder_->Texts("Msg1", "WAR");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].starts_with("コマンド実行を開始せずに中止しました。プログラムは実行して"
                                      "いません。 (\\S\\P\\ ) コマンド = " +
                                      dir_.File("touch.sh") + " "))
      << warnings[0];
}

}  // namespace
}  // namespace veskolm::engine::testing
