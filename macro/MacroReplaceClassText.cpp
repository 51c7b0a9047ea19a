// The text keywords of the macro processor: TRIM, LEFT, RIGHT, MID, LEN, the byte-wise LEFT_B,
// RIGHT_B, MID_B and LEN_B (bytes of the system code page), REPLACE, FORMAT and STR_CONV.
// Counts and positions are UTF-16 code units, as the platform counted them (a character outside
// the Basic Multilingual Plane counts 2), written with at most four digits.
#include <string_view>

#include "common/base/RaisedError.h"
#include "common/base/ReplaceAll.h"
#include "common/base/Utf8.h"
#include "common/vb/VbFormat.h"
#include "common/vb/VbNumber.h"
#include "common/vb/VbStrConv.h"
#include "macro/KeywordErrorFrame.h"
#include "macro/MacroArguments.h"
#include "macro/MacroReplaceClass.h"
#include "macro/VbConstants.h"

namespace veskolm::macro {
namespace {

// Counts and positions of five digits or more leave the call unevaluated.
constexpr std::size_t kMaximumDigits = 4;

// The length of the text is tested, not its value: "0005" fits and "00005" does not. The largest
// value is therefore 9999, which the byte-wise keywords can cast to 16 bits without loss. Empty
// text fits too, which lets a left-out count of MID and MID_B through.
bool FitsCount(const std::string& digits) { return digits.size() <= kMaximumDigits; }

// The value of one to four ASCII digits, as the patterns take them.
int CountOf(const std::string& digits) {
  // "0123" runs through 0, 1, 12 and 123. Empty text would give 0, so MID and MID_B test for a
  // left-out count before calling this.
  int count = 0;
  for (const char c : digits) count = count * 10 + (c - '0');
  return count;
}

// Also reports through length how many bytes the character takes, which ExecTrim needs to step
// over it: 1 for the narrow space, 3 for the ideographic one. Tabs and line breaks are not blanks
// here.
bool IsTrimmedSpace(std::string_view text, std::size_t at, std::size_t& length) {
  const char32_t c = common::DecodeUtf8At(text, at, length);
  return c == U' ' || c == U'\u3000';
}

}  // namespace

// Blanks at both ends are removed, the ideographic space included, since recognised Japanese
// text carries it as often as the narrow one.
std::string MacroReplaceClass::ExecTrim(const std::string& vString) {
  const auto match = MatchEx_Macro(R"(/\%TRIM\(((?:.|\n)*?)\)$/k)", vString);
  if (!HasGroups(match, 1)) return vString;
  const std::string& text = (*match)[3];
  std::size_t begin = 0;
  std::size_t length = 0;
  while (begin < text.size() && IsTrimmedSpace(text, begin, length)) begin += length;
  std::size_t end = text.size();
  // Walks back one character at a time, since UTF-8 can only be decoded from a lead byte. For "a"
  // and an ideographic space (61 E3 80 80), end is 4, start moves from 3 to 1, the blank is 3
  // bytes long and end becomes 1; the "a" then stops the loop. A text of blanks only has begin at
  // its end already and gives empty text.
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    // The character must end exactly at end. If stray continuation bytes follow a blank, its
    // length falls short and the trimming stops, keeping those bytes.
    if (!IsTrimmedSpace(text, start, length) || start + length != end) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

std::string MacroReplaceClass::ExecLeft(const std::string& vString) {
  // The count is what follows the last comma, so the text may hold commas itself: "%LEFT(a,b,2)"
  // takes two units of "a,b" and gives "a,".
  const auto arguments = MatchTextAndCountArguments(R"(/\%LEFT\((.+?),(\d+?)\)$/k)", vString);
  if (!arguments || !FitsCount(arguments->count)) return vString;
  const std::string& text = arguments->text;
  const auto count = static_cast<std::size_t>(CountOf(arguments->count));
  // An ASCII text has one code unit a byte.
  if (common::IsAscii(text)) return text.substr(0, count);
  return common::Utf16Slice(text, 0, count);
}

std::string MacroReplaceClass::ExecRight(const std::string& vString) {
  const auto arguments = MatchTextAndCountArguments(R"(/\%RIGHT\((.+?),(\d+?)\)$/k)", vString);
  if (!arguments || !FitsCount(arguments->count)) return vString;
  const std::string& text = arguments->text;
  const std::size_t length = common::Utf16Length(text);
  const auto count = static_cast<std::size_t>(CountOf(arguments->count));
  // The comparison has to come first: both numbers are unsigned, and length - count would wrap for
  // a count beyond the length. "abcde" with 2 gives the slice from 3, "de".
  return count >= length ? text : common::Utf16Slice(text, length - count, count);
}

std::string MacroReplaceClass::ExecMid(const std::string& vString) {
  // The first reading that fits wins, so "%MID(1,2,3)" means text "1", start 2, count 3, not text
  // "1,2" with start 3.
  const auto match = MatchEx_Macro(R"(/\%MID\((.+?),(\d+?)(?:,(\d+?))?\)$/k)", vString);
  if (!HasGroups(match, 3) || !FitsCount((*match)[4]) || !FitsCount((*match)[5])) return vString;
  const int start = CountOf((*match)[4]);
  // Positions start at 1, and 0 is an error rather than an unevaluated call. No keyword error
  // frame surrounds this handler, so the error leaves it as raised.
  if (start < 1) common::RaiseRuntime(common::kErrInvalidArgument);
  // Without a count the slice runs to the end. "%MID(abcdef,3,2)" becomes offset 2 and count 2,
  // which gives "cd".
  const std::size_t count = (*match)[5].empty() ? std::string::npos
                                                : static_cast<std::size_t>(CountOf((*match)[5]));
  return common::Utf16Slice((*match)[3], static_cast<std::size_t>(start - 1), count);
}

std::string MacroReplaceClass::ExecLen(const std::string& vString) {
  const auto match = MatchEx_Macro(R"(/\%LEN\((.*?)\)$/k)", vString);
  if (!HasGroups(match, 1)) return vString;
  return std::to_string(common::Utf16Length((*match)[3]));
}

std::string MacroReplaceClass::ExecLeftB(const std::string& vString) {
  const auto arguments = MatchTextAndCountArguments(R"(/\%LEFT_B\((.+?),(\d+?)\)$/k)", vString);
  if (!arguments || !FitsCount(arguments->count)) return vString;
  return commonLib_.CLibLeftB(arguments->text,
                              static_cast<std::int16_t>(CountOf(arguments->count)));
}

std::string MacroReplaceClass::ExecRightB(const std::string& vString) {
  const auto arguments =
      MatchTextAndCountArguments(R"(/\%RIGHT_B\((.+?),(\d+?)\)$/k)", vString);
  if (!arguments || !FitsCount(arguments->count)) return vString;
  return commonLib_.ClibRightB(arguments->text,
                               static_cast<std::int16_t>(CountOf(arguments->count)));
}

std::string MacroReplaceClass::ExecMidB(const std::string& vString) {
  const auto match = MatchEx_Macro(R"(/\%MID_B\((.+?),(\d+?)(?:,(\d+?))?\)$/k)", vString);
  if (!HasGroups(match, 3) || !FitsCount((*match)[4]) || !FitsCount((*match)[5])) return vString;
  // -1 stands for a left-out count. CountOf cannot yield it, so it stays distinct from a written
  // 0. The start is handed on as written, without MID's subtraction of 1.
  const auto length =
      (*match)[5].empty() ? std::int16_t{-1} : static_cast<std::int16_t>(CountOf((*match)[5]));
  return commonLib_.ClibMidB((*match)[3], static_cast<std::int16_t>(CountOf((*match)[4])), length);
}

std::string MacroReplaceClass::ExecLenB(const std::string& vString) {
  const auto match = MatchEx_Macro(R"(/\%LEN_B\((.*?)\)$/k)", vString);
  if (!HasGroups(match, 1)) return vString;
  return std::to_string(commonLib_.CLibLenB((*match)[3]));
}

std::string MacroReplaceClass::ExecReplace(const std::string& vString) {
  // The search text needs at least one character; the other two may be empty. Commas beyond the
  // second separator belong to the replacement: "%REPLACE(a-b,-,x,y)" gives "ax,yb".
  const auto match = MatchEx_Macro(
      R"(/\%REPLACE\(((?:.|\n)*?),((?:.|\n)+?),((?:.|\n)*?)\)$/k)", vString);
  if (!HasGroups(match, 3)) return vString;
  // Constants are expanded only after the arguments are split, so a comma in an expansion cannot
  // shift them. The text being searched is not expanded.
  return common::ReplaceAll((*match)[3], ExpandVbConstants((*match)[4]),
                            ExpandVbConstants((*match)[5]));
}

std::string MacroReplaceClass::ExecFormat(const std::string& vString) {
  // The value ends at the first comma, so the format may hold commas: "%FORMAT(1234,#,##0)"
  // applies "#,##0" to "1234".
  const auto match = MatchEx_Macro(R"(/\%FORMAT\((.+?),(.+?)\)$/k)", vString);
  if (!HasGroups(match, 2)) return vString;
  return common::Format(std::string_view((*match)[3]), (*match)[4]);
}

std::string MacroReplaceClass::ExecStrConv(const std::string& vString) {
  return RunInKeywordErrorFrame("STR_CONV", vString, [&] {
    const auto arguments =
        MatchTextAndCountArguments(R"(/\%STR_CONV\((.+?),(\d+?)\)$/k)", vString);
    if (!arguments) return vString;
    // FitsCount is not applied here: a long number reaches CInt instead of leaving the call
    // unevaluated, and an error from CInt or StrConv passes through the frame.
    const std::int16_t conversion = common::CInt(std::string_view(arguments->count));
    return common::StrConv(arguments->text, conversion);
  });
}

}  // namespace veskolm::macro
