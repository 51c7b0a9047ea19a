// The user-data file: what SAVE_USER_DATA writes byte for byte, and that LOAD_USER_DATA reads
// every key and value back exactly, tabs and line breaks included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appmacro/UserDataFile.h"
#include "common/base/CodePage.h"
#include "common/base/EngineThreadState.h"
#include "common/base/RaisedError.h"
#include "support/TempDir.h"

namespace veskolm::appmacro {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries Read(const std::string& path, std::string* error = nullptr) {
  std::vector<UserDataEntry> entries;
  const std::string text = ReadUserDataFile(path, entries);
  if (error != nullptr) *error = text;
  Entries out;
  for (const auto& e : entries) out.emplace_back(e.key, e.value);
  return out;
}

common::StructuredDataPtr Table(const Entries& entries) {
  auto table = common::StructuredDataClass::Create();
  for (const auto& [key, value] : entries) table->AddData(value, key);
  return table;
}

class UserDataFileTest : public ::testing::Test {
 protected:
  veskolm::testing::TempDir dir_;
};

TEST_F(UserDataFileTest, WritesOneEscapedLinePerEntryInTheCodePage) {
  auto table = Table({{"名前", "山田\r\n太郎"}, {"k2", "a\tb\nc\rd"}, {"空", ""}});
  table->CreateThread("入れ子")->AddData("x", "y");
  const std::string path = dir_.File("u.txt");
  WriteUserDataFile(path, *table);
  EXPECT_EQ(veskolm::testing::TempDir::Read(path),
            common::ToAnsi("名前\t山田[!CrLf]太郎\r\n"
                           "k2\ta[!Tab]b[!Lf]c[!Cr]d\r\n"
                           "空\t\r\n"
                           "入れ子\t\r\n"));
}

TEST_F(UserDataFileTest, KeysAndValuesRoundTrip) {
  const Entries entries = {{"plain", "value"},
                           {"breaks", "1\r\n2\n3\r4\r\n\r\n"},
                           {"tabs", "\t\tx\t"},
                           {"key\twith\r\nbreaks", "v"},
                           {"全角", "ｱｲｳ　漢字～"},
                           {"empty", ""}};
  const std::string path = dir_.File("round.txt");
  WriteUserDataFile(path, *Table(entries));
  EXPECT_EQ(Read(path), entries);
}

TEST_F(UserDataFileTest, AnEmptyTableGivesAnEmptyFile) {
  const std::string path = dir_.Write("old.txt", "old\tdata\r\n");
  WriteUserDataFile(path, *common::StructuredDataClass::Create());
  EXPECT_EQ(veskolm::testing::TempDir::Read(path), "");
  EXPECT_EQ(Read(path), Entries{});
}

TEST_F(UserDataFileTest, ReadsOnlyLinesOfExactlyOneTab) {
  const std::string path = dir_.Write("lines.txt", common::ToAnsi("a\t1\r\n"
                                                                 "\r\n"
                                                                 "no tab\r\n"
                                                                 "three\tfields\there\r\n"
                                                                 "empty\t\r\n"
                                                                 "\tno key\r\n"
                                                                 "last\t[!Tab]"));
  EXPECT_EQ(Read(path), (Entries{{"a", "1"}, {"empty", ""}, {"", "no key"}, {"last", "\t"}}));
}

TEST_F(UserDataFileTest, AFileThatCannotBeReadGivesTheReadersError) {
  std::string error;
  EXPECT_EQ(Read(dir_.Str(), &error), Entries{});
  EXPECT_NE(error.find("ファイル名 = " + dir_.Str()), std::string::npos) << error;
}

TEST_F(UserDataFileTest, AFileThatCannotBeOpenedRaisesTheOpenError) {
  common::ThisThread().sleeper = [](std::chrono::milliseconds) {};
  const std::string missingFolder = dir_.File("no/such/folder/u.txt");
  try {
    WriteUserDataFile(missingFolder, *Table({{"a", "b"}}));
    ADD_FAILURE() << "no error";
  } catch (const common::RaisedError& error) {
    EXPECT_EQ(error.Number(), common::kErrFileOpen);
    EXPECT_EQ(error.Description(), "FileWriteClass:出力ファイルがオープンできません。");
  }
  common::ThisThread().sleeper = nullptr;
}

}  // namespace
}  // namespace veskolm::appmacro
