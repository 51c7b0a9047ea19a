// regtool as people run it to look inside a hive.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace veskolm::platform::registry {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

// What regtool (beside this test program) prints for the arguments, given as one shell text.
std::string RegtoolOutput(const std::string& arguments) {
  // The tool is looked up beside the test program, so the working directory and PATH do not
  // matter.
  std::string tool =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "regtool").string();
  // The quotes keep a path with spaces in one piece. Error output is merged in, so a failing run
  // shows its message in the comparison; the exit status is not looked at.
  FILE* pipe = popen(("'" + tool + "' " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return "(not run)";
  std::string output;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  pclose(pipe);
  return output;
}

TEST(RegtoolTest, ShowsValuesOfEveryType) {
  TempDir dir;
  ScopedEnv redirect("VESKOLM_REGISTRY_DIR", dir.Str());
  // The string list is a, an empty string and "b" with its quotes, each ended by a NUL, then one
  // more NUL for the list. The empty one in the middle must not end it early.
  dir.Write("HKEY_CURRENT_USER.reg",
            "[Software\\Test]\n"
            "\"Text\"=\"abc\"\n"
            "\"Number\"=dword:0000012c\n"
            "\"Path\"=hex(2):25,54,45,4d,50,25,00\n"
            "\"Strings\"=hex(7):61,00,00,22,62,22,00,00\n"
            "\"Bytes\"=hex:01,02,ff\n"
            "\"Nothing\"=hex(0):\n"
            "@=hex(b):2c,01,00,00,00,00,00,00\n");
  // Software is listed although the file names only its subkey. 0x12c prints as 300, while type b
  // has no name here and shows its raw bytes. The value @ is the one without a name.
  EXPECT_EQ(RegtoolOutput("list HKCU"),
            "[Software]\n"
            "[Software\\Test]\n"
            "  Text = sz:abc\n"
            "  Number = dword:300\n"
            "  Path = expand_sz:%TEMP%\n"
            "  Strings = multi_sz:\"a\" \"\" \"\\\"b\\\"\"\n"
            "  Bytes = binary:01 02 FF\n"
            "  Nothing = none:\n"
            "  @ = hex(b):2C 01 00 00 00 00 00 00\n");
  // The inner single quotes keep the shell from treating the backslash as an escape. A single
  // value prints without name and indent.
  EXPECT_EQ(RegtoolOutput("get HKCU 'Software\\Test' Strings"),
            "multi_sz:\"a\" \"\" \"\\\"b\\\"\"\n");
}

}  // namespace
}  // namespace veskolm::platform::registry
