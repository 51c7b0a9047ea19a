// The platform's own text for a system error code, in the shape the system's messages carry it
// (the text followed by a line break), for error reports that quote the operating system.
#pragma once

#include <string>

namespace veskolm::common {

// The text for an errno value, ending with CR LF as the system's message table gives its texts;
// empty when the platform has no text for the code.
std::string SystemErrorText(int errorCode);

}  // namespace veskolm::common
