// The process's registration of its browser-form backend.
#include "appmacro/VeskoltBrowserFactory.h"

#include <mutex>
#include <utility>

#include "common/base/RaisedError.h"

namespace veskolm::appmacro {
namespace {

// One registration per process, as a component is registered per machine; each engine thread
// creates its own components from it.
struct Registration {
  std::mutex mutex;
  VeskoltBrowserFactory create;
};

Registration& TheRegistration() {
  static Registration registration;
  return registration;
}

VeskoltBrowserFactory Exchange(VeskoltBrowserFactory vCreate) {
  Registration& registration = TheRegistration();
  const std::lock_guard lock(registration.mutex);
  std::swap(registration.create, vCreate);
  return vCreate;
}

}  // namespace

void RegisterVeskoltBrowser(VeskoltBrowserFactory vCreate) { Exchange(std::move(vCreate)); }

std::shared_ptr<VeskoltBrowser> CreateVeskoltBrowser() {
  VeskoltBrowserFactory create;
  {
    Registration& registration = TheRegistration();
    const std::lock_guard lock(registration.mutex);
    create = registration.create;
  }
  std::shared_ptr<VeskoltBrowser> browser = create ? create() : nullptr;
  if (!browser) common::RaiseRuntime(common::kErrCannotCreateObject, "VeskoltBrowser");
  return browser;
}

ScopedVeskoltBrowserRegistration::ScopedVeskoltBrowserRegistration(VeskoltBrowserFactory vCreate)
    : previous_(Exchange(std::move(vCreate))) {}

ScopedVeskoltBrowserRegistration::~ScopedVeskoltBrowserRegistration() {
  Exchange(std::move(previous_));
}

}  // namespace veskolm::appmacro
