// The factories of the settings windows.
#include "gui/main/SettingsWindows.h"

#include <array>

namespace veskolm::gui::main {
namespace {

// The windows are the GUI thread's business; the table is filled before the main window loads.
std::array<SettingsWindowFactory, 3>& Factories() {
  static std::array<SettingsWindowFactory, 3> factories;
  return factories;
}

SettingsWindowFactory& FactoryOf(SettingsWindow vWindow) {
  return Factories()[static_cast<std::size_t>(vWindow)];
}

}  // namespace

void RegisterSettingsWindow(SettingsWindow vWindow, SettingsWindowFactory vFactory) {
  FactoryOf(vWindow) = std::move(vFactory);
}

bool SettingsWindowAvailable(SettingsWindow vWindow) {
  return static_cast<bool>(FactoryOf(vWindow));
}

std::unique_ptr<QDialog> LoadSettingsWindow(SettingsWindow vWindow, QWidget* vOwner) {
  const SettingsWindowFactory& factory = FactoryOf(vWindow);
  return factory ? factory(vOwner) : nullptr;
}

ScopedSettingsWindow::ScopedSettingsWindow(SettingsWindow vWindow, SettingsWindowFactory vFactory)
    : window_(vWindow), previous_(std::move(FactoryOf(vWindow))) {
  FactoryOf(vWindow) = std::move(vFactory);
}

ScopedSettingsWindow::~ScopedSettingsWindow() { FactoryOf(window_) = std::move(previous_); }

}  // namespace veskolm::gui::main
