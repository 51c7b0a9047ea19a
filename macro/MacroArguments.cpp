// Protecting and restoring the argument characters of call texts, and the match of the commonest
// argument shape without the expression engine.
#include "macro/MacroArguments.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string.h>  // memrchr

namespace veskolm::macro {
namespace {

// The start markers pair off in text order, each with the first end marker behind it that no
// earlier one took; the characters between a pair are protected, and the pair dropped. A start
// marker without an end marker behind it stays, as do all after it. (The pairs of a result
// inside a result overlap: its inner end marker closes the outer start marker's pair, and the
// inner start marker pairs with the outer end marker.) So a start marker pairs exactly when
// fewer start markers wait for their end than end markers are still ahead, and every end marker
// that comes while one waits closes a pair.
std::string ProtectResults(const std::string& vString) {
  const std::size_t first = vString.find(kResultStart);
  if (first == std::string::npos) return vString;
  const char* const from = vString.data();
  const std::size_t size = vString.size();
  std::size_t endsAhead = 0;
  for (const void* at = std::memchr(from + first, kResultEnd, size - first); at != nullptr;) {
    ++endsAhead;
    const char* next = static_cast<const char*>(at) + 1;
    at = std::memchr(next, kResultEnd, static_cast<std::size_t>(from + size - next));
  }
  std::string text = vString;
  char* const to = text.data();
  std::size_t kept = first;
  std::size_t waiting = 0;
  bool pairing = true;
  for (std::size_t i = first; i < size; ++i) {
    char c = from[i];
    if (c == kResultEnd) {
      --endsAhead;
      if (waiting > 0) {
        --waiting;
        continue;
      }
    } else if (c == kResultStart && pairing) {
      if (waiting < endsAhead) {
        ++waiting;
        continue;
      }
      pairing = false;
    } else if (waiting > 0) {
      if (c == ',') c = kProtectedComma;
      else if (c == '\\') c = kProtectedBackslash;
    }
    to[kept++] = c;
  }
  text.resize(kept);
  return text;
}

// "\\" is a backslash of the argument, "\," a comma, and any other backslash a backslash: in
// one sweep from the left, as the three replacements one after the other took them.
void ProtectEscapes(std::string& text) {
  std::size_t to = 0;
  for (std::size_t from = 0; from < text.size();) {
    const char c = text[from];
    if (c != '\\') {
      text[to++] = c;
      ++from;
      continue;
    }
    const char next = from + 1 < text.size() ? text[from + 1] : '\0';
    text[to++] = next == ',' ? kProtectedComma : kProtectedBackslash;
    from += next == ',' || next == '\\' ? 2 : 1;
  }
  text.resize(to);
}

// The commonest argument shape, "/\%NAME\((.+?),(\d+?)\)$/k" (LEFT, RIGHT, STR_CONV, ...): a
// text and a count. Its match follows from the end of the call text: the closing parenthesis
// must be the last character (or the one before a final line feed), the count the digits
// before it, and the comma before those the only one the text can end at; the call is the
// first "%NAME(" in the line before that comma with at least one character between.
constexpr std::string_view kTextAndCountTail = R"(\((.+?),(\d+?)\)$/k)";
constexpr std::size_t kLongestName = 48;
// Texts up to this size are matched here: far below the size at which the expression engine
// could run into its match limits on any text, so that both always answer alike.
constexpr std::size_t kLongestTextAndCount = 1024;

std::string_view TextAndCountName(std::string_view vPattern) {
  if (vPattern.size() <= 3 + kTextAndCountTail.size() || !vPattern.starts_with("/\\%") ||
      !vPattern.ends_with(kTextAndCountTail)) {
    return {};
  }
  const std::string_view name = vPattern.substr(3, vPattern.size() - 3 - kTextAndCountTail.size());
  if (name.size() > kLongestName) return {};
  for (const char c : name) {
    if ((c < 'A' || c > 'Z') && c != '_') return {};
  }
  return name;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Well-formed UTF-8 as the expression engine checks it before a match (no overlong forms, no
// surrogates, nothing past U+10FFFF): a text that is not is matched by the engine alone.
bool IsWellFormedUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  while (p < end) {
    if (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        p += 8;
        continue;
      }
    }
    const unsigned char lead = *p;
    if (lead < 0x80) {
      ++p;
      continue;
    }
    std::size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (static_cast<std::size_t>(end - p) < length || p[1] < low || p[1] > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (p[k] < 0x80 || p[k] > 0xBF) return false;
    }
    p += length;
  }
  return true;
}

// Where the match of the shape above lies in the prepared text.
struct TextAndCountMatch {
  std::size_t call;   // the "%" of the call
  std::size_t text;   // the first argument, up to the comma
  std::size_t comma;
  std::size_t count;  // the digits, up to the closing parenthesis
  std::size_t close;
};

// The match of the shape on the prepared text: false when the text is left to the expression
// engine, else true with the match or none.
bool MatchTextAndCount(std::string_view vName, const std::string& vText,
                       std::optional<TextAndCountMatch>& vMatch) {
  if (vText.size() > kLongestTextAndCount || !IsWellFormedUtf8(vText)) return false;
  vMatch.reset();
  std::size_t end = vText.size();
  if (end > 0 && vText[end - 1] == '\n') --end;
  if (end == 0 || vText[end - 1] != ')') return true;
  const std::size_t close = end - 1;
  std::size_t digits = close;
  while (digits > 0 && IsDigit(vText[digits - 1])) --digits;
  if (digits == close || digits == 0 || vText[digits - 1] != ',') return true;
  const std::size_t comma = digits - 1;
  const void* lineFeed = memrchr(vText.data(), '\n', comma);
  char opening[kLongestName + 2];
  opening[0] = '%';
  std::memcpy(opening + 1, vName.data(), vName.size());
  opening[vName.size() + 1] = '(';
  const std::size_t openingSize = vName.size() + 2;
  const std::size_t lineStart =
      lineFeed == nullptr ? 0 : static_cast<const char*>(lineFeed) - vText.data() + 1;
  const std::size_t call = vText.find(opening, lineStart, openingSize);
  if (call == std::string::npos || call + openingSize >= comma) return true;
  vMatch = TextAndCountMatch{call, call + openingSize, comma, digits, close};
  return true;
}

void RestoreProtected(std::string& vGroup) {
  for (char& c : vGroup) {
    if (c == kProtectedComma) c = ',';
    else if (c == kProtectedBackslash) c = '\\';
  }
}

}  // namespace

std::string ProtectCallText(const std::string& vString) {
  std::string text = ProtectResults(vString);
  if (text.find('\\') != std::string::npos) ProtectEscapes(text);
  return text;
}

common::QxRegexpResult MatchMacroArguments(std::string_view vPattern, const std::string& vString,
                                           std::int32_t vMatchMode) {
  const std::string text = ProtectCallText(vString);
  const std::string_view textAndCount =
      vMatchMode == common::kQxRegexpListMode ? std::string_view() : TextAndCountName(vPattern);
  std::optional<TextAndCountMatch> match;
  common::QxRegexpResult result;
  if (!textAndCount.empty() && MatchTextAndCount(textAndCount, text, match)) {
    if (!match) return result;
    result.emplace();
    result->reserve(5);
    result->emplace_back(text, match->call, match->close + 1 - match->call);
    result->emplace_back(text, 0, match->call);
    result->emplace_back(text, match->close + 1);
    result->emplace_back(text, match->text, match->comma - match->text);
    result->emplace_back(text, match->count, match->close - match->count);
  } else {
    result = common::QxRegexpMatchEx(vPattern, text, vMatchMode);
    if (!result) return result;
  }
  for (std::size_t i = 3; i < result->size(); ++i) RestoreProtected((*result)[i]);
  return result;
}

std::optional<TextAndCount> MatchTextAndCountArguments(std::string_view vPattern,
                                                       const std::string& vString) {
  const std::string_view name = TextAndCountName(vPattern);
  if (!name.empty()) {
    const std::string text = ProtectCallText(vString);
    std::optional<TextAndCountMatch> match;
    if (MatchTextAndCount(name, text, match)) {
      if (!match) return std::nullopt;
      TextAndCount arguments{text.substr(match->text, match->comma - match->text),
                             text.substr(match->count, match->close - match->count)};
      RestoreProtected(arguments.text);
      return arguments;
    }
  }
  common::QxRegexpResult result = MatchMacroArguments(vPattern, vString);
  if (!HasGroups(result, 2)) return std::nullopt;
  return TextAndCount{std::move((*result)[3]), std::move((*result)[4])};
}

}  // namespace veskolm::macro
