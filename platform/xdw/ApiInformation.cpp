// Exported functions: installation information and the end of the API's use.
#include <cstring>

#include "platform/xdw/AnsiText.h"
#include "platform/xdw/Installation.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi.h"

using namespace veskolm::platform::xdw;

extern "C" {

int XDW_GetInformation(int index, char* output, int size, void*) {
  return Guard([&] {
    std::string text;
    switch (index) {
      case XDW_GI_VERSION:
        text = VersionText();
        break;
      case XDW_GI_INSTALLPATH:
      case XDW_GI_BINPATH:
        text = Utf8ToAnsi(InstallFolder());
        if (text.empty()) Fail(XDW_E_INFO_NOT_FOUND);
        break;
      default:
        // The stand-in has no folders of its own beyond its installation.
        Fail(XDW_E_INFO_NOT_FOUND);
    }
    int needed = static_cast<int>(text.size() + 1);
    if (!output || size <= 0) return needed;
    if (size < needed) Fail(XDW_E_INSUFFICIENT_BUFFER);
    std::memcpy(output, text.c_str(), text.size() + 1);
    return needed;
  });
}

int XDW_GetInformationW(int index, uint16_t*, int, void*) {
  return Guard([&] {
    if (index != XDW_GI_OCR_ENABLED) Fail(XDW_E_INFO_NOT_FOUND);
    return OcrAvailable() ? 0 : XDW_E_INFO_NOT_FOUND;
  });
}

int XDW_Finalize(void*) {
  // Open documents stay open: ending the API's use is the process's own affair.
  return 0;
}

}  // extern "C"
