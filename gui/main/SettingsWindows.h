// The windows of the settings editor that the main window opens from its commands: the settings
// editor frmArrangeSet, the option dialog frmOption and the global-data dialog frmGlobalData.
// They live in the editor's folder, which builds on this one, so the program registers a factory
// for each of them at start; a window without a factory is not built yet, and the main window
// disables its menu entry and toolbar button.
//
// Plugging a window in: the editor's folder offers a registration function that calls
// RegisterSettingsWindow for each window it builds, and the program's main calls it before Main.
// The window works on the program-wide settings trees (ThisProgram()), saves the settings file
// itself when the user confirms, and hides itself when it is done; the main window unloads it.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

namespace veskolm::gui::main {

enum class SettingsWindow { frmArrangeSet, frmOption, frmGlobalData };

// Loads a new window owned by vOwner (not shown yet).
using SettingsWindowFactory = std::function<std::unique_ptr<QDialog>(QWidget* vOwner)>;

// Registers the window's factory for the whole process; an empty one takes it away again.
void RegisterSettingsWindow(SettingsWindow vWindow, SettingsWindowFactory vFactory);

// Whether the window has a factory.
bool SettingsWindowAvailable(SettingsWindow vWindow);

// A new window from its factory; none when it has no factory.
std::unique_ptr<QDialog> LoadSettingsWindow(SettingsWindow vWindow, QWidget* vOwner);

// For tests: while the object lives, the window comes from vFactory (empty: none).
class ScopedSettingsWindow {
 public:
  ScopedSettingsWindow(SettingsWindow vWindow, SettingsWindowFactory vFactory);
  ~ScopedSettingsWindow();
  ScopedSettingsWindow(const ScopedSettingsWindow&) = delete;
  ScopedSettingsWindow& operator=(const ScopedSettingsWindow&) = delete;

 private:
  SettingsWindow window_;
  SettingsWindowFactory previous_;
};

}  // namespace veskolm::gui::main
