// String conversions: case and width through ICU, kana through the fixed offset between the
// hiragana and katakana blocks, byte conversions through the code page.
#include "common/vb/VbStrConv.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <vector>

#include "common/base/CaseFold.h"
#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "common/base/Utf8.h"

namespace veskolm::common {
namespace {

using namespace strconv;

// Applies a set of flags to a UTF-8 text as a fixed chain of steps, each handing a new text to the
// next: bytes read as the code page, case, widening, kana, narrowing, bytes packed. The flags
// choose which steps run, not their order. Kana and proper case walk the text by code point, while
// the two byte conversions go through 16-bit units and mirror each other.
constexpr std::int32_t kKnownFlags = 0xFF;

// Transliterators are costly to create; one of each per thread, since they are not thread-safe.
icu::Transliterator& WidthTransliterator(bool toWide) {
  thread_local std::unique_ptr<icu::Transliterator> wide;
  thread_local std::unique_ptr<icu::Transliterator> narrow;
  auto& slot = toWide ? wide : narrow;
  // Built at the first use of this direction on the thread, then reused; the returned reference
  // belongs to the thread and must not be handed to another.
  if (!slot) {
    UErrorCode status = U_ZERO_ERROR;
    slot.reset(icu::Transliterator::createInstance(
        toWide ? "Halfwidth-Fullwidth" : "Fullwidth-Halfwidth", UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !slot) RaiseRuntime(kErrInvalidArgument);
  }
  return *slot;
}

std::string ConvertWidth(std::string_view text, bool toWide) {
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  WidthTransliterator(toWide).transliterate(unicode);
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

// Hiragana U+3041-U+3096 and the iteration marks U+309D-U+309E lie 0x60 below their katakana.
std::string ConvertKana(std::string_view text, bool toKatakana) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0, n = 0; i < text.size(); i += n) {
    char32_t cp = DecodeUtf8At(text, i, n);
    if (toKatakana) {
      // あ (U+3042) becomes ア (U+30A2). Code points outside these ranges, such as the long vowel
      // mark U+30FC, pass unchanged.
      if ((cp >= 0x3041 && cp <= 0x3096) || cp == 0x309D || cp == 0x309E) cp += 0x60;
    } else {
      if ((cp >= 0x30A1 && cp <= 0x30F6) || cp == 0x30FD || cp == 0x30FE) cp -= 0x60;
    }
    // A real U+FFFD takes three bytes in UTF-8, so one decoded from a single high byte marks
    // malformed input; that byte is copied as it stands.
    if (cp == 0xFFFD && n == 1 && static_cast<unsigned char>(text[i]) >= 0x80) {
      out.append(text.substr(i, n));
    } else {
      AppendUtf8(out, cp);
    }
  }
  return out;
}

bool IsWordSeparator(char32_t cp) {
  return cp == 0 || (cp >= 9 && cp <= 13) || cp == ' ' || cp == 0x3000;
}

std::string ProperCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool wordStart = true;
  for (std::size_t i = 0, n = 0; i < text.size(); i += n) {
    const char32_t cp = DecodeUtf8At(text, i, n);
    if (IsWordSeparator(cp)) {
      out.append(text.substr(i, n));
      wordStart = true;
      continue;
    }
    // The mapping is one code point to one, and only separators start a word: "o'neil mary-ann"
    // becomes "O'neil Mary-ann".
    const auto mapped = static_cast<char32_t>(
        wordStart ? u_toupper(static_cast<UChar32>(cp)) : u_tolower(static_cast<UChar32>(cp)));
    if (mapped == cp) {
      out.append(text.substr(i, n));
    } else {
      AppendUtf8(out, mapped);
    }
    wordStart = false;
  }
  return out;
}

std::vector<char16_t> ToUnits(std::string_view text) {
  std::vector<char16_t> units;
  units.reserve(text.size());
  for (std::size_t i = 0, n = 0; i < text.size(); i += n) {
    const char32_t cp = DecodeUtf8At(text, i, n);
    if (cp >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
      units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(cp));
    }
  }
  return units;
}

std::string FromUnits(const std::vector<char16_t>& units) {
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    // A lead unit counts only with a trail unit right after it; the pair is then consumed together
    // by the additional step of i.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                          (static_cast<char32_t>(units[i + 1]) - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      out.push_back('?');
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::string PackAnsiBytes(std::string_view text) {
  const std::string bytes = ToAnsi(text);
  std::vector<char16_t> units;
  units.reserve(bytes.size() / 2 + 1);
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const auto low = static_cast<unsigned char>(bytes[i]);
    // An odd last byte gets a zero high byte: "ABC" packs into 0x4241 and 0x0043.
    const auto high = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    units.push_back(static_cast<char16_t>(low | (high << 8)));
  }
  return FromUnits(units);
}

std::string SpreadUnitBytes(std::string_view text) {
  std::string bytes;
  for (const char16_t unit : ToUnits(text)) {
    // Low byte first, the order PackAnsiBytes packs in; the two must change together.
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return FromAnsi(bytes);
}

}  // namespace

std::string StrConv(std::string_view text, std::int32_t conversion) {
  if (conversion < 0 || (conversion & ~kKnownFlags) != 0 ||
      ((conversion & kWide) && (conversion & kNarrow)) ||
      ((conversion & kKatakana) && (conversion & kHiragana)) ||
      ((conversion & kUnicode) && (conversion & kFromUnicode))) {
    RaiseRuntime(kErrInvalidArgument);
  }
  std::string out(text);
  // Runs first so that the later steps see readable characters instead of packed bytes.
  if (conversion & kUnicode) out = SpreadUnitBytes(out);
  // Upper and lower together are 3, which is proper case, so the check above does not treat them
  // as opposites.
  switch (conversion & kProperCase) {
    case kUpperCase: out = ToUpper(out); break;
    case kLowerCase: out = ToLower(out); break;
    case kProperCase: out = ProperCase(out); break;
    default: break;
  }
  // Half-width katakana have no hiragana: widen before turning katakana into hiragana, and turn
  // hiragana into katakana before narrowing.
  if (conversion & kWide) out = ConvertWidth(out, true);
  if (conversion & kKatakana) out = ConvertKana(out, true);
  // 36 turns ｱ into ア and then あ; 32 alone leaves ｱ, which lies outside ConvertKana's ranges.
  if (conversion & kHiragana) out = ConvertKana(out, false);
  if (conversion & kNarrow) out = ConvertWidth(out, false);
  // Runs last, because packed units are no longer the letters that case, width and kana work on.
  if (conversion & kFromUnicode) out = PackAnsiBytes(out);
  return out;
}

}  // namespace veskolm::common
