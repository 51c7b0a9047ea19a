// The plug-in interface as the document desk calls it: the six methods in the order the desk
// binds them, and the factory that a plug-in library exports in place of its class identifier.
// The desk stand-in (VeskDesk) and the plug-in library (libVeskolmPlugin.so) both build on this
// header alone, as the desk and a plug-in shared nothing but the interface.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::platform::desk {

class VeskoPlugin {
 public:
  // Releasing the object is the desk's release of the plug-in object.
  virtual ~VeskoPlugin() = default;

  // A document selected in the desk, by its full path.
  virtual void AddFile(const std::string& vFileName) = 0;
  // Runs the button vPluginId over the documents added so far; reports its failures itself.
  virtual void ExecuteProc(const std::string& vPluginId) = 0;
  // A new button identifier, empty after an error.
  virtual std::string GetNewPluginID() = 0;
  // Shows the button's settings; 1 when they were confirmed and saved, else 0.
  virtual std::int32_t DispPluginSetting(const std::string& vPluginId) = 0;
  // Forgets the button's settings.
  virtual void ReleasePluginID(const std::string& vPluginId) = 0;
  // The desk's window (its native id), which owns what the plug-in shows.
  virtual void SetOwnerHnandle(std::int32_t& vHandle) = 0;
};

// Why a plug-in object could not be made: the error's number and description.
struct PluginCreateFailure {
  long number = 0;
  std::string description;
};

// The factory a plug-in library exports under kVeskoPluginFactory: a new object owned by the
// caller, or null with the reason in vFailure.
using VeskoPluginFactory = VeskoPlugin* (*)(PluginCreateFailure* vFailure);
inline constexpr const char* kVeskoPluginFactory = "VeskoPluginCreate";

}  // namespace veskolm::platform::desk
