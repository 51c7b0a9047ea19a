// Date and time pictures of the format function, with the names of the Japanese locale.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/base/Utf8.h"
#include "common/vb/VbDateEra.h"
#include "common/vb/VbFormatPicture.h"

namespace veskolm::common::format_detail {
namespace {

enum class Field {
  kLiteral,
  kYear,            // width 4 or 2
  kDayOfYear,       // y
  kMonth,           // width 1 or 2
  kMonthName,       // width 3 (abbreviated) or 4
  kDay,             // width 1 or 2
  kWeekdayName,     // width 3 (abbreviated) or 4
  kShortDate,       // ddddd
  kLongDate,        // dddddd
  kWeekday,         // w
  kWeekOfYear,      // ww
  kQuarter,         // q
  kHour,
  kMinute,
  kSecond,
  kEraName,         // width 1 (letter), 2 (first character), 3 (name)
  kEraYear,         // width 1 or 2
  kGeneralDate,     // c
  kLongTime,        // ttttt
  kAmPm,            // text holds the picture's spelling of the marker
};

struct Token {
  Field field = Field::kLiteral;
  int width = 0;
  std::string text;
};

// Names of the Japanese locale.
constexpr std::string_view kWeekdayAbbreviations[] = {"日", "月", "火", "水", "木", "金", "土"};
constexpr std::string_view kWeekdayNames[] = {"日曜日", "月曜日", "火曜日", "水曜日",
                                              "木曜日", "金曜日", "土曜日"};
constexpr std::string_view kMorning = "午前";
constexpr std::string_view kAfternoon = "午後";

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Padded(int value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

void AddLiteral(std::vector<Token>& tokens, std::string_view text) {
  if (!tokens.empty() && tokens.back().field == Field::kLiteral) {
    tokens.back().text.append(text);
  } else {
    tokens.push_back(Token{Field::kLiteral, 0, std::string(text)});
  }
}

void AddField(std::vector<Token>& tokens, Field field, int width) {
  tokens.push_back(Token{field, width, {}});
}

// Turns a run of one code letter into fields; a run longer than its longest field carries on
// with the next field of the same letter ("yyyyy" is the four-digit year and the day of year).
void AddRun(std::vector<Token>& tokens, char code, int length) {
  while (length > 0) {
    int used = 1;
    switch (code) {
      case 'y':
        if (length >= 4) {
          AddField(tokens, Field::kYear, 4), used = 4;
        } else if (length >= 2) {
          AddField(tokens, Field::kYear, 2), used = 2;
        } else {
          AddField(tokens, Field::kDayOfYear, 1);
        }
        break;
      case 'm':
        used = std::min(length, 4);
        AddField(tokens, used <= 2 ? Field::kMonth : Field::kMonthName, used);
        break;
      case 'd':
        used = std::min(length, 6);
        if (used <= 2) AddField(tokens, Field::kDay, used);
        else if (used <= 4) AddField(tokens, Field::kWeekdayName, used);
        else AddField(tokens, used == 5 ? Field::kShortDate : Field::kLongDate, used);
        break;
      case 'a':
        // Only "aaa" and "aaaa" are weekday names; shorter runs are text.
        if (length < 3) {
          AddLiteral(tokens, std::string(static_cast<std::size_t>(length), 'a'));
          used = length;
        } else {
          used = std::min(length, 4);
          AddField(tokens, Field::kWeekdayName, used);
        }
        break;
      case 'w':
        used = std::min(length, 2);
        AddField(tokens, used == 1 ? Field::kWeekday : Field::kWeekOfYear, used);
        break;
      case 'q': AddField(tokens, Field::kQuarter, 1); break;
      case 'g':
        used = std::min(length, 3);
        AddField(tokens, Field::kEraName, used);
        break;
      case 'e':
        used = std::min(length, 2);
        AddField(tokens, Field::kEraYear, used);
        break;
      case 'c': AddField(tokens, Field::kGeneralDate, 1); break;
      case 't':
        if (length >= 5) {
          AddField(tokens, Field::kLongTime, 5), used = 5;
        } else {
          AddLiteral(tokens, std::string(static_cast<std::size_t>(length), 't'));
          used = length;
        }
        break;
      default: {
        const Field field = code == 'h' ? Field::kHour : code == 'n' ? Field::kMinute : Field::kSecond;
        used = std::min(length, 2);
        AddField(tokens, field, used);
        break;
      }
    }
    length -= used;
  }
}

bool IsRunCode(char code) {
  switch (code) {
    case 'y': case 'm': case 'd': case 'a': case 'w': case 'q': case 'g': case 'e':
    case 'c': case 't': case 'h': case 'n': case 's':
      return true;
    default:
      return false;
  }
}

// The length of the day-half marker spelled at items[i] ("AM/PM", "A/P" or "AMPM", in either
// case, unquoted), or 0.
std::size_t AmPmLength(const std::vector<PictureItem>& items, std::size_t i) {
  auto spells = [&](std::string_view word) {
    if (i + word.size() > items.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
      const auto& item = items[i + k];
      if (item.literal || Lower(item.code) != word[k]) return false;
    }
    return true;
  };
  for (std::string_view word : {"am/pm", "a/p", "ampm"}) {
    if (spells(word)) return word.size();
  }
  return 0;
}

std::vector<Token> Tokenize(const std::vector<PictureItem>& items) {
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < items.size();) {
    const auto& item = items[i];
    if (item.literal) {
      AddLiteral(tokens, item.text);
      ++i;
      continue;
    }
    if (const std::size_t length = AmPmLength(items, i)) {
      std::string spelling;
      for (std::size_t k = 0; k < length; ++k) spelling.push_back(items[i + k].code);
      tokens.push_back(Token{Field::kAmPm, 0, spelling});
      i += length;
      continue;
    }
    const char code = Lower(item.code);
    if (IsRunCode(code)) {
      int length = 0;
      while (i < items.size() && !items[i].literal && Lower(items[i].code) == code &&
             (length == 0 || AmPmLength(items, i) == 0)) {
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
    previous = tokens[i].field;
  }
  return tokens;
}

int DayOfYear(const DateParts& parts) {
  const double first = DateSerial(parts.year, 1, 1).Value();
  const double day = DateSerial(parts.year, parts.month, parts.day).Value();
  return static_cast<int>(std::lround(day - first)) + 1;
}

// Week of the year with Sunday as the first day and the week holding 1 January as week 1.
int WeekOfYear(const DateParts& parts) {
  const int firstWeekday = Decompose(DateSerial(parts.year, 1, 1)).weekday;
  return (DayOfYear(parts) + firstWeekday - 2) / 7 + 1;
}

// The day-half marker in the picture's spelling: "AM/PM" writes AM or PM, "am/pm" am or pm,
// "A/P" A or P, and "AMPM" the locale's 午前 or 午後.
std::string DayHalfText(const std::string& spelling, bool afternoon) {
  if (spelling.size() == 4) return std::string(afternoon ? kAfternoon : kMorning);
  const std::size_t slash = spelling.find('/');
  return afternoon ? spelling.substr(slash + 1) : spelling.substr(0, slash);
}

std::string ShortDate(const DateParts& p) {
  return Padded(p.year, 4) + "/" + Padded(p.month, 2) + "/" + Padded(p.day, 2);
}

std::string LongDate(const DateParts& p) {
  return Padded(p.year, 4) + "年" + std::to_string(p.month) + "月" + std::to_string(p.day) + "日";
}

std::string LongTime(const DateParts& p) {
  return std::to_string(p.hour) + ":" + Padded(p.minute, 2) + ":" + Padded(p.second, 2);
}

std::string EraName(const JapaneseEraYear& era, int width) {
  if (width >= 3) return era.name;
  if (width == 1) return era.letter;
  std::size_t length = 0;
  if (!era.name.empty()) DecodeUtf8At(era.name, 0, length);
  return era.name.substr(0, length);
}

}  // namespace

std::string FormatDatePicture(VbDate value, const std::vector<PictureItem>& items) {
  const DateParts parts = Decompose(value);
  const std::vector<Token> tokens = Tokenize(items);
  bool twelveHour = false;
  for (const auto& token : tokens) twelveHour = twelveHour || token.field == Field::kAmPm;
  const int hour = twelveHour ? (parts.hour % 12 == 0 ? 12 : parts.hour % 12) : parts.hour;
  std::string out;
  for (const auto& token : tokens) {
    switch (token.field) {
      case Field::kLiteral: out += token.text; break;
      case Field::kYear:
        out += token.width == 4 ? Padded(parts.year, 4) : Padded(parts.year % 100, 2);
        break;
      case Field::kDayOfYear: out += std::to_string(DayOfYear(parts)); break;
      case Field::kMonth: out += Padded(parts.month, token.width); break;
      case Field::kMonthName:
        // The Japanese locale's abbreviated month name is the number alone.
        out += std::to_string(parts.month) + (token.width == 4 ? "月" : "");
        break;
      case Field::kDay: out += Padded(parts.day, token.width); break;
      case Field::kWeekdayName:
        out += token.width == 3 ? kWeekdayAbbreviations[parts.weekday - 1]
                                : kWeekdayNames[parts.weekday - 1];
        break;
      case Field::kShortDate: out += ShortDate(parts); break;
      case Field::kLongDate: out += LongDate(parts); break;
      case Field::kWeekday: out += std::to_string(parts.weekday); break;
      case Field::kWeekOfYear: out += std::to_string(WeekOfYear(parts)); break;
      case Field::kQuarter: out += std::to_string((parts.month - 1) / 3 + 1); break;
      case Field::kHour: out += Padded(hour, token.width); break;
      case Field::kMinute: out += Padded(parts.minute, token.width); break;
      case Field::kSecond: out += Padded(parts.second, token.width); break;
      case Field::kEraName: out += EraName(JapaneseEraOf(value), token.width); break;
      case Field::kEraYear: out += Padded(JapaneseEraOf(value).year, token.width); break;
      case Field::kGeneralDate: out += DateToText(value); break;
      case Field::kLongTime: out += LongTime(parts); break;
      case Field::kAmPm: out += DayHalfText(token.text, parts.hour >= 12); break;
    }
  }
  return out;
}

}  // namespace veskolm::common::format_detail
