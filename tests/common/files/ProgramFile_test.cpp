// The lookup that decides "program not found" for the command and script steps and COMMAND.
#include "common/files/ProgramFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/TempDir.h"

namespace veskolm::common {
namespace {

using testing::TempDir;

TEST(ProgramFileExists, FindsFilesAsWrittenWithoutASearchAlongPath) {
  TempDir dir;
  dir.Write("tool.sh", "");
  std::filesystem::create_directories(dir.File("folder"));
  const std::string previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  const struct {
    std::string name;
    bool found;
  } cases[] = {
      {dir.File("tool.sh"), true},
      {"tool.sh", true},  // relative to the current folder
      {"./tool.sh", true},
      {"sh", false},  // on PATH, not here
      {"/bin/sh", true},
      {dir.File("folder"), false},
      {dir.File("none"), false},
      {"", false},
      {dir.File("t*.sh"), true},  // wildcards: any file that fits
      {"t??l.sh", true},
      {dir.File("x*"), false},
      {dir.File("missing/x*"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramFileExists(c.name), c.found) << c.name;
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace veskolm::common
