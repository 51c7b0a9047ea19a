// Sections and items of format pictures.
#include "common/vb/VbFormatPicture.h"

#include "common/base/Utf8.h"

namespace veskolm::common::format_detail {
namespace {

// Cuts a format picture into sections and a section into items, then classifies those items.
// SplitSections leaves quotes and backslashes in its views, because ReadItems still needs them to
// tell literal text from codes. The views point into the caller's picture, which must outlive
// them. The tests look at non-literal items only, so a quoted "d" is no date field.
bool IsDateCode(char c) {
  switch (c) {
    case 'y': case 'Y': case 'm': case 'M': case 'd': case 'D':
    case 'h': case 'H': case 'n': case 'N': case 's': case 'S':
    case 'w': case 'W': case 'q': case 'Q': case 'g': case 'G': case 'e': case 'E':
    case 'c': case 'C':
      return true;
    default:
      return false;
  }
}

}  // namespace

// Returns at least one section, so callers may read sections[0] unchecked: an empty picture gives
// one empty section, "0;" gives "0" and an empty one.
std::vector<std::string_view> SplitSections(std::string_view picture) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const char c = picture[i];
    if (quoted) {
      if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '\\') {
      // Skips one byte, which is enough for a multi-byte character too: its remaining bytes are
      // 0x80 or above and match none of the tests here.
      ++i;
    } else if (c == ';') {
      sections.push_back(picture.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(picture.substr(start));
  return sections;
}

std::vector<PictureItem> ReadItems(std::string_view section) {
  std::vector<PictureItem> items;
  // Neighbouring literal pieces join into one item, so an escaped character after a quoted text
  // extends that text.
  auto addLiteral = [&](std::string_view text) {
    if (!items.empty() && items.back().literal) {
      items.back().text.append(text);
    } else {
      items.push_back(PictureItem{true, 0, std::string(text)});
    }
  };
  for (std::size_t i = 0; i < section.size();) {
    const char c = section[i];
    if (c == '"') {
      const std::size_t end = section.find('"', i + 1);
      // Without a closing quote, the rest of the section is literal.
      const std::size_t stop = end == std::string_view::npos ? section.size() : end;
      addLiteral(section.substr(i + 1, stop - i - 1));
      i = stop == section.size() ? stop : stop + 1;
    } else if (c == '\\' && i + 1 < section.size()) {
      std::size_t n;
      DecodeUtf8At(section, i + 1, n);
      addLiteral(section.substr(i + 1, n));
      i += 1 + n;
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      std::size_t n;
      DecodeUtf8At(section, i, n);
      addLiteral(section.substr(i, n));
      i += n;
    } else {
      // A backslash at the very end of the section has nothing to escape and lands here as an
      // ordinary code.
      items.push_back(PictureItem{false, c, {}});
      ++i;
    }
  }
  return items;
}

bool HasDigitPlaceholder(const std::vector<PictureItem>& items) {
  for (const auto& item : items) {
    if (!item.literal && (item.code == '0' || item.code == '#')) return true;
  }
  return false;
}

bool IsTextPicture(const std::vector<PictureItem>& items) {
  bool caseOrOrder = false;
  for (const auto& item : items) {
    if (item.literal) continue;
    // A character placeholder decides at once, even beside digit or date codes. The flags alone
    // are weaker: ">0" is no text picture, because of the digit placeholder.
    if (item.code == '@' || item.code == '&') return true;
    caseOrOrder = caseOrOrder || item.code == '<' || item.code == '>' || item.code == '!';
  }
  return caseOrOrder && !HasDigitPlaceholder(items) && !HasDateField(items);
}

bool HasDateField(const std::vector<PictureItem>& items) {
  for (const auto& item : items) {
    if (!item.literal && IsDateCode(item.code)) return true;
  }
  return false;
}

}  // namespace veskolm::common::format_detail
