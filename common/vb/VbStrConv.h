// The platform's string conversion (StrConv) for the Japanese locale: letter case, character
// width, hiragana and katakana, and the code-page byte conversions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veskolm::common {

// Conversion flags; a conversion may combine compatible flags (9 = upper case and narrow).
namespace strconv {
inline constexpr std::int32_t kUpperCase = 1;
inline constexpr std::int32_t kLowerCase = 2;
inline constexpr std::int32_t kProperCase = 3;   // first letter of every word upper, others lower
inline constexpr std::int32_t kWide = 4;         // half-width characters to full-width
inline constexpr std::int32_t kNarrow = 8;       // full-width characters to half-width
inline constexpr std::int32_t kKatakana = 16;    // hiragana to katakana
inline constexpr std::int32_t kHiragana = 32;    // katakana to hiragana
inline constexpr std::int32_t kUnicode = 64;     // the text's bytes read as the code page
inline constexpr std::int32_t kFromUnicode = 128;  // the text as code-page bytes, packed
}  // namespace strconv

// The text converted by the flags. Raises 5 (invalid argument) for opposite flags together
// (wide and narrow, katakana and hiragana, the two byte conversions), for a negative value and
// for bits beyond the listed flags. 0 gives the text unchanged.
//
// Texts of the platform were sequences of 16-bit units; the byte conversions keep that model so
// that they undo each other: kFromUnicode packs the code-page bytes two to a unit (a unit that
// is half of a surrogate pair on its own becomes "?"), kUnicode spreads the units' bytes (low
// byte first) and reads them as the code page.
std::string StrConv(std::string_view text, std::int32_t conversion);

}  // namespace veskolm::common
