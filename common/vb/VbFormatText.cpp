// Text pictures of the format function: "@" (a character or a blank), "&" (a character or
// nothing), "<" and ">" (lower and upper case), "!" (fill the placeholders from the left).
#include <vector>

#include "common/base/CaseFold.h"
#include "common/base/Utf8.h"
#include "common/vb/VbFormatPicture.h"

namespace veskolm::common::format_detail {
namespace {

bool IsCharacterPlaceholder(const PictureItem& item) {
  return !item.literal && (item.code == '@' || item.code == '&');
}

std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> characters;
  for (std::size_t i = 0, n = 0; i < text.size(); i += n) {
    DecodeUtf8At(text, i, n);
    characters.emplace_back(text.substr(i, n));
  }
  return characters;
}

}  // namespace

std::string FormatTextPicture(std::string_view value, std::string_view picture) {
  const auto sections = SplitSections(picture);
  std::string_view section = sections[0];
  if (value.empty() && sections.size() >= 2) section = sections[1];
  const auto items = ReadItems(section);

  bool lower = false;
  bool upper = false;
  bool fromLeft = false;
  std::size_t placeholders = 0;
  for (const auto& item : items) {
    if (item.literal) continue;
    lower = lower || item.code == '<';
    upper = upper || item.code == '>';
    fromLeft = fromLeft || item.code == '!';
    placeholders += IsCharacterPlaceholder(item) ? 1 : 0;
  }
  std::string text(value);
  if (upper) text = ToUpper(text);
  else if (lower) text = ToLower(text);
  const std::vector<std::string> characters = Characters(text);

  // Which character each placeholder takes: with "!" the first ones from the left, otherwise
  // the last ones from the right. Characters no placeholder takes stand before the first
  // placeholder (from the right) or after the last one (from the left).
  const std::size_t count = characters.size();
  const std::size_t spare = count > placeholders ? count - placeholders : 0;
  const std::size_t missing = placeholders > count ? placeholders - count : 0;
  std::string out;
  std::size_t placeholder = 0;
  std::size_t next = 0;  // next character to place
  if (!fromLeft) {
    for (; next < spare; ++next) out += characters[next];
  }
  for (const auto& item : items) {
    if (item.literal) {
      out += item.text;
      continue;
    }
    if (item.code == '<' || item.code == '>' || item.code == '!') continue;
    if (!IsCharacterPlaceholder(item)) {
      out.push_back(item.code);
      continue;
    }
    const bool empty = fromLeft ? next >= count : placeholder < missing;
    ++placeholder;
    if (empty) {
      if (item.code == '@') out.push_back(' ');
      continue;
    }
    out += characters[next++];
  }
  for (; next < count; ++next) out += characters[next];
  return out;
}

}  // namespace veskolm::common::format_detail
