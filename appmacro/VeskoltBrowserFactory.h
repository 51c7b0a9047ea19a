// How a program makes its browser forms: the front end with a desktop registers a creation
// function for its process at start-up (the Qt programs); a program that registers none (the
// command-line program, the service) cannot create one, as a machine without the component
// registered could not.
#pragma once

#include <functional>
#include <memory>

#include "appmacro/VeskoltBrowser.h"

namespace veskolm::appmacro {

using VeskoltBrowserFactory = std::function<std::shared_ptr<VeskoltBrowser>()>;

// Registers the process's creation function, replacing an earlier one; an empty function
// withdraws it.
void RegisterVeskoltBrowser(VeskoltBrowserFactory vCreate);

// A new component from the registered function. Raises 429 (the component cannot be created)
// when none is registered or it gives none; what the function raises passes on.
std::shared_ptr<VeskoltBrowser> CreateVeskoltBrowser();

// Registers vCreate for the life of the object, then puts the earlier registration back (tests).
class ScopedVeskoltBrowserRegistration {
 public:
  explicit ScopedVeskoltBrowserRegistration(VeskoltBrowserFactory vCreate);
  ~ScopedVeskoltBrowserRegistration();
  ScopedVeskoltBrowserRegistration(const ScopedVeskoltBrowserRegistration&) = delete;
  ScopedVeskoltBrowserRegistration& operator=(const ScopedVeskoltBrowserRegistration&) = delete;

 private:
  VeskoltBrowserFactory previous_;
};

}  // namespace veskolm::appmacro
