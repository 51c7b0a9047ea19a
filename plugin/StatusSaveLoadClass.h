// StatusSaveLoadClass: the place and size of the plug-in's windows between showings, kept in the
// section "システム状態保存" of the plug-in settings file as the window's outer frame in twips
// (keys item name + window name + "Top", "Left", "Width", "Height"), and the pull back onto the
// screen of a window whose remembered place lies beyond it.
#pragma once

#include <string>

class QWidget;

namespace veskolm::plugin {

inline constexpr const char* kWindowStatusSection = "システム状態保存";

// A window's outer frame in twips, as the file keeps it.
struct WindowTwips {
  long top = 0;
  long left = 0;
  long width = 0;
  long height = 0;
};

// The outer frame of a top-level window in twips, through the logical resolution of its screen.
WindowTwips OuterTwips(const QWidget& vWindow);
// Places a top-level window's outer frame; the frame's own edges are taken off the size once
// the window system has told them (a window not yet shown has none).
void SetOuterTwips(QWidget& vWindow, const WindowTwips& vTwips);
// Takes the frame's edges off a size set before the window was shown, once the window system has
// framed it; nothing otherwise.
void FitFramedSize(QWidget& vWindow);
// The extent of the desktop in twips: the right and bottom edges of all screens together.
WindowTwips ScreenTwips(const QWidget& vWindow);

class StatusSaveLoadClass {
 public:
  // Stores the window's four measures in the file's section, keeping the other entries and the
  // file's other sections. The window name is the window's objectName. Errors of the file reach
  // the caller.
  void SaveStatus(const std::string& vFileName, QWidget& vWindow, const std::string& vItemName);
  // Restores the four measures when the top edge is stored; error 13 when it is and another of
  // them is missing or not a number. A missing file or section restores nothing.
  void LoadStatus(const std::string& vFileName, QWidget& vWindow, const std::string& vItemName);
  // A window whose top lies below the screen's bottom, or whose left lies beyond its right edge,
  // comes back to 50 twips; one beyond the top or left edge stays.
  void SetOnScreen(QWidget& vWindow);
};

}  // namespace veskolm::plugin
