// The factory the desk finds in the plug-in library in place of the class's identifier: the
// only name the library exports.
#include <exception>
#include <memory>

#include "engine/EngineMessages.h"
#include "plugin/VeskoPluginClass.h"

using veskolm::platform::desk::PluginCreateFailure;
using veskolm::platform::desk::VeskoPlugin;

extern "C" __attribute__((visibility("default"))) VeskoPlugin* VeskoPluginCreate(
    PluginCreateFailure* vFailure) {
  try {
    return std::make_unique<veskolm::plugin::VeskoPluginClass>().release();
  } catch (...) {
    // The desk's creation call fails with the engine's reason; no object exists.
    if (vFailure != nullptr) {
      const std::string text = veskolm::engine::ErrorNumberAndText(std::current_exception());
      const std::size_t separator = text.find(" : ");
      vFailure->number = std::stol(text.substr(0, separator));
      vFailure->description = text.substr(separator + 3);
    }
    return nullptr;
  }
}
