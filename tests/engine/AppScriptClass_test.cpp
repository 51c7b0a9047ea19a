// The script step, run by the engine with /bin/sh: the expanded script in the process's own work
// folder (LF line ends, owner-only), the command and extension taken as written, the missing
// program, failures before anything runs, cancelling, and the work folder gone with the engine.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "EngineTestSupport.h"

#include "run/RunThreadState.h"

namespace veskolm::engine::testing {
namespace {

const std::string kStep = "\\S\\P\\";

class ScriptStepTest : public EngineTest {
 protected:
  ScriptStepTest() {
    engine_->SetCallProgramName("Veskolm Command");
    trees_.Set("S", "s").Step("S", "P", "7");
    Script(kStep, "/bin/sh", "sh", "");
  }

  void Script(const std::string& step, const std::string& command, const std::string& extention,
              const std::string& source) {
    trees_.Text(step, "txtScriptCommand", command)
        .Text(step, "txtScriptExtention", extention)
        .Text(step, "txtScriptSource", source);
  }
  void Run(const std::string& file = "a.txt") {
    AddFile(file);
    Enter(trees_, {"S"});
    engine_->ExecProc();
  }
  std::string WorkFolder() const {
    return dir_.File("user") + "/Dravelin/Veskolm/temp_VeskolmCommand_" +
           std::to_string(::getpid());
  }
  std::string WorkFile(const std::string& extention) const {
    return WorkFolder() + "/TempArrangemetScript." + extention;
  }
  std::vector<std::string> EndMessages() const {
    return recorder_->TextsStartingWith("Msg1", "スクリプト実行終了 (");
  }

  SettingsTrees trees_;
};

TEST_F(ScriptStepTest, TheExpandedScriptRunsFromTheProcesssWorkFolder) {
  const std::string out = dir_.File("out");
  Script(kStep, "/bin/sh -e", "sh",
         "echo \"{%FILE_NAME()}\" > " + out + "\r\necho \"$0\" >> " + out + "\r\nexit 3");
  Run("in.txt");

  const std::string workFile = WorkFile("sh");
  EXPECT_EQ(TempDir::Read(out), "in.txt\n" + workFile + "\n");
  // LF line ends for the interpreter, one added at the end; only the owner may read it.
  EXPECT_EQ(TempDir::Read(workFile), "echo \"in.txt\" > " + out + "\necho \"$0\" >> " + out +
                                         "\nexit 3\n");
  struct stat status {};
  ASSERT_EQ(::stat(workFile.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  // The exit code is no failure and is not kept.
  EXPECT_EQ(EndMessages(), std::vector<std::string>{"スクリプト実行終了 (\\S\\P\\ )"});
  EXPECT_TRUE(recorder_->Texts("Msg2").empty());
}

TEST_F(ScriptStepTest, TheCommandAndTheExtentionAreTakenAsWritten) {
  const std::string out = dir_.File("out");
  Script(kStep, "/bin/sh -c \"echo '{%FILE_NO()}':$1 > " + out + "\" sh", "{%FILE_NO()}",
         "true");
  Run();
  const std::string workFile = WorkFile("{%FILE_NO()}");
  EXPECT_EQ(TempDir::Read(workFile), "true\n");
  EXPECT_EQ(TempDir::Read(out), "{%FILE_NO()}:" + workFile + "\n");
}

TEST_F(ScriptStepTest, ASecondStepRewritesTheWorkFileBeforeItRuns) {
  const std::string out = dir_.File("out");
  trees_.Step("S", "P2", "7");
  Script(kStep, "/bin/sh", "sh", "echo one >> " + out);
  Script("\\S\\P2\\", "/bin/sh", "sh", "echo two >> " + out);
  Run();
  EXPECT_EQ(TempDir::Read(out), "one\ntwo\n");
  EXPECT_EQ(TempDir::Read(WorkFile("sh")), "echo two >> " + out + "\n");
  EXPECT_EQ(EndMessages().size(), 2u);
}

TEST_F(ScriptStepTest, AMissingProgramIsStatusFiveAfterTheWorkFileIsWritten) {
  Script(kStep, "\"" + dir_.File("no such") + "\" -x", "sh", "echo {%FILE_NAME()}");
  Run();
  const std::string error = "実行ファイルが見つかりません。 FileName = " + dir_.File("no such");
  EXPECT_EQ(recorder_->Texts("Msg1", "ERR"), std::vector<std::string>{error});
  EXPECT_EQ(recorder_->Texts("Msg2", "ERR"), std::vector<std::string>{error});
  EXPECT_EQ(TempDir::Read(WorkFile("sh")), "echo a.txt\n");
  EXPECT_TRUE(EndMessages().empty());
}

TEST_F(ScriptStepTest, NothingIsWrittenOrRunWhenTheScriptOrItsSettingsFail) {
  const std::string mark = dir_.File("ran");
  const struct {
    std::string extention;
    std::string source;
    std::string error;  // the start of the one error on "Msg2"
  } cases[] = {
      {"sh", "echo x > " + mark + "{%ERROR_RAISE(止める)}",
       "エラーマクロによるエラーが発生しました。 内容 = 止める"},
      // A work file that cannot be written is a file error of the dispatcher.
      {"d/sh", "echo x > " + mark, "s(\\S\\) エラー ExecProcSub2 76 : "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extention);
    Script(kStep, "/bin/sh", c.extention, c.source);
    recorder_->messages.clear();
    engine_->FileList()->Clear();
    Run();
    const auto errors = recorder_->Texts("Msg2", "ERR");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    EXPECT_FALSE(std::filesystem::exists(WorkFile(c.extention)));
    EXPECT_FALSE(std::filesystem::exists(mark));
    EXPECT_TRUE(EndMessages().empty());
  }

  // A missing setting is the tree's error.
  recorder_->messages.clear();
  engine_->FileList()->Clear();
  trees_.detail->Thread(kStep)->DeleteData("txtScriptExtention");
  Run();
  const auto errors = recorder_->Texts("Msg2", "ERR");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ExecProcSub2 6000 : "), std::string::npos) << errors[0];
}

TEST_F(ScriptStepTest, CancellingTheRunLeavesTheScriptRunningAndSaysSo) {
  const std::string started = dir_.File("started");
  const std::string go = dir_.File("go");
  const std::string done = dir_.File("done");
  Script(kStep, "/bin/sh", "sh",
         "echo x > " + started + "\r\nwhile [ ! -e " + go + " ]; do sleep 0.01; done\r\necho x > " +
             done);
  waits_.onSleep = [&](int) {
    if (std::filesystem::exists(started) && !run::ThisRunThread().gCancelFlag) {
      engine_->SetCancelFlag(true);
    }
  };
  Run();
  EXPECT_EQ(recorder_->Texts("Msg1", "WAR"),
            std::vector<std::string>{"スクリプト実行の終了を待たずに中止しました。"
                                     "プログラムは実行中のままです。 (\\S\\P\\ ) コマンド = "
                                     "/bin/sh \"" +
                                     WorkFile("sh") + "\""});
  EXPECT_TRUE(EndMessages().empty());
  EXPECT_FALSE(std::filesystem::exists(done));
  dir_.Write("go", "");
  bool ended = false;
  for (int i = 0; i < 1000 && !ended; ++i) {
    ended = std::filesystem::exists(done);
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(ended) << "the script did not go on running";
}

TEST_F(ScriptStepTest, ACancelBeforeTheStartStartsNothingAndSaysSo) {
  const std::string mark = dir_.File("ran");
  // COMMAND in the script waits for its own program and lets the front end cancel then.
  Script(kStep, "/bin/sh", "sh", "echo x > " + mark + "\r\n{%COMMAND(/bin/sh -c \"sleep 0.2\")}");
  common::ThisThread().messagePump = [this] {
    if (!run::ThisRunThread().gCancelFlag) engine_->SetCancelFlag(true);
  };
  Run();
  common::ThisThread().messagePump = nullptr;
  EXPECT_FALSE(std::filesystem::exists(mark));
  EXPECT_TRUE(EndMessages().empty());
  EXPECT_EQ(recorder_->Texts("Msg1", "WAR"),
            std::vector<std::string>{"スクリプト実行を開始せずに中止しました。プログラムは実行して"
                                     "いません。 (\\S\\P\\ ) コマンド = /bin/sh \"" +
                                     WorkFile("sh") + "\""});
}

// The sample's way of taking the file name into a script: a quoted here-document. A name whose
// line break and "EOF" line end it early would run the rest of the name as commands; such a name
// never reaches a step, and names without control characters run as before.
TEST_F(ScriptStepTest, ANameCannotEndTheSamplesHereDocument) {
  const std::string list = dir_.File("list");
  const ScopedEnv home("HOME", dir_.Str());
  Script(kStep, "/bin/sh", "sh",
         "name=$(cat <<'EOF'\r\n{%FILE_NAME()}\r\nEOF\r\n)\r\nprintf '%s\\n' \"$name\" >> " +
             list);
  AddFile("a\nEOF\ncd; touch pwned\n: .xdw");
  Run("q\" $(touch pwned) 'x.xdw");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("pwned")));
  EXPECT_EQ(TempDir::Read(list), "q\" $(touch pwned) 'x.xdw\n");
  EXPECT_EQ(recorder_->Texts("Msg1", "WAR").size(), 1u);
  EXPECT_EQ(EndMessages().size(), 1u);
}

TEST_F(ScriptStepTest, TheEngineRemovesItsWorkFoldersWhenItEnds) {
  Run();
  ASSERT_TRUE(std::filesystem::exists(WorkFile("sh")));
  // A run under another caller name works in a folder of that name.
  engine_->SetCallProgramName("Veskolm Manual");
  engine_->FileList()->Clear();
  Run();
  const std::string manual =
      dir_.File("user") + "/Dravelin/Veskolm/temp_VeskolmManual_" + std::to_string(::getpid());
  ASSERT_TRUE(std::filesystem::exists(manual + "/TempArrangemetScript.sh"));

  engine_.reset();
  EXPECT_FALSE(std::filesystem::exists(WorkFolder()));
  EXPECT_FALSE(std::filesystem::exists(manual));
  EXPECT_TRUE(std::filesystem::exists(dir_.File("user") + "/Dravelin/Veskolm"));
}

}  // namespace
}  // namespace veskolm::engine::testing
