// SLEEP and COMMAND: the pause goes through the thread's sleep seam; a program is started
// without a shell from the named file only, its exit code is the result, and the run is
// reported to Msg1 and Msg2 with status OK.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KeywordTestSupport.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/messages/MessageControlClass.h"
#include "common/messages/MessageTargets.h"
#include "run/RunThreadState.h"
#include "support/TempDir.h"

namespace veskolm::macro {
namespace {

namespace fs = std::filesystem;
using testing::ErrorOf;
using testing::Evaluate;

// Records the messages of one target as "target:message".
class RecordingList : public common::MessageListBox {
 public:
  RecordingList(std::string target, std::vector<std::string>& log)
      : target_(std::move(target)), log_(log) {}
  void AddItem(const std::string& vItem, std::optional<int>) override {
    log_.push_back(target_ + ":" + vItem);
  }

 private:
  std::string target_;
  std::vector<std::string>& log_;
};

class CommandKeywordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::ThisThread().sleeper = [this](std::chrono::milliseconds ms) {
      slept_.push_back(ms.count());
    };
    auto& messages = run::ThisRunThread().gcMsg;
    messages = std::make_shared<common::MessageControlClass>();
    // Only status OK is registered: a report with any other status would be dropped.
    for (const char* target : {"Msg1", "Msg2"}) {
      messages->RegisterControl(target, std::make_shared<RecordingList>(target, reports_),
                                   common::MessageControlClass::TYPE_LISTBOX, "OK");
    }
  }
  void TearDown() override {
    common::ThisThread().sleeper = nullptr;
    run::ThisRunThread().gcMsg = nullptr;
  }

  // An executable shell script below the temporary folder.
  std::string Script(const std::string& name, const std::string& body) {
    const std::string path = dir_.Write(name, "#!/bin/sh\n" + body + "\n");
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }

  veskolm::testing::TempDir dir_;
  std::vector<long> slept_;
  std::vector<std::string> reports_;
};

TEST_F(CommandKeywordsTest, SleepPausesThroughTheSeam) {
  EXPECT_EQ(Evaluate("[{%SLEEP(0)}][{%SLEEP(1000)}]"), "[][]");
  EXPECT_EQ(slept_, (std::vector<long>{0, 1000}));
  for (const char* text : {"{%SLEEP(-5)}", "{%SLEEP(1.5)}", "{%SLEEP(abc)}", "{%SLEEP( 5)}"}) {
    EXPECT_EQ(Evaluate(text), std::string(text).substr(1, std::string(text).size() - 2)) << text;
  }
  const auto error = ErrorOf("{%SLEEP(2147483648)}");
  EXPECT_EQ(error.number, common::kErrValidation);
  EXPECT_EQ(error.description.rfind("SLEEPマクロでエラーが発生しました。No = 6:", 0), 0u);
}

TEST_F(CommandKeywordsTest, RunsTheProgramAndGivesItsExitCode) {
  const std::string program = Script("exit3.sh", "echo \"$1|$2\" > \"$(dirname \"$0\")/args\"; exit 3");
  const std::string command = program + " \"a b\" c";
  EXPECT_EQ(Evaluate("{%COMMAND(" + command + ")}"), "3");
  EXPECT_EQ(veskolm::testing::TempDir::Read(dir_.File("args")), "a b|c\n");
  const std::string report = "コマンドを実行しました。コマンド = " + command;
  EXPECT_EQ(reports_, (std::vector<std::string>{"Msg1:" + report, "Msg2:" + report}));
  // The wait polls through the seams, 100 ms at a time.
  for (long ms : slept_) EXPECT_EQ(ms, 100);
}

TEST_F(CommandKeywordsTest, AQuotedProgramPathWithBlanks) {
  const std::string program = Script("my tools/run.sh", "exit 0");
  EXPECT_EQ(Evaluate("{%COMMAND(\"" + program + "\" x)}"), "0");
  EXPECT_EQ(reports_.size(), 2u);
}

TEST_F(CommandKeywordsTest, TheProgramIsFoundOnlyAsNamed) {
  Script("tool.sh", "exit 0");
  const fs::path before = fs::current_path();
  fs::current_path(dir_.Path());
  EXPECT_EQ(Evaluate("{%COMMAND(tool.sh)}"), "0");  // relative to the current folder
  // A name with wildcards is found when a file fits it, but no program of that name starts.
  const auto wildcard = ErrorOf("{%COMMAND(t*.sh)}");
  EXPECT_NE(wildcard.description.find("Command=t*.sh マクロ="), std::string::npos)
      << wildcard.description;
  fs::current_path(before);
  reports_.clear();

  struct Case {
    std::string command;
    std::string program;
  };
  const Case missing[] = {
      {"sh -c true", "sh"},                // no search along the program path
      {dir_.File("tool"), dir_.File("tool")},  // no extension added
      {dir_.Str(), dir_.Str()},                // a folder is no program
      {"\"unpaired x", ""},
  };
  for (const auto& c : missing) {
    const auto error = ErrorOf("{%COMMAND(" + c.command + ")}");
    EXPECT_EQ(error.number, common::kErrValidation) << c.command;
    EXPECT_EQ(error.description,
              "COMMANDマクロでエラーが発生しました。No = 6300:指定された実行ファイルが見つかりませ"
              "ん。 ExeName=" + c.program + " マクロ=%COMMAND(" + c.command + ")");
  }
  EXPECT_TRUE(reports_.empty());
}

TEST_F(CommandKeywordsTest, AFileThatCannotRunCarriesTheSystemsText) {
  const std::string text = dir_.Write("notes.txt", "not a program");
  const auto error = ErrorOf("{%COMMAND(" + text + " arg)}");
  EXPECT_EQ(error.number, common::kErrValidation);
  EXPECT_EQ(error.description.rfind("COMMANDマクロでエラーが発生しました。No = 6300:", 0), 0u);
  EXPECT_NE(error.description.find("Command=" + text + " arg マクロ="), std::string::npos)
      << error.description;
  EXPECT_TRUE(reports_.empty());
}

TEST_F(CommandKeywordsTest, RunsWithoutAMessageObject) {
  run::ThisRunThread().gcMsg = nullptr;
  EXPECT_EQ(Evaluate("{%COMMAND(" + Script("seven.sh", "exit 7") + ")}"), "7");
}

}  // namespace
}  // namespace veskolm::macro
