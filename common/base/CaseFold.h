// Letter-case folding for the texts the system compares without regard to case (tree keys,
// keyed lists, name patterns). ASCII takes a fast path; everything else is folded by ICU.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veskolm::common {

// The case-folded form of a UTF-8 text: equal results mean "equal without regard to case".
std::string FoldCase(std::string_view utf8);

// The case-folded form of a key looked up in a keyed list, as FoldCase gives it, made in place
// for the usual key (ASCII or Japanese, not long): every lookup of a tree key folds it, and
// most of a run's lookups must not cost an allocation.
class FoldedKey {
 public:
  explicit FoldedKey(std::string_view utf8);
  FoldedKey(const FoldedKey&) = delete;
  FoldedKey& operator=(const FoldedKey&) = delete;

  std::string_view View() const { return view_; }
  // Whether the folded form is the text with its ASCII letters lowered and every other byte
  // kept, so that a holder of the text can compare against it without keeping it.
  bool Lowered() const { return lowered_; }

 private:
  static constexpr std::size_t kInPlace = 200;
  char inPlace_[kInPlace];
  std::string folded_;  // keys too long for the place above, or folded by ICU
  std::string_view view_;
  bool lowered_ = false;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Upper and lower case of a UTF-8 text, by ICU's root-locale rules.
std::string ToUpper(std::string_view utf8);
std::string ToLower(std::string_view utf8);

}  // namespace veskolm::common
