// The start state in a window's WM_HINTS, over the application's own X connection.
#include "gui/main/IconicStartHint.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace veskolm::gui::main {
namespace {

// WM_HINTS is nine 32-bit fields: the flags that say which of the others count, the input
// model, the start state, then the icon's and the group's fields.
constexpr std::size_t kHintFields = 9;
constexpr std::size_t kFlagsField = 0;
constexpr std::size_t kStateField = 2;
constexpr std::uint32_t kStateHintFlag = 1U << 1;
constexpr std::uint32_t kNormalState = 1;

struct FreeReply {
  void operator()(xcb_get_property_reply_t* vReply) const { std::free(vReply); }
};

}  // namespace

void ClearIconicStartHint(QWidget& vWindow) {
  // Other platforms may answer for X11 too (the offscreen one, for its GL), without windows on
  // an X display.
  if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  const QWindow* handle = vWindow.windowHandle();
  if (x11 == nullptr || x11->connection() == nullptr || handle == nullptr ||
      handle->handle() == nullptr) {
    return;
  }
  xcb_connection_t* connection = x11->connection();
  const auto window = static_cast<xcb_window_t>(handle->winId());
  // The other fields (the input model, the group) stay as Qt wrote them.
  std::array<std::uint32_t, kHintFields> hints{};
  const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kHintFields),
      nullptr));
  if (reply != nullptr && reply->format == 32 && reply->type == XCB_ATOM_WM_HINTS) {
    const auto* fields = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const auto count = std::min<std::size_t>(reply->value_len, kHintFields);
    std::copy(fields, fields + count, hints.begin());
  }
  if ((hints[kFlagsField] & kStateHintFlag) != 0 && hints[kStateField] == kNormalState) return;
  hints[kFlagsField] |= kStateHintFlag;
  hints[kStateField] = kNormalState;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS,
                      XCB_ATOM_WM_HINTS, 32, kHintFields, hints.data());
  xcb_flush(connection);
}

}  // namespace veskolm::gui::main
