// The event types of the menus' window messages, registered once per process.
#include "gui/editorkit/WindowMessageEvent.h"

namespace veskolm::gui::editorkit {
namespace {

// Gives each kind of menu message its own Qt event type and recognizes events by it.
// registerEventType returns a new number on every call, so each accessor keeps its first result in
// a static; otherwise the sender's type would never equal the one AsWindowMessage compares. The
// cast there is unchecked and relies on these types being used for WindowMessageEvent objects
// alone.
QEvent::Type Registered() { return static_cast<QEvent::Type>(QEvent::registerEventType()); }

}  // namespace

QEvent::Type WindowMessageEvent::Command() {
  static const QEvent::Type type = Registered();
  return type;
}

QEvent::Type WindowMessageEvent::MenuSelect() {
  static const QEvent::Type type = Registered();
  return type;
}

QEvent::Type WindowMessageEvent::InitMenuPopup() {
  static const QEvent::Type type = Registered();
  return type;
}

WindowMessageEvent* AsWindowMessage(QEvent* event, QEvent::Type type) {
  if (event == nullptr || event->type() != type) return nullptr;
  return static_cast<WindowMessageEvent*>(event);
}

}  // namespace veskolm::gui::editorkit
