// Encoded words, header dates and base64.
#include "common/mail/MailHeaderText.h"

#include <ctime>

#include "common/base/Utf8.h"

namespace veskolm::common {

namespace {

// An encoded word may hold 75 characters: "=?UTF-8?B?" and "?=" leave 63 for base64, which
// carries 45 bytes in 60 of them.
constexpr std::size_t kBytesPerWord = 45;
// Plain texts longer than this would make a header line longer than a mail line may be.
constexpr std::size_t kLongestPlainText = 900;

bool NeedsEncoding(std::string_view text) {
  if (text.size() > kLongestPlainText) return true;
  // A reader would take a plain "=?" for the start of an encoded word.
  if (text.find("=?") != std::string_view::npos) return true;
  for (unsigned char c : text) {
    // Control characters count as well, so a CR or LF in the text ends up inside base64 and cannot
    // break the header line.
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return true;
  }
  return false;
}

}  // namespace

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Three bytes make 24 bits, written as four digits of 6 bits: "Man" gives "TWFu".
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], kDigits[v & 63]};
  }
  // One byte left over fills two digits, and "=" pads the group to four: "M" gives "TQ==". Two
  // bytes fill three digits: "Ma" gives "TWE=".
  if (i + 1 == bytes.size()) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const unsigned v =
        static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], '='};
  }
  return out;
}

std::string EncodeHeaderText(std::string_view text) {
  if (!NeedsEncoding(text)) return std::string(text);
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    // Whole characters only: a reader decodes each word on its own.
    std::size_t end = start;
    while (end < text.size()) {
      std::size_t length = 0;
      DecodeUtf8At(text, end, length);
      // Fifteen characters of three bytes fill a word exactly; a sixteenth starts the next word.
      if (end + length - start > kBytesPerWord) break;
      end += length;
    }
    // The line break and blank fold the header line. Readers drop the blank between neighbouring
    // encoded words, so the text joins up again.
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + Base64(text.substr(start, end - start)) + "?=";
    start = end;
  }
  return out;
}

std::string HeaderDateText(std::chrono::system_clock::time_point time) {
  // Mail dates use English names in every locale, so they come from these tables.
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  const long offsetMinutes = local.tm_gmtoff / 60;
  // The sign is written apart from the digits: -150 minutes gives "-0230", where dividing the
  // negative number would put a minus into both parts.
  const long absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                kDays[local.tm_wday], local.tm_mday, kMonths[local.tm_mon], local.tm_year + 1900,
                local.tm_hour, local.tm_min, local.tm_sec, offsetMinutes < 0 ? '-' : '+',
                absolute / 60, absolute % 60);
  return text;
}

}  // namespace veskolm::common
