// Date and time pictures of the format function.
#include <cmath>

#include "common/VbFormatPicture.h"

namespace veskolm::common::format_detail {
namespace {

enum class Field { kLiteral, kYear, kDayOfYear, kMonth, kDay, kHour, kMinute, kSecond };

// A piece of the picture in output order. `text` is filled for literals only, and `width` has a
// meaning for the other fields only.
struct Token {
  Field field = Field::kLiteral;
  int width = 0;  // 1: without leading zero, 2: two digits, 4: four-digit year
  std::string text;
};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Pads but never cuts: 5 at width 2 gives "05", while 123 at width 2 stays "123".
std::string Padded(int value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

// Joins neighbouring literals into one token, so a stretch of plain characters does not become a
// token for each.
void AddLiteral(std::vector<Token>& tokens, std::string_view text) {
  if (!tokens.empty() && tokens.back().field == Field::kLiteral) {
    tokens.back().text.append(text);
  } else {
    tokens.push_back(Token{Field::kLiteral, 0, std::string(text)});
  }
}

// Turns a run of one code letter into fields; a run longer than its longest field carries on
// with the next field of the same letter ("yyyyy" is the four-digit year and the day of year).
void AddRun(std::vector<Token>& tokens, char code, int length) {
  while (length > 0) {
    switch (code) {
      case 'y':
        // The longest field is taken first: "yyy" gives the two-digit year and then the day of
        // year, "yyyyyy" the four-digit year and then the two-digit one.
        if (length >= 4) {
          tokens.push_back(Token{Field::kYear, 4, {}});
          length -= 4;
        } else if (length >= 2) {
          tokens.push_back(Token{Field::kYear, 2, {}});
          length -= 2;
        } else {
          tokens.push_back(Token{Field::kDayOfYear, 1, {}});
          length -= 1;
        }
        break;
      case 'm':
      case 'd':
        if (length > 2) {
          // Month and weekday names are not provided yet: copied as written.
          AddLiteral(tokens, std::string(static_cast<std::size_t>(length), code));
          return;
        }
        // The run is one or two letters long here, so its length is also the width.
        tokens.push_back(Token{code == 'm' ? Field::kMonth : Field::kDay, length, {}});
        return;
      // Tokenize passes only y, m, d, h, n and s, so h, n and s are what is left. Pairs are taken
      // first: "hhh" at five o'clock gives "05" and then "5".
      default: {
        const Field field = code == 'h' ? Field::kHour : code == 'n' ? Field::kMinute : Field::kSecond;
        const int width = length >= 2 ? 2 : 1;
        tokens.push_back(Token{field, width, {}});
        length -= width;
        break;
      }
    }
  }
}

// Works in two passes: the first groups the items into tokens, the second settles which month
// fields mean minutes. The second needs the finished list because it looks ahead to the next
// field.
std::vector<Token> Tokenize(const std::vector<PictureItem>& items) {
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < items.size();) {
    const auto& item = items[i];
    const char code = Lower(item.code);
    if (item.literal) {
      AddLiteral(tokens, item.text);
      ++i;
      continue;
    }
    if (code == 'y' || code == 'm' || code == 'd' || code == 'h' || code == 'n' || code == 's') {
      int length = 0;
      // Upper and lower case count as the same letter, but a literal item ends the run even if its
      // text is that letter. The loop itself moves `i` past the run.
      while (i < items.size() && !items[i].literal && Lower(items[i].code) == code) {
        ++length;
        ++i;
      }
      AddRun(tokens, code, length);
      continue;
    }
    AddLiteral(tokens, std::string(1, item.code));
    ++i;
  }
  // A month field right after an hour field, or right before a second field, means minutes.
  Field previous = Field::kLiteral;
  // Literals are skipped on both sides, so the ":" in "hh:mm" does not separate the fields. In
  // "yyyy/mm/dd hh:mm:ss" the first "mm" stands between year and day and stays a month; the second
  // follows the hour and becomes minutes.
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].field == Field::kLiteral) continue;
    if (tokens[i].field == Field::kMonth) {
      Field next = Field::kLiteral;
      for (std::size_t j = i + 1; j < tokens.size(); ++j) {
        if (tokens[j].field != Field::kLiteral) {
          next = tokens[j].field;
          break;
        }
      }
      if (previous == Field::kHour || next == Field::kSecond) tokens[i].field = Field::kMinute;
    }
    // Takes the field after any change: in "hh:mm/mm" the first "mm" is now minutes, so the second
    // no longer follows an hour and stays a month.
    previous = tokens[i].field;
  }
  return tokens;
}

// Subtracts the day count of 1 January and adds 1, as that day is number 1: 1 February gives 31 +
// 1 = 32. Both counts are built from the date parts alone, so the time of day has no influence.
int DayOfYear(const DateParts& parts) {
  const double first = DateSerial(parts.year, 1, 1).Value();
  const double day = DateSerial(parts.year, parts.month, parts.day).Value();
  return static_cast<int>(std::lround(day - first)) + 1;
}

}  // namespace

std::string FormatDatePicture(VbDate value, const std::vector<PictureItem>& items) {
  const DateParts parts = Decompose(value);
  std::string out;
  for (const auto& token : Tokenize(items)) {
    switch (token.field) {
      case Field::kLiteral: out += token.text; break;
      case Field::kYear:
        // The short year keeps its leading zero: 2005 % 100 is 5, written "05".
        out += token.width == 4 ? Padded(parts.year, 4) : Padded(parts.year % 100, 2);
        break;
      case Field::kDayOfYear: out += std::to_string(DayOfYear(parts)); break;
      case Field::kMonth: out += Padded(parts.month, token.width); break;
      case Field::kDay: out += Padded(parts.day, token.width); break;
      case Field::kHour: out += Padded(parts.hour, token.width); break;
      case Field::kMinute: out += Padded(parts.minute, token.width); break;
      case Field::kSecond: out += Padded(parts.second, token.width); break;
    }
  }
  return out;
}

}  // namespace veskolm::common::format_detail
