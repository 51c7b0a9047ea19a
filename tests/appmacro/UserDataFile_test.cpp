// The user-data file: what SAVE_USER_DATA writes byte for byte, and that LOAD_USER_DATA reads
// every key and value back exactly, tabs and line breaks included.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "appmacro/UserDataFile.h"
#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "support/KilledWriter.h"
#include "support/TempDir.h"

namespace veskolm::appmacro {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The entries come back as a list in file order, so comparing with Entries checks the order and
// repeated keys as well as the texts. A read failure arrives as the returned text, which is
// dropped unless the caller passes error.
Entries Read(const std::string& path, std::string* error = nullptr) {
  std::vector<UserDataEntry> entries;
  const std::string text = ReadUserDataFile(path, entries);
  if (error != nullptr) *error = text;
  Entries out;
  for (const auto& e : entries) out.emplace_back(e.key, e.value);
  return out;
}

// AddData takes the value before the key, the reverse of the pairs in Entries.
common::StructuredDataPtr Table(const Entries& entries) {
  auto table = common::StructuredDataClass::Create();
  for (const auto& [key, value] : entries) table->AddData(value, key);
  return table;
}

class UserDataFileTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so no test sees another's files.
  veskolm::testing::TempDir dir_;
};

TEST_F(UserDataFileTest, WritesOneEscapedLinePerEntryInTheCodePage) {
  auto table = Table({{"名前", "山田\r\n太郎"}, {"k2", "a\tb\nc\rd"}, {"空", ""}});
  // A sub-thread is written as its key with an empty value; its own entry, y with x, does not
  // reach the file.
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
  // A CR LF pair becomes one mark, while a lone CR or LF has its own, so mixed breaks come back
  // unchanged. The tab in a key needs its mark too: a second real tab would make the reader skip
  // the line.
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
  // The file starts with content, so an empty result shows that the save replaced it.
  const std::string path = dir_.Write("old.txt", "old\tdata\r\n");
  WriteUserDataFile(path, *common::StructuredDataClass::Create());
  EXPECT_EQ(veskolm::testing::TempDir::Read(path), "");
  EXPECT_EQ(Read(path), Entries{});
}

TEST_F(UserDataFileTest, ReadsOnlyLinesOfExactlyOneTab) {
  // The line "three" has two tabs and is skipped. The last line counts although it has no line
  // end, and its [!Tab] turns into a tab only after the line is split, so it is not taken for a
  // second separator.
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
  // The path is the temporary folder itself, which exists but cannot be read as a file.
  EXPECT_EQ(Read(dir_.Str(), &error), Entries{});
  EXPECT_NE(error.find("ファイル名 = " + dir_.Str()), std::string::npos) << error;
}

TEST_F(UserDataFileTest, AFileThatCannotBeOpenedRaisesTheOpenError) {
  // Waits made through this seam return at once. It belongs to the thread, so it is reset below,
  // before later tests run.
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

// A user-data save killed at any moment leaves the old file or the new one, whole; a scratch
// file left beside it goes with the next save there.
TEST_F(UserDataFileTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
  std::vector<common::StructuredDataPtr> tables;
  std::vector<std::string> versions;
  for (const char* text : {"old", "new"}) {
    Entries entries;
    for (int i = 0; i < 5000; ++i) {
      // Both versions have the same length, 82780 bytes at 5000 lines each, so only their content
      // tells them apart.
      entries.emplace_back("key" + std::to_string(i), text + std::to_string(i));
    }
    tables.push_back(Table(entries));
    WriteUserDataFile(dir_.File(text), *tables.back());
    versions.push_back(veskolm::testing::TempDir::Read(dir_.File(text)));
  }
  const std::string path = dir_.Write("data/user.txt", versions[0]);

  // The turn must be 0 or 1, as it indexes two tables: turn 0 writes the new one over the old
  // content, turn 1 the old one.
  veskolm::testing::KillAWriterAtRandomMoments(
      30, std::chrono::milliseconds(40),
      [&](int turn) { WriteUserDataFile(path, *tables[static_cast<std::size_t>(turn ^ 1)]); },
      [&](int round) {
        const std::string content = veskolm::testing::TempDir::Read(path);
        EXPECT_TRUE(content == versions[0] || content == versions[1])
            << "round " << round << ": " << content.size() << " bytes";
        EXPECT_EQ(veskolm::testing::NamesBesideScratchFiles(dir_.File("data")),
                  std::vector<std::string>{"user.txt"});
      });

  WriteUserDataFile(path, *tables[1]);
  // This count leaves no name out, so a remaining scratch file would make it 2.
  std::size_t names = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.File("data"))) ++names;
  EXPECT_EQ(names, 1u);
}

}  // namespace
}  // namespace veskolm::appmacro
