// The four rules by which the SQL text builders write values into statements, so that a value
// can never end its literal early or change the statement around it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace veskolm::common {

// A number as SQLite reads it: a text the locale-aware numeric test accepts (blanks, signs,
// thousands separators, full-width digits, exponent) is written as a plain number in the C
// locale ("１,０００" gives 1000); anything else, the empty text included, gives null.
std::string EscapeSqlNumber(const std::string& aValue);

// A text literal: apostrophes doubled, enclosed in apostrophes.
std::string EscapeSqlText(const std::string& aValue);

// A like pattern with "\" as its escape character: "\", "'", "%" and "_" of the value are taken
// literally; a non-empty aLikeFormat supplies the wildcards around the value, written as {0}.
std::string EscapeSqlLike(const std::string& aValue, const std::string& aLikeFormat);

// A date-time literal in SQLite's dashed form ("/" becomes "-"); the empty text gives null.
std::string EscapeSqlDateTime(const std::string& aValue);

// The value escaped by the rule of its data type: 0 text, 1 number, 2 date-time; nothing for any
// other type.
std::optional<std::string> EscapeSqlValue(const std::string& aValue, std::int32_t aDataType);

}  // namespace veskolm::common
