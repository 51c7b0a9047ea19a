// WindowClass: window and process queries over this process's own windows, the ones the plug-in
// can know. A window is named by its native id (winId); an id that names no window of this
// process gives 0 everywhere. Nothing in the system calls it; it is kept for scripts and macros
// of users that may.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class QWidget;

namespace veskolm::plugin {

class WindowClass {
 public:
  // The identifier of this process.
  std::int32_t GetCurrentProcessId() const;
  // Gives the window a new parent window (0: none); the previous parent, 0 when it had none or
  // when either id names no window of this process.
  std::int32_t SetParent(std::int32_t vChild, std::int32_t vNewParent);
  // The window's parent, else the window it belongs to; 0 when it has neither.
  std::int32_t GetParent(std::int32_t vWindow) const;
  // The title read into a buffer of 1000 characters: at most 999 characters of it, a NUL, then
  // blanks up to 1000 characters; 1000 blanks for an unknown window.
  std::string GetWindowText(std::int32_t vWindow) const;
  // A value kept for the window under an index; the previous value, 0 for an unknown window.
  std::int32_t SetWindowLong(std::int32_t vWindow, std::int32_t vIndex, std::int32_t vValue);
  std::int32_t GetWindowLong(std::int32_t vWindow, std::int32_t vIndex) const;
  // Of the visible windows of the process (this one only), the first that has a parent or owner
  // and is itself no window's parent or owner; else the last one without either; 0 when none.
  std::int32_t GetMostLowerChildWindowHandle(std::int32_t vProcessId) const;
  // The process that owns the window: this one for its own windows, else 0.
  std::int32_t GetPidFromHwnd(std::int32_t vWindow) const;

 private:
  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> mWindowLongs_;
};

// The window of this process with that native id, or none.
QWidget* FindOwnWindow(std::int32_t vWindow);
// The native id of a window as the handles above give it.
std::int32_t WindowHandle(const QWidget* vWindow);

}  // namespace veskolm::plugin
