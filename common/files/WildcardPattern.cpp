// Case-insensitive wildcard matching of file names.
#include "common/files/WildcardPattern.h"

#include "common/base/CaseFold.h"

namespace veskolm::common {
namespace {

// Matches file names against a pattern whose letter case was folded once in the constructor. The
// constructor also notes a special ending, ".*" or ".", and stores the pattern without it. A name
// to be tested is folded, the ending decides which stored form applies, and one matcher then
// compares the two texts byte by byte, stepping over whole UTF-8 characters for the wildcards.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Index just behind the UTF-8 character that starts at `i`.
std::size_t NextCharacter(std::string_view text, std::size_t i) {
  ++i;
  while (i < text.size() && IsContinuationByte(text[i])) ++i;
  return i;
}

}  // namespace

bool WildcardMatchFolded(std::string_view pattern, std::string_view name) {
  std::size_t p = 0;
  std::size_t n = 0;
  // Only the last "*" is ever retried. For "a*b" and "axb" the "b" fails on "x", so the star takes
  // "x" and "b" then fits.
  std::size_t starP = std::string_view::npos;
  std::size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starN = n;
      continue;
    }
    if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n = NextCharacter(name, n);
      continue;
    }
    if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
      continue;
    }
    if (starP == std::string_view::npos) return false;
    // Let the last "*" take one more character and try the rest again.
    p = starP;
    starN = NextCharacter(name, starN);
    n = starN;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

WildcardPattern::WildcardPattern(std::string_view pattern)
    : pattern_(pattern), folded_(FoldCase(pattern)) {
  if (folded_.size() >= 2 && folded_.compare(folded_.size() - 2, 2, ".*") == 0) {
    dotStarSuffix_ = true;
    withoutDotSuffix_ = folded_.substr(0, folded_.size() - 2);
  } else if (folded_.size() >= 2 && folded_.back() == '.' &&
             folded_.find_first_not_of('.') != std::string::npos) {
    dotSuffix_ = true;
    withoutDotSuffix_ = folded_.substr(0, folded_.size() - 1);
  }
}

bool WildcardPattern::Matches(std::string_view name) const { return MatchesFolded(FoldCase(name)); }

bool WildcardPattern::MatchesFolded(std::string_view name) const {
  if (dotSuffix_) {
    // The full pattern is not tried here: "a." matches "a" but not "a.".
    return name.find('.') == std::string_view::npos && WildcardMatchFolded(withoutDotSuffix_, name);
  }
  if (WildcardMatchFolded(folded_, name)) return true;
  return dotStarSuffix_ && WildcardMatchFolded(withoutDotSuffix_, name);
}

}  // namespace veskolm::common
