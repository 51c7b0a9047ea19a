// The window messages that menus send to their owner window, as Qt events: a chosen command,
// the highlight moving in a menu or the menu closing, and a menu about to open. They reach the
// owner's message hooks (clsMessage) as any other event of the window does; a window without
// hooks ignores them.
#pragma once

#include <QEvent>
#include <QObject>
#include <cstdint>

namespace veskolm::gui::editorkit {

class WindowMessageEvent : public QEvent {
 public:
  // A command: wParam holds the item key or control id in its low 16 bits and the notification
  // code in its high 16 bits; handle is the control that sent it, none for a menu command.
  static QEvent::Type Command();
  // The highlight moved in a menu: wParam holds the item's key in its low 16 bits (its index
  // for an item that opens a sub-menu) and the item's flags (kFlagHilite, kFlagPopup) in its
  // high 16 bits; handle is the menu. A closed menu is reported with handle none and the high
  // 16 bits 0xFFFF.
  static QEvent::Type MenuSelect();
  // A menu is about to open: handle is the menu.
  static QEvent::Type InitMenuPopup();

  // Flags of the item in the high word of a MenuSelect.
  static constexpr std::int32_t kFlagPopup = 0x10;
  static constexpr std::int32_t kFlagHilite = 0x80;
  static constexpr std::int32_t kFlagsMenuClosed = 0xFFFF;

  WindowMessageEvent(QEvent::Type type, std::int32_t wParam, const QObject* handle)
      : QEvent(type), wParam(wParam), handle(handle) {}

  // The message's own parameters; a hook may change them for the listeners after it.
  std::int32_t wParam;
  // For telling windows and menus apart only: never dereferenced, as a posted message may
  // outlive what it names.
  const QObject* handle;
};

// The event as a window message of the given type; null for any other event.
WindowMessageEvent* AsWindowMessage(QEvent* event, QEvent::Type type);

}  // namespace veskolm::gui::editorkit
