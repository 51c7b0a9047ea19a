// The one entry of the browser form's library (libVeskoltBrowserForm.so), by which its loader
// (RegisterQtVeskoltBrowser.cpp) creates forms.
#pragma once

#include "appmacro/VeskoltBrowser.h"

namespace veskolm::gui::browser {

// A new Qt browser form, owned by the caller. Called on the thread of the QApplication, which
// must exist.
using CreateBrowserFormFunction = appmacro::VeskoltBrowser*();
inline constexpr const char* kCreateBrowserFormName = "VeskoltBrowserFormCreate";

}  // namespace veskolm::gui::browser

extern "C" veskolm::appmacro::VeskoltBrowser* VeskoltBrowserFormCreate();
