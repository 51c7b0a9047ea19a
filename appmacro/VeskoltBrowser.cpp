// The event plumbing every browser-form backend shares.
#include "appmacro/VeskoltBrowser.h"

#include <utility>

namespace veskolm::appmacro {

bool VeskoltBrowser::RaiseElementClick(const std::string& vElementName) {
  // A copy: the receiver may disconnect, or another show may connect, while it runs.
  const ElementClickObserver observer = observer_;
  if (!observer) return true;
  try {
    observer(vElementName);
  } catch (...) {
    // The event's failed result goes back to the component, which has no one to hand it to;
    // the form must stay usable for the next click.
    return false;
  }
  return true;
}

void VeskoltBrowserEventConnection::Connect(std::shared_ptr<VeskoltBrowser> vBrowser,
                                            VeskoltBrowser::ElementClickObserver vObserver) {
  Reset();
  browser_ = std::move(vBrowser);
  if (browser_) browser_->SetElementClickObserver(std::move(vObserver));
}

void VeskoltBrowserEventConnection::Reset() {
  if (!browser_) return;
  browser_->SetElementClickObserver({});
  browser_.reset();
}

}  // namespace veskolm::appmacro
