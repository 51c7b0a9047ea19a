// The plug-in library as the desk holds it: loaded once by its path with dlopen, and asked for
// a new plug-in object through its factory whenever the desk needs one.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/desk/VeskoPlugin.h"

namespace veskolm::platform::desk {

// The library or its factory could not be loaded (the loader's text), or the factory made no
// object (its number and description).
class DeskPluginError : public std::runtime_error {
 public:
  DeskPluginError(long number, const std::string& description);
  long Number() const { return number_; }
  const std::string& Description() const { return description_; }

 private:
  long number_;
  std::string description_;
};

class DeskPluginLibrary {
 public:
  // Loads the library; DeskPluginError (number 0) when it or its factory cannot be found.
  explicit DeskPluginLibrary(const std::string& vPath);
  ~DeskPluginLibrary();
  DeskPluginLibrary(const DeskPluginLibrary&) = delete;
  DeskPluginLibrary& operator=(const DeskPluginLibrary&) = delete;

  // A new plug-in object; DeskPluginError with the factory's reason when it made none.
  std::unique_ptr<VeskoPlugin> Create() const;

 private:
  void* handle_ = nullptr;
  VeskoPluginFactory factory_ = nullptr;
};

}  // namespace veskolm::platform::desk
