// Texts of mail header lines: non-ASCII texts as encoded words (base64 of UTF-8), the date line
// in the form mail readers expect, and base64 itself.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace veskolm::common {

// The bytes in base64, without line breaks.
std::string Base64(std::string_view bytes);

// The text as it may stand in a header line: unchanged when it is printable ASCII that holds
// no encoded-word marker ("=?"), no double quotation mark and no backslash; otherwise a run of
// encoded words ("=?UTF-8?B?...?="), each of at most 75 characters and never splitting a
// character, joined by a folding line break (CR LF and a blank). A CR or LF of the text is
// encoded with it, so it can never start a header line of its own.
std::string EncodeHeaderText(std::string_view text);

// The time as a header date, in local time with its offset ("Tue, 01 Oct 2024 09:05:00 +0900").
std::string HeaderDateText(std::chrono::system_clock::time_point time);

}  // namespace veskolm::common
