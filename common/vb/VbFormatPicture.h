// The pieces of a format picture that the number and the date formatting share: sections and
// the items of a section (codes and literal text). Internal to the format function.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/vb/VbDate.h"

namespace veskolm::common::format_detail {

// One item of a picture: a code character, or literal text (quoted, escaped or non-ASCII).
struct PictureItem {
  bool literal = false;
  char code = 0;
  std::string text;
};

// The picture cut at every ";" that is neither quoted nor escaped.
std::vector<std::string_view> SplitSections(std::string_view picture);

std::vector<PictureItem> ReadItems(std::string_view section);

// Whether the items hold a digit placeholder ("0" or "#").
bool HasDigitPlaceholder(const std::vector<PictureItem>& items);

// Whether the items hold a date or time field (y, m, d, h, n, s, w, q, g, e, c in either case).
bool HasDateField(const std::vector<PictureItem>& items);

// Whether the items make a text picture: a character placeholder ("@", "&"), or only the case
// and order flags ("<", ">", "!") besides literal text.
bool IsTextPicture(const std::vector<PictureItem>& items);

std::string FormatNumberPicture(double value, std::string_view picture);
std::string FormatDatePicture(VbDate value, const std::vector<PictureItem>& items);
// A text by a text picture; the second section, when given, serves the empty text.
std::string FormatTextPicture(std::string_view value, std::string_view picture);

}  // namespace veskolm::common::format_detail
