// Handing a started program a text on its standard input, and argument lists that are not cut
// again: the way a secret reaches a program without standing on its command line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/base/ThreadSeams.h"
#include "common/process/ProcessClass.h"
#include "tests/support/TempDir.h"

namespace veskolm::common {
namespace {

using testing::TempDir;

class ProcessClassInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ThisThread().sleeper = [](std::chrono::milliseconds) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
  }
  void TearDown() override { ThisThread() = ThreadSeams{}; }

  TempDir dir;
};

TEST_F(ProcessClassInputTest, TheProgramReadsTheTextToItsEnd) {
  const std::string texts[] = {"", "secret", "two\nlines\n", std::string(200000, 'x')};
  for (const auto& text : texts) {
    ProcessClass process;
    process.SetStandardInput(text);
    const std::string out = dir.File("out");
    EXPECT_EQ(process.ExecWait("/bin/sh", {"sh", "-c", "cat > \"$0\"", out}), 0);
    EXPECT_FALSE(process.ErrorFlag()) << process.message();
    EXPECT_EQ(TempDir::Read(out), text) << text.size();
  }
}

TEST_F(ProcessClassInputTest, TheTextServesOneStartOnly) {
  ProcessClass process;
  process.SetStandardInput("once");
  const std::string first = dir.File("first");
  const std::string second = dir.File("second");
  EXPECT_EQ(process.ExecWait("/bin/sh", {"sh", "-c", "cat > \"$0\"", first}), 0);
  // The next program gets the caller's own standard input again.
  EXPECT_EQ(process.ExecWait("/bin/sh",
                             {"sh", "-c", "readlink /proc/self/fd/0 > \"$0\" || true", second}),
            0);
  EXPECT_EQ(TempDir::Read(first), "once");
  std::error_code error;
  const auto own = std::filesystem::read_symlink("/proc/self/fd/0", error);
  // Without a standard input of our own, the program has none either.
  EXPECT_EQ(TempDir::Read(second), error ? std::string() : own.string() + "\n");
}

TEST_F(ProcessClassInputTest, ArgumentListsReachTheProgramAsGiven) {
  ProcessClass process;
  const std::string out = dir.File("args");
  const std::vector<std::string> arguments = {
      "sh", "-c", "printf '%s|' \"$@\" > \"$0\"", out, "a b", "\"quoted\"", "", "end\\"};
  EXPECT_EQ(process.ExecWait("/bin/sh", arguments), 0);
  EXPECT_EQ(TempDir::Read(out), "a b|\"quoted\"||end\\|");
}

}  // namespace
}  // namespace veskolm::common
