// The forms of a mail address.
#include "common/mail/MailAddress.h"

#include "common/mail/MailHeaderText.h"

namespace veskolm::common {

namespace {

// Turns one address text into the forms needed for sending. The wrapped form is the base of the
// header form, which encodes only the display name before the last "<" and leaves the rest as it
// is. The envelope form is cut from the text directly and drops the display name. None of them
// checks that the address is valid; line breaks are tested for separately.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool IsPrintableAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

}  // namespace

std::string WrapMailAddress(const std::string& address) {
  if (address.find_first_of("<>") != std::string::npos) return address;
  return "<" + address + ">";
}

std::string EnvelopeAddress(const std::string& address) {
  const auto open = address.rfind('<');
  if (open != std::string::npos) {
    const auto close = address.find('>', open);
    // A "<" that is never closed takes the rest of the text.
    return Trim(address.substr(open + 1,
                               close == std::string::npos ? std::string::npos : close - open - 1));
  }
  const auto close = address.find('>');
  return Trim(address.substr(0, close));
}

std::string HeaderAddress(const std::string& address) {
  const std::string wrapped = WrapMailAddress(address);
  const auto open = wrapped.rfind('<');
  if (open == std::string::npos || open == 0) return wrapped;
  std::string display = Trim(wrapped.substr(0, open));
  if (IsPrintableAscii(display)) return wrapped;
  // The quotes only delimit the name; encoded with it, they would be shown as part of it.
  if (display.size() >= 2 && display.front() == '"' && display.back() == '"') {
    display = display.substr(1, display.size() - 2);
  }
  return EncodeHeaderText(display) + " " + wrapped.substr(open);
}

bool HasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace veskolm::common
