// How mail addresses are handed on: the wrapped form that the mail object gives every address,
// the bare address that the SMTP envelope takes, and the form a header line shows.
#pragma once

#include <string>

namespace veskolm::common {

// "<", the address, ">" for an address that holds neither "<" nor ">"; any other address as it
// is ("山田 <yamada@example.jp>" keeps its display name). The empty address gives "<>".
std::string WrapMailAddress(const std::string& address);

// The address alone, for the SMTP envelope: the text between the last "<" and the ">" after
// it, else the text before a ">", else the whole text; blanks trimmed.
std::string EnvelopeAddress(const std::string& address);

// The wrapped address as a header line shows it: a display name with other than printable
// ASCII characters is written as an encoded word, so that any mail reader shows it.
std::string HeaderAddress(const std::string& address);

// Whether the text holds a CR or an LF, which would start a new header line or SMTP command.
bool HasLineBreak(const std::string& text);

}  // namespace veskolm::common
