// The system's ANSI code page: the encoding of its own text files and the unit of its byte
// counts. CP932 (Windows-31J) unless VESKOLM_CODEPAGE names another iconv code set. Inside the
// program every text is UTF-8; these functions convert at the edges.
#pragma once

#include <string>
#include <string_view>

namespace veskolm::common {

// The iconv name of the code page in use (read once per process).
const std::string& AnsiCodePageName();

// UTF-8 to the code page. A character the code page cannot hold becomes "?", as the platform's
// own conversion does; invalid UTF-8 bytes become "?" too.
std::string ToAnsi(std::string_view utf8);

// As ToAnsi, appended to `out` (a buffer used again for every line).
void AppendAnsi(std::string_view utf8, std::string& out);

// As ToAnsi; false when some character had to become "?" (a text the code page cannot hold).
bool ToAnsiChecked(std::string_view utf8, std::string& ansi);

// The code page to UTF-8. A byte sequence that is not valid in the code page becomes "?".
std::string FromAnsi(std::string_view ansi);

// As FromAnsi; false when some byte sequence was not valid in the code page (a file saved in
// another encoding).
bool FromAnsiChecked(std::string_view ansi, std::string& utf8);

// Whether a byte value begins a double-byte character of the code page; only that one byte is
// examined.
bool IsLeadByte(unsigned char byte);

// The number of bytes the UTF-8 text takes in the code page.
std::size_t AnsiLength(std::string_view utf8);

}  // namespace veskolm::common
