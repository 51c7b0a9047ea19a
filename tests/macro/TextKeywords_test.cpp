// The text keywords through one evaluation pass: arguments, four-digit guards, characters
// against code-page bytes, the escapes of REPLACE, FORMAT and STR_CONV with its error frame.
#include <gtest/gtest.h>

#include <string>

#include "KeywordTestSupport.h"
#include "common/base/RaisedError.h"

namespace veskolm::macro {
namespace {

using testing::ErrorOf;
using testing::Evaluate;

struct Case {
  std::string text;
  std::string expected;
};

void ExpectAll(std::initializer_list<Case> cases) {
  for (const auto& c : cases) EXPECT_EQ(Evaluate(c.text), c.expected) << c.text;
}

TEST(TextKeywordsTest, TrimLenAndCharacterParts) {
  ExpectAll({
      {"[{%TRIM(  a b  )}]", "[a b]"},
      {"[{%TRIM()}]", "[]"},
      {"[{%TRIM(\xE3\x80\x80" "a\xE3\x80\x80)}]", "[a]"},  // ideographic spaces
      {"[{%TRIM( a\nb )}]", "[a\nb]"},
      {"{%TRIM(\t a\t)}", "\t a\t"},  // only blanks are trimmed
      {"{%LEFT(abc,5)}", "abc"},
      {"[{%LEFT(abc,0)}]", "[]"},
      {"{%LEFT(a,b,1)}", "a"},  // only the last argument must be digits
      {"{%LEFT(abc,9999)}", "abc"},
      {"{%LEFT(abcdef,0003)}", "abc"},
      {"{%LEFT(abc,10000)}", "%LEFT(abc,10000)"},
      {"{%LEFT(abc)}", "%LEFT(abc)"},
      {"{%LEFT(a\nb,1)}", "%LEFT(a\nb,1)"},
      {"{%LEFT(あいう,2)}", "あい"},
      {"{%LEFT(a\\,b,2)}", "a,"},
      {"{%RIGHT(abcdef,2)}", "ef"},
      {"{%RIGHT(あいう,5)}", "あいう"},
      {"[{%RIGHT(abc,0)}]", "[]"},
      {"{%MID(abcdef,3)}", "cdef"},
      {"{%MID(abcdef,3,2)}", "cd"},
      {"[{%MID(abc,5)}]", "[]"},
      {"[{%MID(abc,2,0)}]", "[]"},
      {"{%MID(あいうえお,2,3)}", "いうえ"},
      {"{%MID(abc,1,10000)}", "%MID(abc,1,10000)"},
      {"{%LEN()}", "0"},
      {"{%LEN(あいう)}", "3"},
      {"{%LEN(a,b)}", "3"},
      {"{%LEN_B(あいう)}", "6"},
      {"{%LEN_B(aあ)}", "3"},
      {"{%LEN_B()}", "0"},
      {"{%LEFT_B(aあい,2)}", "a"},  // never ends inside a double-byte character
      {"{%LEFT_B(aあい,3)}", "aあ"},
      {"{%RIGHT_B(あいb,2)}", "b"},
      {"{%RIGHT_B(あいb,3)}", "いb"},
      {"{%MID_B(aあいう,2,4)}", "あい"},
      {"{%MID_B(aあいう,3)}", "いう"},  // a start inside a character moves on
      {"{%LEFT_B(abc,10000)}", "%LEFT_B(abc,10000)"},
  });
}

// Counts are UTF-16 units, as LEN gives them: 𠮷 (U+20BB7) counts 2, so the counts of LEN,
// LEFT, RIGHT and MID agree; a cut through its two halves leaves it out rather than give half
// a character.
TEST(TextKeywordsTest, CharacterCountsAreUtf16Units) {
  ExpectAll({
      {"{%LEN(𠮷野家)}", "4"},
      {"{%LEFT(𠮷野家,3)}", "𠮷野"},
      {"[{%LEFT(𠮷野家,1)}]", "[]"},
      {"{%RIGHT(野家𠮷,2)}", "𠮷"},
      {"{%RIGHT(𠮷野,2)}", "野"},
      {"{%RIGHT(𠮷野,3)}", "𠮷野"},
      {"{%MID(a𠮷b,2,2)}", "𠮷"},
      {"[{%MID(a𠮷b,2,1)}]", "[]"},
      {"{%MID(a𠮷b,3)}", "b"},
      {"{%MID(a𠮷b𠮷,4)}", "b𠮷"},
      {"{%LEN({%LEFT(𠮷𠮷𠮷,5)})}", "4"},
  });
}

TEST(TextKeywordsTest, FailuresOfTheUnderlyingOperationsPassThrough) {
  for (const char* text : {"{%MID(abc,0)}", "{%LEFT_B(abc,0)}", "{%RIGHT_B(abc,0)}",
                           "{%MID_B(abc,0)}", "{%MID_B(abc,4)}"}) {
    EXPECT_EQ(ErrorOf(text).number, common::kErrInvalidArgument) << text;
  }
}

TEST(TextKeywordsTest, Replace) {
  ExpectAll({
      {"{%REPLACE(a-b-c,-,vbCrLf)}", "a\r\nb\r\nc"},
      {"{%REPLACE(a-b,-,vbCr vbLf vbTab)}", "a\r \n \tb"},
      {"{%REPLACE(a-b,-,vbcrlf)}", "avbcrlfb"},
      {"{%REPLACE(a-b,-,vbCrLfX)}", "a\r\nXb"},
      {"{%REPLACE(x,x,a,b)}", "a,b"},  // the replacement may hold plain commas
      {"{%REPLACE(a\\,b,\\,,;)}", "a;b"},
      {"{%REPLACE(aaa,aa,b)}", "ba"},  // replaced parts are not searched again
      {"{%REPLACE(aXa,x,y)}", "aXa"},  // letter case is significant
      {"[{%REPLACE(abc,b,)}]", "[ac]"},
      {"[{%REPLACE(,b,c)}]", "[]"},
      {"{%REPLACE(abc,,c)}", "%REPLACE(abc,,c)"},
      {"{%REPLACE(a\nb,\n,+)}", "a+b"},
      // The search text and the replacement are expanded, the text is not.
      {"{%REPLACE(a\tb,vbTab,x)}", "axb"},
      {"{%REPLACE(vbTab,vbTab,x)}", "vbTab"},
  });
}

TEST(TextKeywordsTest, Format) {
  ExpectAll({
      {"{%FORMAT(1234567,#,##0)}", "1,234,567"},
      {"{%FORMAT(2024/01/05,yyyymmdd)}", "20240105"},
      {"{%FORMAT(2024/01/05,ggge年m月d日(aaa))}", "令和6年1月5日(金)"},
      {"{%FORMAT(7,000)}", "007"},
      {"{%FORMAT(abc,>)}", "ABC"},
      {"{%FORMAT(abc,0000)}", "abc"},
      {"{%FORMAT(1234567,@@@-@@@@)}", "123-4567"},
      {"{%FORMAT(abc)}", "%FORMAT(abc)"},
  });
}

TEST(TextKeywordsTest, StrConv) {
  ExpectAll({
      {"{%STR_CONV(abc,1)}", "ABC"},
      {"{%STR_CONV(ABC def,3)}", "Abc Def"},
      {"{%STR_CONV(ｱｲｳｶﾞ,4)}", "アイウガ"},
      {"{%STR_CONV(ＡＢＣ１,8)}", "ABC1"},
      {"{%STR_CONV(ａｂｃ,9)}", "ABC"},
      {"{%STR_CONV(ひらがな,16)}", "ヒラガナ"},
      {"{%STR_CONV(カタカナ,32)}", "かたかな"},
      {"{%STR_CONV(abc,-1)}", "%STR_CONV(abc,-1)"},
  });
  const auto invalid = ErrorOf("{%STR_CONV(abc,12)}");
  EXPECT_EQ(invalid.number, common::kErrValidation);
  EXPECT_EQ(invalid.description.rfind("STR_CONVマクロでエラーが発生しました。No = 5:", 0), 0u)
      << invalid.description;
  EXPECT_NE(invalid.description.find(" マクロ=%STR_CONV(abc,12)"), std::string::npos);
  const auto overflow = ErrorOf("{%STR_CONV(abc,32768)}");
  EXPECT_EQ(overflow.number, common::kErrValidation);
  EXPECT_EQ(overflow.description.rfind("STR_CONVマクロでエラーが発生しました。No = 6:", 0), 0u);
}

}  // namespace
}  // namespace veskolm::macro
