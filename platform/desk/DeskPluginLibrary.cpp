// The plug-in library, loaded by path.
#include "platform/desk/DeskPluginLibrary.h"

#include <dlfcn.h>

namespace veskolm::platform::desk {

DeskPluginError::DeskPluginError(long number, const std::string& description)
    : std::runtime_error(std::to_string(number) + " : " + description),
      number_(number),
      description_(description) {}

DeskPluginLibrary::DeskPluginLibrary(const std::string& vPath) {
  // The library stays in the process once loaded (RTLD_NODELETE): its per-thread blocks and
  // what it registered with the window system live until their thread and the process end.
  handle_ = ::dlopen(vPath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle_ == nullptr) {
    const char* reason = ::dlerror();
    throw DeskPluginError(0, reason != nullptr ? reason : vPath);
  }
  factory_ = reinterpret_cast<VeskoPluginFactory>(::dlsym(handle_, kVeskoPluginFactory));
  if (factory_ == nullptr) {
    const char* reason = ::dlerror();
    ::dlclose(handle_);
    throw DeskPluginError(0, reason != nullptr ? reason : kVeskoPluginFactory);
  }
}

DeskPluginLibrary::~DeskPluginLibrary() { ::dlclose(handle_); }

std::unique_ptr<VeskoPlugin> DeskPluginLibrary::Create() const {
  PluginCreateFailure failure;
  std::unique_ptr<VeskoPlugin> plugin(factory_(&failure));
  if (!plugin) throw DeskPluginError(failure.number, failure.description);
  return plugin;
}

}  // namespace veskolm::platform::desk
