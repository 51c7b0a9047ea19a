// The text file reader: line ends as the system reads them, the code page, the error text.
#include "common/files/FileReadClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace veskolm::common {
namespace {

using testing::TempDir;
using Lines = std::vector<std::string>;

Lines LinesOf(const FileReadClass& reader) {
  Lines lines;
  // Line numbers start at 1 and Count is itself a valid number, hence <= here.
  for (int i = 1; i <= reader.Count(); ++i) lines.push_back(reader.Line(i));
  return lines;
}

TEST(FileReadClassTest, EndsLinesAtCrLfOrALoneCrButNotAtALoneLf) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  // A line end closes a line and does not open another: "\r\n" is one empty line, while "" has
  // none. In "a\r\r\nb" the first CR ends "a" and the CR LF pair ends an empty line, which gives
  // "a", "", "b". The Japanese case has 0x5C as the second byte of a character, which must not be
  // taken for a backslash.
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"", {}},
      {"\r\n", {""}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\nb\n", {"a\nb\n"}},
      {"a\n\r\nb", {"a\n", "b"}},
      {"\x90\xBF\x8B\x81\x8F\x91\r\n\x83\x5C\x81\x60\r\n", {"請求書", "ソ～"}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    FileReadClass reader;
    EXPECT_EQ(reader.FileRead(dir.Write("lines.txt", c.bytes)), "");
    EXPECT_EQ(LinesOf(reader), c.lines) << c.bytes;
  }
}

TEST(FileReadClassTest, AFileThatDoesNotOpenGivesTheErrorTextAndKeepsTheLines) {
  TempDir dir;
  FileReadClass reader;
  // Two lines are loaded first so that the failures below have something to lose.
  ASSERT_EQ(reader.FileRead(dir.Write("old.txt", "one\r\ntwo\r\n")), "");
  struct Case {
    std::string path;
    std::string number;
    std::string description;
  };
  const Case cases[] = {
      {dir.File("missing.txt"), "53", "ファイルが見つかりません。"},
      {dir.File("no folder/missing.txt"), "76", "パスが見つかりません。"},
      {dir.Str(), "75", "パス名が無効です。"},  // a folder is no text file
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reader.FileRead(c.path), "エラー番号 " + c.number +
                                           " FileReadClass でエラーが発生しました。 ファイル名 = " +
                                           c.path + " " + c.description);
    // The name changes to the failed path although the lines stay, so FileName does not tell where
    // the held lines came from.
    EXPECT_EQ(reader.FileName(), c.path);
    EXPECT_EQ(LinesOf(reader), (Lines{"one", "two"})) << c.path;
    // The whole-file read must also fail before touching the buffer; otherwise Count would drop
    // from 2 to 1.
    EXPECT_NE(reader.FileReadToString(c.path), "");
    EXPECT_EQ(reader.Count(), 2);
  }
}

TEST(FileReadClassTest, AnOmittedNameReadsFileNameAndABlankOneReadsNothing) {
  TempDir dir;
  FileReadClass reader;
  reader.SetFileName(dir.Write("a.txt", "x\r\n"));
  EXPECT_EQ(reader.FileRead(), "");
  EXPECT_EQ(LinesOf(reader), (Lines{"x"}));
  // A blank name returns "" just as a successful read does, and the old lines stay, so an empty
  // result does not prove that anything was read.
  reader.SetFileName("   ");
  EXPECT_EQ(reader.FileRead(), "");
  EXPECT_EQ(reader.FileReadToString(), "");
  EXPECT_EQ(LinesOf(reader), (Lines{"x"}));
}

TEST(FileReadClassTest, FileReadToStringKeepsTheWholeContentAsLineOne) {
  TempDir dir;
  FileReadClass reader;
  // Line ends are kept as they stand, CR LF and lone LF alike, while the bytes 0x82 0xA0 are still
  // decoded to one character.
  EXPECT_EQ(reader.FileReadToString(dir.Write("a.txt", "a\r\n\x82\xA0\r\nc\nd\r\n")), "");
  EXPECT_EQ(reader.Count(), 1);
  EXPECT_EQ(reader.Line(1), "a\r\nあ\r\nc\nd\r\n");
  // A number outside 1 to Count gives an empty string and raises nothing.
  EXPECT_EQ(reader.Line(0), "");
  EXPECT_EQ(reader.Line(2), "");
  EXPECT_EQ(reader.FileReadToString(dir.Write("empty.txt", "")), "");
  // An empty file counts as one empty line here, whereas FileRead gives no lines for it.
  EXPECT_EQ(reader.Count(), 1);
  EXPECT_EQ(reader.Line(1), "");
}

TEST(FileReadClassTest, TellsWhetherTheBytesWereAllInTheCodePage) {
  TempDir dir;
  const std::string good = dir.Write("cp932.txt", "\x82\xA0\r\nb\r\n");
  // UTF-8 "データ": its third and fourth bytes are no CP932 character.
  const std::string other = dir.Write("utf8.txt", "a\r\n\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF\r\n");
  FileReadClass reader;
  for (const bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "FileReadToString" : "FileRead");
    const auto read = [&](const std::string& path) {
      return whole ? reader.FileReadToString(path) : reader.FileRead(path);
    };
    // Bytes outside the code page are not an error: the read succeeds and only InCodePage tells.
    // The bad file comes first, on the same reader, to show that the next read sets the flag back
    // to true.
    EXPECT_EQ(read(other), "");
    EXPECT_FALSE(reader.InCodePage());
    EXPECT_EQ(read(good), "");
    EXPECT_TRUE(reader.InCodePage());
  }
}

}  // namespace
}  // namespace veskolm::common
