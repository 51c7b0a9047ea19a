// The script step, run by the engine with /bin/sh: the expanded script in the process's own work
// folder (LF line ends, owner-only), the command and extension taken as written, the missing
// program, failures before anything runs, cancelling, and the work folder gone with the engine.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "EngineTestSupport.h"
#include "support/OtherUser.h"

#include "run/RunThreadState.h"

namespace veskolm::engine::testing {
namespace {

using veskolm::testing::CanActAsOtherUser;
using veskolm::testing::OtherGroupId;
using veskolm::testing::OtherUserId;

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

// Another local user must never reach the script the engine (often root) is about to run: the
// work folder lies in the running user's own product folder, also when the all-users copy of
// the settings is read (whose folder every user's programs share), with mode 0700.
TEST_F(ScriptStepTest, TheWorkFolderIsTheUsersOwnAlsoWithTheAllUsersCopy) {
  const std::string allUsers = dir_.File("common/Dravelin/Veskolm");
  dir_.Write("common/Dravelin/Veskolm/Veskolm.ini", "");
  CreateEngine();
  engine_->SetCallProgramName("Veskolm Service");
  const std::string out = dir_.File("out");
  Script(kStep, "/bin/sh", "sh", "echo \"$0\" > " + out);
  Run();
  const std::string folder =
      dir_.File("user") + "/Dravelin/Veskolm/temp_VeskolmService_" + std::to_string(::getpid());
  EXPECT_EQ(TempDir::Read(out), folder + "/TempArrangemetScript.sh\n");
  struct stat status {};
  ASSERT_EQ(::stat(folder.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0700u);
  EXPECT_EQ(status.st_uid, ::geteuid());
  for (const auto& entry : std::filesystem::directory_iterator(allUsers)) {
    EXPECT_EQ(entry.path().filename(), "Veskolm.ini");
  }
}

// A work folder that another user made first (a guessable name) is refused, and the script does
// not run; so is a link in its place.
TEST_F(ScriptStepTest, AWorkFolderThatIsNotTheUsersOwnIsRefused) {
  const std::string mark = dir_.File("ran");
  Script(kStep, "/bin/sh", "sh", "echo x > " + mark);
  const struct {
    const char* what;
    std::function<void()> put;
    bool asOtherUser;
  } cases[] = {
      {"a link to a folder",
       [&] {
         std::filesystem::create_directories(dir_.File("elsewhere"));
         std::filesystem::create_directory_symlink(dir_.File("elsewhere"), WorkFolder());
       },
       false},
      {"a folder of another user",
       [&] {
         std::filesystem::create_directories(WorkFolder());
         ::chmod(WorkFolder().c_str(), 0777);
         ASSERT_EQ(::chown(WorkFolder().c_str(), OtherUserId(), OtherGroupId()), 0);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.asOtherUser && !CanActAsOtherUser()) continue;
    std::filesystem::remove_all(WorkFolder());
    c.put();
    recorder_->messages.clear();
    engine_->FileList()->Clear();
    Run();
    EXPECT_FALSE(std::filesystem::exists(mark));
    EXPECT_FALSE(std::filesystem::exists(dir_.File("elsewhere/TempArrangemetScript.sh")));
    const auto errors = recorder_->Texts("Msg2", "ERR");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("CreateTempFolder:作業フォルダの場所に実行中のユーザーのフォルダでは"
                             "ないもの"),
              std::string::npos)
        << errors[0];
  }
  std::filesystem::remove_all(WorkFolder());
}

// A run that was killed leaves its work folder; the next process that makes one removes it, but
// never the folder of a process that still runs, another user's, or a folder of another kind.
TEST_F(ScriptStepTest, TheWorkFoldersOfKilledRunsAreRemoved) {
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string base = dir_.File("user") + "/Dravelin/Veskolm/";
  const std::string killed = "temp_VeskolmSchedule_" + std::to_string(dead);
  const std::string running = "temp_VeskolmSchedule_1";
  const std::string mail = "temp_smtp_VeskolmSchedule";
  for (const auto& folder : {killed, running, mail}) {
    dir_.Write("user/Dravelin/Veskolm/" + folder + "/TempArrangemetScript.sh", "x");
  }
  std::string othersKilled;
  if (CanActAsOtherUser()) {
    othersKilled = "temp_VeskolmManual_" + std::to_string(dead);
    std::filesystem::create_directories(base + othersKilled);
    ::chown((base + othersKilled).c_str(), OtherUserId(), OtherGroupId());
  }
  Run();
  EXPECT_FALSE(std::filesystem::exists(base + killed));
  EXPECT_TRUE(std::filesystem::exists(base + running + "/TempArrangemetScript.sh"));
  EXPECT_TRUE(std::filesystem::exists(base + mail + "/TempArrangemetScript.sh"));
  if (!othersKilled.empty()) {
    EXPECT_TRUE(std::filesystem::exists(base + othersKilled));
  }
  EXPECT_TRUE(std::filesystem::exists(WorkFile("sh")));
}

}  // namespace
}  // namespace veskolm::engine::testing
