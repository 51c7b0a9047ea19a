// Letter-case folding for the texts the system compares without regard to case (tree keys,
// keyed lists, name patterns). ASCII takes a fast path; everything else is folded by ICU.
#pragma once

#include <string>
#include <string_view>

namespace veskolm::common {

// The case-folded form of a UTF-8 text: equal results mean "equal without regard to case".
std::string FoldCase(std::string_view utf8);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Upper and lower case of a UTF-8 text, by ICU's root-locale rules.
std::string ToUpper(std::string_view utf8);
std::string ToLower(std::string_view utf8);

}  // namespace veskolm::common
