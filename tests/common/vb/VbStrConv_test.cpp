// The string conversion: case, width, kana, their combinations and the byte conversions.
#include "common/vb/VbStrConv.h"

#include <gtest/gtest.h>

#include "common/base/RaisedError.h"

namespace veskolm::common {
namespace {

// Checks StrConv, whose second argument is a sum of flags for case, width, kana and byte
// conversion. The tests cover single flags and sums, the round trip through packed bytes, and the
// refusal of sums that contradict themselves or hold unknown bits.
TEST(VbStrConvTest, ConvertsByFlags) {
  struct Case {
    const char* text;
    int conversion;
    const char* result;
  };
  // Sums combine steps: 9 is 1 + 8, 24 is 16 + 8 and 36 is 32 + 4. Widening joins a narrow kana
  // and its voicing mark into one character, and narrowing splits them again.
  const Case cases[] = {
      {"abc", 1, "ABC"},
      {"ＡＢＣ Abc", 2, "ａｂｃ abc"},
      {"hello wORLD\tnew\nline", 3, "Hello World\tNew\nLine"},
      {"あいう　えお", 3, "あいう　えお"},
      {"ｱｲｳ ｶﾞｷﾞﾊﾟ", 4, "アイウ　ガギパ"},
      {"abc123!~", 4, "ａｂｃ１２３！～"},
      {"ＡＢＣ１２３　ガギパ「ー」", 8, "ABC123 ｶﾞｷﾞﾊﾟ｢ｰ｣"},
      {"ひらがな ゔ ゝ", 16, "ヒラガナ ヴ ヽ"},
      {"カタカナ ヴ ヽ ヷ", 32, "かたかな ゔ ゝ ヷ"},
      {"abc", 9, "ABC"},
      {"ａｂｃ", 9, "ABC"},
      {"ひらがな", 24, "ﾋﾗｶﾞﾅ"},       // katakana first, then narrow
      {"ｶﾀｶﾅ", 36, "かたかな"},         // wide first, then hiragana
      {"abc", 0, "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrConv(c.text, c.conversion), c.result) << c.text << " " << c.conversion;
  }
}

TEST(VbStrConvTest, ByteConversionsUndoEachOther) {
  const std::string packed = StrConv("ab", 128);
  EXPECT_EQ(packed, "扡");  // bytes 61 62 as one 16-bit unit
  EXPECT_EQ(StrConv(packed, 64), "ab");
  // One character unpacks to two bytes, the second zero; the explicit length keeps that zero in
  // the expected string.
  EXPECT_EQ(StrConv("a", 64), std::string("a\0", 2));
  for (const char* text : {"日本語テキスト", "abc", "aあ"}) {
    // An odd number of bytes, as in abc, cannot fill whole 16-bit units, so only the original
    // length is compared.
    EXPECT_EQ(StrConv(StrConv(text, 128), 64).substr(0, std::string(text).size()), text) << text;
  }
}

TEST(VbStrConvTest, RefusesOppositeAndUnknownFlags) {
  // 12, 48 and 192 each join two opposite flags (4 + 8, 16 + 32, 64 + 128), and 13 adds a valid
  // flag to such a pair.
  for (int conversion : {12, 48, 192, 13, 256, 1024, -1}) {
    try {
      StrConv("abc", conversion);
      ADD_FAILURE() << conversion;
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number(), kErrInvalidArgument) << conversion;
    }
  }
}

}  // namespace
}  // namespace veskolm::common
