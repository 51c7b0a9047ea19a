// The lines of a text file's bytes as the system's text files end them: a line ends at CR LF or
// at a lone CR, a lone LF stays in its line, and an unended last line is a line too. The code
// pages the system writes keep CR and LF out of their multibyte characters, so lines can be
// found before the text is converted, or without converting it at all.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace veskolm::common {

// The lines without their ends, in order; views into `bytes`.
std::vector<std::string_view> SplitTextLines(std::string_view bytes);

// The number of lines SplitTextLines finds, without listing them.
std::int64_t CountTextLines(std::string_view bytes);

// Whether a line added at the end starts a line of its own: the bytes are empty or end a line.
bool EndsWithLineEnd(std::string_view bytes);

}  // namespace veskolm::common
