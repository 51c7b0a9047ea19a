// VeskolmCmd stopped hard or raced: a reader that stops after the first line, SIGKILL at random
// moments of a move over a few thousand files (within one file system and onto another), and two
// runs over the same files at once. After each, every file is whole at its source or its target,
// never lost, and what is left under a scratch name is recognisably a scratch file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "common/files/ScratchFile.h"
#include "support/TempDir.h"
#include "tests/cmd/CmdProcess.h"
#include "tests/cmd/VeskolmCmdRun.h"

namespace veskolm::cmd {
namespace {

namespace fs = std::filesystem;
using testing::CmdResult;
using testing::VeskolmCmdRun;
using veskolm::testing::TempDir;

constexpr int kFiles = 2000;

// A folder on another file system than the tests' temporary folder, removed with the object;
// empty when the machine has none.
class OtherFileSystemFolder {
 public:
  explicit OtherFileSystemFolder(const std::string& here) {
    struct stat mine {}, shm {};
    if (::stat(here.c_str(), &mine) != 0 || ::stat("/dev/shm", &shm) != 0 ||
        mine.st_dev == shm.st_dev || ::access("/dev/shm", W_OK) != 0) {
      return;
    }
    std::string pattern = "/dev/shm/veskolm-test-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~OtherFileSystemFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The input files of a run: their names, paths and bytes (each file's own, of varied sizes).
struct Inputs {
  std::vector<std::string> names;
  std::vector<std::string> paths;
  std::map<std::string, std::string> bytesByName;

  Inputs(const TempDir& dir, int count, std::mt19937& random) {
    std::uniform_int_distribution<int> size(0, 40000);
    for (int i = 0; i < count; ++i) {
      const std::string name = "scan" + std::to_string(i) + ".pdf";
      std::string bytes = name + ":";
      bytes.resize(bytes.size() + static_cast<std::size_t>(size(random)), static_cast<char>('a' + i % 26));
      names.push_back(name);
      paths.push_back(dir.Write("work/in/" + name, bytes));
      bytesByName[name] = bytes;
    }
  }
};

// The input name a target name was filed under ("scan7_0001.pdf" -> "scan7.pdf").
std::string FiledName(const std::string& target) {
  static const std::regex numbered(R"((.*)_[0-9]{4}(\.pdf))");
  std::smatch match;
  if (std::regex_match(target, match, numbered)) return match[1].str() + match[2].str();
  return target;
}

// Checks what a run stopped at any moment left: every input whole at its source or in the
// target folder, at most one of them in both places (the move across file systems killed between
// placing its copy and removing its source), every other name in the target folder a scratch
// file or a whole input (or, for a name that a replacing move has yet to take, its old file).
// Answers how many inputs are still at their source.
int CheckNothingLost(const Inputs& inputs, const std::string& target,
                     const std::map<std::string, std::string>& oldTargets) {
  std::map<std::string, int> filed;
  for (const auto& entry : fs::directory_iterator(target)) {
    const std::string name = entry.path().filename();
    if (common::IsScratchFileName(name)) continue;
    const std::string input = FiledName(name);
    const auto bytes = inputs.bytesByName.find(input);
    EXPECT_NE(bytes, inputs.bytesByName.end()) << "a file of no input: " << name;
    if (bytes == inputs.bytesByName.end()) continue;
    const std::string content = TempDir::Read(entry.path());
    if (content == bytes->second) {
      ++filed[input];
      continue;
    }
    const auto old = oldTargets.find(name);
    EXPECT_TRUE(old != oldTargets.end() && old->second == content)
        << name << " holds " << content.size() << " bytes of neither the input nor the old file";
  }
  int atSource = 0;
  int inBoth = 0;
  for (std::size_t i = 0; i < inputs.paths.size(); ++i) {
    const std::string& name = inputs.names[i];
    const bool source = fs::exists(inputs.paths[i]);
    if (source) {
      ++atSource;
      EXPECT_EQ(TempDir::Read(inputs.paths[i]), inputs.bytesByName.at(name)) << name;
    }
    if (source && filed.count(name)) ++inBoth;
    EXPECT_TRUE(source || filed.count(name)) << name << " is lost";
  }
  EXPECT_LE(inBoth, 1);
  return atSource;
}

std::vector<std::string> ScratchNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    if (common::IsScratchFileName(name)) names.push_back(name);
  }
  return names;
}

TEST_F(VeskolmCmdRun, AReaderThatStopsAfterTheFirstLineLeavesTheRunGoingOn) {
  StepOption("txtMoveFolder", "Text", dir_.File("out"));
  WriteSettings();
  // More output than a pipe holds, so that the program writes after the reader has gone.
  std::vector<std::string> args = {"-P書類の整理"};
  for (int i = 0; i < 500; ++i) {
    args.push_back(dir_.Write("work/in/" + std::to_string(i) + ".txt", std::to_string(i)));
  }
  const CmdResult result = Run(args, {}, {}, 1);

  EXPECT_TRUE(result.out.starts_with("OK:実行開始(書類の整理=\\S\\)\n")) << result.out;
  EXPECT_EQ(result.exitCode, 0);
  for (int i = 0; i < 500; ++i) {
    EXPECT_EQ(TempDir::Read(dir_.File("out/" + std::to_string(i) + ".txt")), std::to_string(i));
  }
  EXPECT_TRUE(fs::is_empty(dir_.File("work/in")));
}

struct KillCase {
  const char* name;
  std::string option;
  bool otherFileSystem;
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

class VeskolmCmdKilled : public VeskolmCmdRun, public ::testing::WithParamInterface<KillCase> {};

TEST_P(VeskolmCmdKilled, EveryFileStaysWholeAtItsSourceOrItsTarget) {
  const KillCase& c = GetParam();
  OtherFileSystemFolder other(dir_.Str());
  if (c.otherFileSystem && other.Path().empty()) GTEST_SKIP() << "no second file system here";
  const std::string target = c.otherFileSystem ? other.Path() + "/out" : dir_.File("out");
  fs::create_directories(target);
  StepOption("txtMoveFolder", "Text", target);
  StepOption("cboMoveFileNameOption", "ListIndex", c.option);
  WriteSettings();

  std::mt19937 random(20240521u + static_cast<unsigned>(c.option[0]) + c.otherFileSystem);
  const Inputs inputs(dir_, kFiles, random);
  // With option "1" every third file replaces an old one.
  std::map<std::string, std::string> oldTargets;
  if (c.option == "1") {
    for (int i = 0; i < kFiles; i += 3) {
      const std::string name = inputs.names[static_cast<std::size_t>(i)];
      oldTargets[name] = "old " + name;
      std::ofstream(target + "/" + name, std::ios::binary) << oldTargets[name];
    }
  }
  // Each run is over the files still in the input folder, as a user would start it again.
  const auto remaining = [&] {
    std::vector<std::string> args = {"-P書類の整理"};
    for (const std::string& path : inputs.paths) {
      if (fs::exists(path)) args.push_back(path);
    }
    return args;
  };

  int kills = 0;
  std::uniform_int_distribution<int> delayUs(0, 3000);
  for (int round = 0; kills < 25; ++round) {
    const std::vector<std::string> args = remaining();
    if (args.size() == 1) break;
    // Each file gives two lines, its step's start and its end; a kill within the first 150
    // files of a run leaves many runs to kill.
    const int files = std::min(static_cast<int>(args.size()) - 1, 150);
    const int killAtLine = std::uniform_int_distribution<int>(1, 2 * files + 1)(random);
    const int delay = delayUs(random);
    int lines = 0;
    bool killed = false;
    const CmdResult result = Run(args, {}, [&](const std::string&, pid_t pid) {
      if (killed || ++lines < killAtLine) return;
      std::this_thread::sleep_for(std::chrono::microseconds(delay));
      ::kill(pid, SIGKILL);
      killed = true;
    });
    SCOPED_TRACE("round " + std::to_string(round) + ", killed after line " +
                 std::to_string(killAtLine));
    if (result.exitCode == 128 + SIGKILL) ++kills;
    CheckNothingLost(inputs, target, oldTargets);
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(kills, 0);

  // A run that is not stopped files what is left.
  const CmdResult last = Run(remaining());
  EXPECT_EQ(last.exitCode, 0);
  EXPECT_EQ(last.out.find("\nERR:"), std::string::npos) << last.out.substr(0, 2000);
  EXPECT_EQ(CheckNothingLost(inputs, target, oldTargets), 0);
  // Scratch files of the killed runs go with the next copy into their folder.
  const std::string late = dir_.Write("work/in/late.pdf", "late");
  EXPECT_EQ(Run({"-P書類の整理", late}).exitCode, 0);
  EXPECT_EQ(ScratchNames(target), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Moves, VeskolmCmdKilled,
    ::testing::Values(KillCase{"NumberedNames", "0", false},
                      KillCase{"Replacing", "1", false},
                      KillCase{"NumberedNamesOnAnotherFileSystem", "0", true},
                      KillCase{"ReplacingOnAnotherFileSystem", "1", true}),
    [](const auto& info) { return std::string(info.param.name); });

class VeskolmCmdTwice : public VeskolmCmdRun, public ::testing::WithParamInterface<bool> {};

// Two runs over the same files at once: each file is filed exactly once, and for each the run
// that lost it says that it is gone.
TEST_P(VeskolmCmdTwice, EveryFileIsFiledExactlyOnce) {
  OtherFileSystemFolder other(dir_.Str());
  if (GetParam() && other.Path().empty()) GTEST_SKIP() << "no second file system here";
  const std::string target = GetParam() ? other.Path() + "/out" : dir_.File("out");
  StepOption("txtMoveFolder", "Text", target);
  WriteSettings();
  std::mt19937 random(7u);
  const Inputs inputs(dir_, kFiles, random);
  std::vector<std::string> args = {"-P書類の整理"};
  args.insert(args.end(), inputs.paths.begin(), inputs.paths.end());

  CmdResult first;
  std::thread other_run([&] { first = Run(args); });
  const CmdResult second = Run(args);
  other_run.join();

  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(CheckNothingLost(inputs, target, {}), 0);
  EXPECT_EQ(static_cast<int>(std::distance(fs::directory_iterator(target), fs::directory_iterator())),
            kFiles);
  for (const std::string& name : inputs.names) {
    EXPECT_EQ(TempDir::Read(target + "/" + name), inputs.bytesByName.at(name)) << name;
  }
  const std::string both = first.out + second.out;
  EXPECT_EQ(both.find("ERR:"), std::string::npos) << both.substr(0, 2000);
  for (const std::string& path : inputs.paths) {
    const std::string name = fs::path(path).filename();
    EXPECT_NE(both.find("OK:移動終了 (\\S\\P\\ ) 移動先 = " + target + "/" + name + "\n"),
              std::string::npos)
        << name;
    EXPECT_NE(both.find("WAR:移動元のファイルがないため移動は行いません。 (\\S\\P\\ ) 移動元 = " +
                        path + "\n"),
              std::string::npos)
        << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, VeskolmCmdTwice, ::testing::Values(false, true),
                         [](const auto& info) {
                           return std::string(info.param ? "OnAnotherFileSystem" : "OnOne");
                         });

}  // namespace
}  // namespace veskolm::cmd
