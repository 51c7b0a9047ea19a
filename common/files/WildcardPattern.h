// A file-name pattern with "*" and "?", matched without regard to letter case as the Windows
// platform matches them, including its rules for a pattern ending in ".*" or ".".
#pragma once

#include <string>
#include <string_view>

namespace veskolm::common {

class WildcardPattern {
 public:
  explicit WildcardPattern(std::string_view pattern);

  // Whether a file name (UTF-8, without folder) matches.
  bool Matches(std::string_view name) const;
  // The same for a name already passed through FoldCase, which a caller matching one name
  // against several patterns folds once.
  bool MatchesFolded(std::string_view foldedName) const;

  const std::string& Pattern() const { return pattern_; }

 private:
  std::string pattern_;
  std::string folded_;
  // "name.*" also matches "name" and "*." matches only names without a dot, as on the
  // Windows platform: the form without the trailing ".*" or "." and which rule applies.
  std::string withoutDotSuffix_;
  bool dotStarSuffix_ = false;
  bool dotSuffix_ = false;
};

// Matches a folded name against a folded pattern: "*" any run of characters, "?" exactly one
// character (a UTF-8 sequence).
bool WildcardMatchFolded(std::string_view foldedPattern, std::string_view foldedName);

}  // namespace veskolm::common
