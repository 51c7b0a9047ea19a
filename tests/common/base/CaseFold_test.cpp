// Case folding for keys: ASCII and non-ASCII letters, texts without case.
#include "common/base/CaseFold.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace veskolm::common {
namespace {

TEST(CaseFoldTest, EqualityWithoutRegardToCase) {
  EXPECT_TRUE(EqualsIgnoreCase("Msg1", "MSG1"));
  EXPECT_TRUE(EqualsIgnoreCase("ÄBC", "äbc"));
  EXPECT_TRUE(EqualsIgnoreCase("ＡＢＣ", "ａｂｃ"));  // full-width letters have case too
  EXPECT_TRUE(EqualsIgnoreCase("設定", "設定"));
  // Japanese mixed with letters: kana and ideographs have no case, the letters beside them do.
  EXPECT_TRUE(EqualsIgnoreCase("フルパスFile名", "フルパスFILE名"));
  EXPECT_TRUE(EqualsIgnoreCase("設定Ａ", "設定ａ"));
  EXPECT_TRUE(EqualsIgnoreCase("Ⅻ章", "ⅻ章"));
  EXPECT_FALSE(EqualsIgnoreCase("書類a", "書類b"));
  // A broken sequence is folded as ICU reads it, never read past the end.
  EXPECT_EQ(FoldCase("A\xE3\x81"), FoldCase("a\xE3\x81"));
  EXPECT_FALSE(EqualsIgnoreCase("abc", "abd"));
  EXPECT_FALSE(EqualsIgnoreCase("ab", "abc"));
  EXPECT_FALSE(EqualsIgnoreCase("ＡＢＣ", "ABC"));  // width is not folded
}

// Keys are folded eight ASCII bytes at a time, the last one to seven bytes as one word, and
// Japanese by its three-byte sequences: the letters next to the ends of A to Z, ASCII runs of
// every length before, between and after Japanese, and keys too long to be folded in place.
TEST(CaseFoldTest, FoldedKeysLowerExactlyTheLettersAToZ) {
  std::string allAscii;
  std::string allAsciiFolded;
  for (int c = 1; c < 0x80; ++c) {
    allAscii += static_cast<char>(c);
    allAsciiFolded += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  const std::pair<std::string, std::string> cases[] = {
      {allAscii, allAsciiFolded},
      {"@AZ[`az{@AZ[`az{", "@az[`az{@az[`az{"},
      {"TXTMOVEFOLDER", "txtmovefolder"},
      {"\\S\\P\\書類Ａ", "\\s\\p\\書類ａ"},
      {"FileName書類の整理FILE", "filename書類の整理file"},
      {"ABCDEFGH書類", "abcdefgh書類"},
      {"ABCDEFGÄÖ", "abcdefgäö"},
      {std::string(300, 'Q'), std::string(300, 'q')},
  };
  for (const auto& [text, folded] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(FoldCase(text), folded);
    EXPECT_EQ(FoldedKey(text).View(), folded);
  }
  const std::string letters = "AzBy[CxD@wEvFuGt";
  const std::string lowered = "azby[cxd@wevfugt";
  for (std::size_t length = 0; length <= letters.size(); ++length) {
    const std::string run = letters.substr(0, length);
    const std::string runFolded = lowered.substr(0, length);
    for (const auto& [text, folded] : {std::pair{run, runFolded},
                                       std::pair{"書" + run, "書" + runFolded},
                                       std::pair{run + "類" + run, runFolded + "類" + runFolded}}) {
      SCOPED_TRACE(text);
      EXPECT_EQ(FoldCase(text), folded);
      EXPECT_EQ(FoldedKey(text).View(), folded);
    }
  }
}

TEST(CaseFoldTest, UpperAndLower) {
  EXPECT_EQ(ToUpper("abc.xdw"), "ABC.XDW");
  EXPECT_EQ(ToLower("ÄÖ"), "äö");
  EXPECT_EQ(ToUpper("あa"), "あA");
}

}  // namespace
}  // namespace veskolm::common
