// The escapes of the settings text format: keys, values and names are written with their TAB,
// CR LF, CR and LF characters as the markers "[!Tab]", "[!CrLf]", "[!Cr]" and "[!Lf]", so that
// every entry stays on one line of the file.
#pragma once

#include <string>
#include <string_view>

namespace veskolm::settings {

// TAB, CR LF, lone CR and lone LF become their markers.
std::string EscapeText(std::string_view text);
// The same, appended to `out`.
void AppendEscapedText(std::string& out, std::string_view text);

// Every marker becomes its character again, letter case counting. A marker text that stood in
// the original text comes back as the character too (the format has no way to protect it).
std::string UnescapeText(std::string_view text);

}  // namespace veskolm::settings
