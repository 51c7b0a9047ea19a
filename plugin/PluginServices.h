// What the plug-in lends its thread while one of its methods runs: the Qt boxes and dialogs as
// the thread's UI services, and the pump through which a run lets the desk's window events in.
// A desk installs neither; whatever the thread had before comes back when the method returns.
#pragma once

#include <functional>

namespace veskolm::common {
class UiServices;
}  // namespace veskolm::common

namespace veskolm::plugin {

class PluginServicesScope {
 public:
  PluginServicesScope();
  ~PluginServicesScope();
  PluginServicesScope(const PluginServicesScope&) = delete;
  PluginServicesScope& operator=(const PluginServicesScope&) = delete;

 private:
  common::UiServices* previousUi_;
  std::function<void()> previousPump_;
};

// The hourglass pointer over the whole screen for as long as the object lives, or until
// Restore; nothing without an application.
class PluginWaitCursor {
 public:
  PluginWaitCursor();
  ~PluginWaitCursor() { Restore(); }
  PluginWaitCursor(const PluginWaitCursor&) = delete;
  PluginWaitCursor& operator=(const PluginWaitCursor&) = delete;

  void Restore();

 private:
  bool shown_ = false;
};

}  // namespace veskolm::plugin
