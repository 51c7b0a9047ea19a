// System error texts from the C library.
#include "common/base/SystemErrorText.h"

#include <cstring>

namespace veskolm::common {

std::string SystemErrorText(int errorCode) {
  char buffer[1024];
  // The GNU strerror_r may return a static text instead of filling the buffer.
  const char* text = strerror_r(errorCode, buffer, sizeof buffer);
  if (text == nullptr || *text == '\0') return {};
  return std::string(text) + "\r\n";
}

}  // namespace veskolm::common
