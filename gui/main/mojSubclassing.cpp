// The shared event filter of subclassed windows and the listener registry in the windows'
// properties.
#include "gui/main/mojSubclassing.h"

#include <QByteArray>
#include <QDynamicPropertyChangeEvent>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "gui/editorkit/WordParts.h"

namespace veskolm::gui::main {
namespace {

constexpr char kCount[] = "vusbclscnt";
constexpr char kOld[] = "vusbclsold";

QByteArray PointerName(int position) { return "vusbclsptr" + QByteArray::number(position); }

quintptr AddressOf(const clsSubclassing* listener) { return reinterpret_cast<quintptr>(listener); }

quintptr ListenerAt(const QWidget& window, int position) {
  return static_cast<quintptr>(window.property(PointerName(position).constData()).value<qulonglong>());
}

void SetListenerAt(QWidget& window, int position, quintptr address) {
  window.setProperty(PointerName(position).constData(), QVariant::fromValue(static_cast<qulonglong>(address)));
}

int CountOf(const QWidget& window) { return window.property(kCount).toInt(); }

// The procedure that replaces the window's own: it hands each event to the window's listeners
// as its properties name them, and lets the window have the event unless one stopped it.
class SubclassWindowProc final : public QObject {
 public:
  explicit SubclassWindowProc(QWidget* window) : QObject(window) {
    setObjectName(QStringLiteral("SubclassWindowProc"));
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The module's own bookkeeping in the window's properties is no message of the window (and
    // reaches the window while a listener is being taken off it).
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName().startsWith("vusbcls")) {
      return false;
    }
    auto* window = static_cast<QWidget*>(watched);
    const QPointer<QWidget> alive(window);
    const int count = CountOf(*window);
    bool callNext = true;
    bool result = false;
    for (int i = 1; i <= count; ++i) {
      if (!alive) return true;  // a listener ended the window
      const quintptr address = ListenerAt(*window, i);
      if (address == 0) continue;
      reinterpret_cast<clsSubclassing*>(address)->WindowProc(window, event, callNext, result);
      if (!callNext) {
        event->setAccepted(result);
        return true;
      }
    }
    return !alive;
  }
};

}  // namespace

clsSubclassing::~clsSubclassing() {
  const auto windows = windows_;
  for (const auto& window : windows) {
    if (window) UnSubclass(window, this);
  }
}

void Subclass(QWidget* hWnd, clsSubclassing* listener) {
  if (hWnd == nullptr || listener == nullptr) return;
  const quintptr address = AddressOf(listener);
  const int count = CountOf(*hWnd);
  if (count > 0) {
    for (int i = 1; i <= count; ++i) {
      if (ListenerAt(*hWnd, i) == address) return;
    }
    SetListenerAt(*hWnd, count + 1, address);
    hWnd->setProperty(kCount, count + 1);
  } else {
    SetListenerAt(*hWnd, 1, address);
    hWnd->setProperty(kCount, 1);
    auto* proc = new SubclassWindowProc(hWnd);
    hWnd->installEventFilter(proc);
    hWnd->setProperty(kOld, QVariant::fromValue(static_cast<qulonglong>(reinterpret_cast<quintptr>(proc))));
  }
  listener->windows_.emplace_back(hWnd);
}

void UnSubclass(QWidget* hWnd, clsSubclassing* listener) {
  if (hWnd == nullptr) return;
  if (listener != nullptr) {
    std::erase_if(listener->windows_,
                  [hWnd](const QPointer<QWidget>& w) { return w.isNull() || w == hWnd; });
  }
  const int count = CountOf(*hWnd);
  if (count <= 0) return;

  std::vector<quintptr> kept;
  for (int i = 1; i <= count; ++i) {
    const quintptr address = ListenerAt(*hWnd, i);
    hWnd->setProperty(PointerName(i).constData(), QVariant());
    if (address != 0 && address != AddressOf(listener)) kept.push_back(address);
  }
  if (!kept.empty()) {
    for (std::size_t i = 0; i < kept.size(); ++i) SetListenerAt(*hWnd, static_cast<int>(i + 1), kept[i]);
    hWnd->setProperty(kCount, static_cast<int>(kept.size()));
    return;
  }
  // The last listener left: the window's own handling comes back. The filter may be running
  // (a listener that leaves during its own event), so it goes when the event loop next runs.
  auto* proc = reinterpret_cast<QObject*>(
      static_cast<quintptr>(hWnd->property(kOld).value<qulonglong>()));
  if (proc != nullptr) {
    hWnd->removeEventFilter(proc);
    proc->deleteLater();
  }
  hWnd->setProperty(kOld, QVariant());
  hWnd->setProperty(kCount, QVariant());
}

std::int16_t LoWord(std::int32_t value) { return editorkit::LowWordOf(value); }
std::int16_t HiWord(std::int32_t value) { return editorkit::HighWordOf(value); }

}  // namespace veskolm::gui::main
