// Window and process queries over this process's windows.
#include "plugin/WindowClass.h"

#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace veskolm::plugin {
namespace {

// Answers window queries by looking through Qt's widgets of this process. FindOwnWindow turns an
// id into a widget and WindowHandle turns a widget into an id; the methods build on this pair.
// Widgets are looked up afresh at each call, while the numbers of SetWindowLong live in the
// object's own map and are reached only as long as the window is found.
constexpr int kTitleBuffer = 1000;

// The widget's parent, else the top-level window it belongs to.
QWidget* ParentOrOwner(const QWidget& vWindow) {
  if (QWidget* parent = vWindow.parentWidget()) return parent;
  const QWindow* handle = vWindow.windowHandle();
  if (handle == nullptr || handle->transientParent() == nullptr) return nullptr;
  // The transient parent is a QWindow, so the widget is found by comparing window handles.
  for (QWidget* candidate : QApplication::topLevelWidgets()) {
    if (candidate->windowHandle() == handle->transientParent()) return candidate;
  }
  return nullptr;
}

}  // namespace

QWidget* FindOwnWindow(std::int32_t vWindow) {
  if (vWindow == 0 || qApp == nullptr) return nullptr;
  for (QWidget* widget : QApplication::allWidgets()) {
    // internalWinId only looks, whereas winId would create a native window for each widget asked.
    if (widget->internalWinId() != 0 && WindowHandle(widget) == vWindow) return widget;
  }
  return nullptr;
}

std::int32_t WindowHandle(const QWidget* vWindow) {
  if (vWindow == nullptr || vWindow->internalWinId() == 0) return 0;
  // Ids are narrowed to 32 bits here, and FindOwnWindow compares the narrowed form, so both
  // directions agree.
  return static_cast<std::int32_t>(vWindow->internalWinId());
}

std::int32_t WindowClass::GetCurrentProcessId() const {
  return static_cast<std::int32_t>(::getpid());
}

std::int32_t WindowClass::SetParent(std::int32_t vChild, std::int32_t vNewParent) {
  QWidget* child = FindOwnWindow(vChild);
  QWidget* parent = vNewParent == 0 ? nullptr : FindOwnWindow(vNewParent);
  // An unknown parent id is refused; otherwise its null widget would detach the child as 0 does.
  if (child == nullptr || (vNewParent != 0 && parent == nullptr)) return 0;
  // Parent and visibility must be read before setParent, which changes the one and hides the
  // widget.
  const std::int32_t previous = WindowHandle(child->parentWidget());
  const bool visible = child->isVisible();
  // The flags are passed on because setParent without them resets the window type.
  child->setParent(parent, child->windowFlags());
  if (visible) child->show();
  return previous;
}

std::int32_t WindowClass::GetParent(std::int32_t vWindow) const {
  const QWidget* window = FindOwnWindow(vWindow);
  return window == nullptr ? 0 : WindowHandle(ParentOrOwner(*window));
}

std::string WindowClass::GetWindowText(std::int32_t vWindow) const {
  std::u32string buffer(kTitleBuffer, U' ');
  if (const QWidget* window = FindOwnWindow(vWindow)) {
    const QList<uint> title = window->windowTitle().toUcs4();
    const int length = std::min<int>(static_cast<int>(title.size()), kTitleBuffer - 1);
    for (int i = 0; i < length; ++i) buffer[i] = title[i];
    // length is at most 999, so the NUL stays inside the buffer. The title "AB" gives A, B, NUL
    // and 997 blanks.
    buffer[length] = U'\0';
  }
  // The explicit length carries the NUL and the blanks into the result.
  return QString::fromUcs4(buffer.data(), kTitleBuffer).toStdString();
}

std::int32_t WindowClass::SetWindowLong(std::int32_t vWindow, std::int32_t vIndex,
                                        std::int32_t vValue) {
  if (FindOwnWindow(vWindow) == nullptr) return 0;
  // The first use of an index creates its slot with 0, which is then the previous value.
  std::int32_t& slot = mWindowLongs_[{vWindow, vIndex}];
  const std::int32_t previous = slot;
  slot = vValue;
  return previous;
}

std::int32_t WindowClass::GetWindowLong(std::int32_t vWindow, std::int32_t vIndex) const {
  if (FindOwnWindow(vWindow) == nullptr) return 0;
  // find, unlike the index operator, adds no slot when merely reading.
  const auto found = mWindowLongs_.find({vWindow, vIndex});
  return found == mWindowLongs_.end() ? 0 : found->second;
}

std::int32_t WindowClass::GetMostLowerChildWindowHandle(std::int32_t vProcessId) const {
  if (vProcessId != GetCurrentProcessId() || qApp == nullptr) return 0;
  struct Collected {
    std::int32_t window;
    std::int32_t parent;
  };
  // Collected in full first, since a window's child may come later in Qt's list.
  std::vector<Collected> collected;
  std::int32_t fallback = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window->internalWinId() == 0) continue;
    const std::int32_t parent = WindowHandle(ParentOrOwner(*window));
    collected.push_back({WindowHandle(window), parent});
    if (parent == 0) fallback = collected.back().window;
  }
  for (const Collected& candidate : collected) {
    if (candidate.parent == 0) continue;
    bool isParent = false;
    // With 10 owning 20 and 20 owning 30, 10 is skipped as parentless and 20 as the parent of 30,
    // so 30 is returned.
    for (const Collected& other : collected) isParent = isParent || other.parent == candidate.window;
    if (!isParent) return candidate.window;
  }
  return fallback;
}

std::int32_t WindowClass::GetPidFromHwnd(std::int32_t vWindow) const {
  return FindOwnWindow(vWindow) == nullptr ? 0 : GetCurrentProcessId();
}

}  // namespace veskolm::plugin
