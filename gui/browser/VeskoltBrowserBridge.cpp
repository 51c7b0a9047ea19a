// The browser form's channel object.
#include "gui/browser/VeskoltBrowserBridge.h"

#include <utility>

namespace veskolm::gui::browser {

// Hands the names that arrive over the web channel straight to the callback taken at construction,
// inside elementClicked itself.
VeskoltBrowserBridge::VeskoltBrowserBridge(std::function<void(const QStringList&)> vOnClick)
    : onClick_(std::move(vOnClick)) {}

void VeskoltBrowserBridge::elementClicked(const QStringList& names) { onClick_(names); }

}  // namespace veskolm::gui::browser
