// Case folding for keys: ASCII and non-ASCII letters, texts without case.
#include "common/base/CaseFold.h"

#include <gtest/gtest.h>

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

TEST(CaseFoldTest, UpperAndLower) {
  EXPECT_EQ(ToUpper("abc.xdw"), "ABC.XDW");
  EXPECT_EQ(ToLower("ÄÖ"), "äö");
  EXPECT_EQ(ToUpper("あa"), "あA");
}

}  // namespace
}  // namespace veskolm::common
