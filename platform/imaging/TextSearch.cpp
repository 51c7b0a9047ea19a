// Both sides are folded unit by unit (a unit is a character, or a half-width katakana with its
// sound mark), so that every folded character still knows the box it came from.
#include "platform/imaging/TextSearch.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "platform/imaging/CodePoints.h"

namespace veskolm::platform::imaging {
namespace {

bool IsHalfWidthSoundMark(char32_t c) { return c == 0xff9e || c == 0xff9f; }

// The characters of a text grouped into units.
std::vector<std::u32string> SplitUnits(std::string_view text) {
  std::vector<std::u32string> units;
  for (size_t at = 0; at < text.size();) {
    const char32_t c = NextCodePoint(text, at);
    if (IsHalfWidthSoundMark(c) && !units.empty() && units.back().size() == 1 && units.back()[0] >= 0xff66 &&
        units.back()[0] <= 0xff9d) {
      units.back().push_back(c);
    } else {
      units.push_back(std::u32string(1, c));
    }
  }
  return units;
}

std::u32string FoldWidth(const std::u32string& unit) {
  const char32_t first = unit[0];
  if (first != 0x3000 && (first < 0xff00 || first > 0xffef)) return unit;
  // Full-width ASCII, half-width katakana (with its sound mark) and the other width variants:
  // their compatibility form is the counterpart of the other width.
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  if (U_FAILURE(status)) return unit;
  icu::UnicodeString source;
  for (char32_t c : unit) source.append(static_cast<UChar32>(c));
  const icu::UnicodeString folded = nfkc->normalize(source, status);
  if (U_FAILURE(status)) return unit;
  std::u32string out;
  for (int32_t i = 0; i < folded.length();) {
    const UChar32 c = folded.char32At(i);
    out.push_back(static_cast<char32_t>(c));
    i += U16_LENGTH(c);
  }
  return out;
}

char32_t FoldKana(char32_t c) {
  // Katakana and hiragana blocks run parallel, 0x60 apart.
  if (c >= 0x30a1 && c <= 0x30f6) return c - 0x60;
  if (c == 0x30fd || c == 0x30fe) return c - 0x60;
  return c;
}

// The folded characters of one unit; empty for blanks.
std::u32string FoldUnit(const std::u32string& unit, const SearchFlags& flags) {
  std::u32string folded = flags.ignoreWidth ? FoldWidth(unit) : unit;
  std::u32string out;
  for (char32_t c : folded) {
    if (u_isUWhiteSpace(static_cast<UChar32>(c))) continue;
    if (flags.ignoreKana) c = FoldKana(c);
    if (flags.ignoreCase) c = static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
    out.push_back(c);
  }
  return out;
}

// The rectangle of unit `index` of `count` units sharing `rect`.
TextRect ShareOf(const TextRect& rect, size_t index, size_t count) {
  if (count <= 1) return rect;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  TextRect part = rect;
  const auto at = [&](int length, size_t i) { return static_cast<int>(static_cast<long long>(length) * i / count); };
  if (height > width) {
    part.top = rect.top + at(height, index);
    part.bottom = rect.top + at(height, index + 1);
  } else {
    part.left = rect.left + at(width, index);
    part.right = rect.left + at(width, index + 1);
  }
  return part;
}

struct Located {
  size_t box;
  size_t unit;
  size_t units;
};

}  // namespace

std::vector<TextHit> FindTextHits(const std::vector<SearchBox>& boxes, std::string_view needle,
                                  const SearchFlags& flags) {
  std::u32string folded;
  for (const std::u32string& unit : SplitUnits(needle)) folded += FoldUnit(unit, flags);
  if (folded.empty()) return {};

  std::u32string haystack;
  std::vector<Located> origin;  // per character of haystack
  for (size_t b = 0; b < boxes.size(); ++b) {
    const std::vector<std::u32string> units = SplitUnits(boxes[b].text);
    for (size_t u = 0; u < units.size(); ++u) {
      for (char32_t c : FoldUnit(units[u], flags)) {
        haystack.push_back(c);
        origin.push_back({b, u, units.size()});
      }
    }
  }

  std::vector<TextHit> hits;
  size_t from = 0;
  while (from + folded.size() <= haystack.size()) {
    const size_t at = haystack.find(folded, from);
    if (at == std::u32string::npos) break;
    // A hit begins and ends at whole units: ﾊ is not found inside ﾊﾞ.
    const auto startsUnit = [&](size_t i) {
      return i == 0 || i >= origin.size() || origin[i].box != origin[i - 1].box || origin[i].unit != origin[i - 1].unit;
    };
    if (!startsUnit(at) || !startsUnit(at + folded.size())) {
      from = at + 1;
      continue;
    }
    TextHit hit;
    std::vector<int> lines;
    for (size_t i = at; i < at + folded.size(); ++i) {
      const Located& where = origin[i];
      if (i > at && where.box == origin[i - 1].box && where.unit == origin[i - 1].unit) continue;
      const SearchBox& box = boxes[where.box];
      const TextRect part = ShareOf(box.rect, where.unit, where.units);
      const auto line = std::find(lines.begin(), lines.end(), box.line);
      if (line == lines.end()) {
        lines.push_back(box.line);
        hit.rects.push_back(part);
        continue;
      }
      TextRect& merged = hit.rects[static_cast<size_t>(line - lines.begin())];
      merged.left = std::min(merged.left, part.left);
      merged.top = std::min(merged.top, part.top);
      merged.right = std::max(merged.right, part.right);
      merged.bottom = std::max(merged.bottom, part.bottom);
    }
    hits.push_back(std::move(hit));
    from = at + folded.size();
  }
  return hits;
}

}  // namespace veskolm::platform::imaging
