// Window message hooks: hooking by property and filter, registration order, the handled flag,
// inactive and duplicate listeners, child listeners, the re-entry guard, and listeners, hooks
// and windows that end.
#include "gui/editorkit/clsMessage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/base/RaisedError.h"
#include "gui/editorkit/WindowMessageEvent.h"

namespace veskolm::gui::editorkit {
namespace {

// Sends real Qt events to a RecordingWindow and checks what its clsMessage hook does with them.
// Probe and Command deliver synchronously: the hook calls its Listeners, and a message that none
// of them marks handled goes on to the window's own event(), where it is counted. The listeners of
// a test write their names into one shared log, so its content shows who heard a message and in
// what order. Register looks the hook up through the window, which lets several listeners join one
// hook. Where the hook's lifetime matters, a test watches it through a weak_ptr, because a
// shared_ptr would keep it alive.
constexpr QEvent::Type kProbe = QEvent::User;

// A window that records the probe events and commands its own handling gets.
class RecordingWindow : public QWidget {
 public:
  int probes = 0;
  int commands = 0;

 protected:
  // Counts only what gets this far: a message the hook keeps from the window leaves probes
  // unchanged.
  bool event(QEvent* e) override {
    if (e->type() == kProbe) ++probes;
    if (e->type() == WindowMessageEvent::Command()) ++commands;
    return QWidget::event(e);
  }
};

// A listener that logs its name for probes and commands and then does what the test says.
class Listener : public MessageListener {
 public:
  // The log is held by reference, so it must outlive the listener; the tests declare it first.
  Listener(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  std::int32_t CallBackWindow(QWidget* hwnd, QEvent* uMsg, bool& booReturn) override {
    // Other events of the window may arrive here too. They are answered with 0 and leave booReturn
    // alone, so the log holds nothing but the test's own messages.
    if (uMsg->type() != kProbe && uMsg->type() != WindowMessageEvent::Command()) return 0;
    log_.push_back(name_);
    // The action may end this listener: nothing of it is touched afterwards.
    const std::int32_t answer = result;
    // Calls a copy of the action. If the action destroys this listener, the member goes with it,
    // but the running closure and what it captured live on in the copy.
    if (const auto act = action) act(hwnd, booReturn);
    return answer;
  }
  // An empty action is allowed: the listener then only logs and returns result.
  std::function<void(QWidget*, bool&)> action;
  std::int32_t result = 0;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

void Probe(QWidget& window) {
  // sendEvent does not take ownership and returns after delivery, so the event can live on the
  // stack and the caller can check log and counters at once.
  QEvent probe(kProbe);
  QCoreApplication::sendEvent(&window, &probe);
}

void Command(QWidget& window, std::int32_t wParam, const QObject* control) {
  WindowMessageEvent command(WindowMessageEvent::Command(), wParam, control);
  QCoreApplication::sendEvent(&window, &command);
}

// Registers a listener as a menu does: on the window's hook, or a new one.
std::shared_ptr<clsMessage> Register(QWidget& window, MessageListener& listener, bool active = true) {
  // The first listener of a window creates the hook and later ones find it, so two calls for one
  // window give one hook with two entries.
  auto hook = clsMessage::MessageClass(&window);
  if (!hook) hook = clsMessage::Create();
  // EXPECT and not ASSERT, since an ASSERT can only be used in a function returning void.
  EXPECT_TRUE(hook->AddMessage(&listener, &window, active));
  return hook;
}

TEST(clsMessageTest, HookingSetsThePropertyOfTheWindowIdAndPassesUnhandledMessagesOn) {
  RecordingWindow window;
  EXPECT_FALSE(clsMessage::MessageClass(&window));
  std::vector<std::string> log;
  Listener a("a", log), b("b", log);
  std::weak_ptr<clsMessage> weak;
  {
    auto hook = Register(window, a);
    weak = hook;
    // The property is named with the window id in decimal digits, and its value is the address of
    // the hook as a number.
    const QByteArray name = QByteArray::number(static_cast<qulonglong>(window.winId()));
    EXPECT_EQ(window.property(name.constData()).value<qulonglong>(),
              reinterpret_cast<quintptr>(hook.get()));
    EXPECT_EQ(clsMessage::PropertyName(window.winId()), name);
  }
  // Nobody holds the hook now: it keeps itself while it hooks the window.
  ASSERT_FALSE(weak.expired());
  EXPECT_EQ(clsMessage::MessageClass(&window), weak.lock());
  // The returned pointer is dropped; the count of 2 shows that b joined the hook made for a.
  Register(window, b);
  EXPECT_EQ(weak.lock()->MessageCount(), 2);

  Probe(window);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(window.probes, 1);

  weak.lock()->DeleteMessage(&a, &window);
  // The temporary from lock() holds the hook during the call and lets go at the end of the
  // statement, so the hook can have expired by the next line.
  weak.lock()->DeleteMessage(&b, &window);
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(clsMessage::MessageClass(&window));
  EXPECT_FALSE(window.property(clsMessage::PropertyName(window.winId()).constData()).isValid());
  // No event loop runs in the test, so deferred deletions are carried out here by hand; a child
  // still waiting for its deletion would otherwise be found below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.findChildren<QObject*>("MessageWindowProc").isEmpty());
  Probe(window);
  // The log keeps its two entries from the first probe, while the window's count goes from 1 to 2:
  // the message now passes no listener.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(window.probes, 2);
}

TEST(clsMessageTest, AHandledMessageStaysFromTheWindowAndTheLastListenerGivesTheResult) {
  RecordingWindow window;
  std::vector<std::string> log;
  Listener first("first", log), second("second", log);
  first.action = [](QWidget*, bool& handled) { handled = true; };
  first.result = 7;
  second.result = 9;
  auto hook = Register(window, first);
  Register(window, second);

  Probe(window);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));  // all listeners still hear it
  EXPECT_EQ(window.probes, 0);

  QEvent probe(kProbe);
  bool handled = false;
  // Calls the hook directly to see its return value. The first listener answers 7 and sets the
  // flag, the second answers 9 and leaves the flag alone: the result is 9 and handled stays true.
  EXPECT_EQ(hook->CallBackWindow(&window, &probe, handled), 9);
  EXPECT_TRUE(handled);
  hook->DeleteMessage(&first, &window);
  hook->DeleteMessage(&second, &window);
}

TEST(clsMessageTest, InactiveAndDuplicateListeners) {
  RecordingWindow window;
  std::vector<std::string> log;
  Listener quiet("quiet", log), twice("twice", log);
  // An inactive entry is not called, but it counts as an entry and keeps the window hooked.
  auto hook = Register(window, quiet, false);
  Probe(window);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(clsMessage::MessageClass(&window));  // still hooked

  Register(window, twice);
  Register(window, twice);
  Probe(window);
  EXPECT_EQ(log, (std::vector<std::string>{"twice", "twice"}));
  // There are three entries before this call, quiet once and twice two times; one call removes
  // both of the latter and leaves 1.
  EXPECT_TRUE(hook->DeleteMessage(&twice, nullptr));  // both entries, whatever window is named
  EXPECT_EQ(hook->MessageCount(), 1);
  EXPECT_FALSE(hook->DeleteMessage(&twice, &window));
  EXPECT_TRUE(clsMessage::MessageClass(&window));

  // One hook serves one window.
  RecordingWindow other;
  EXPECT_FALSE(hook->AddMessage(&twice, &other, true));
  EXPECT_EQ(hook->MessageCount(), 1);
  hook->DeleteMessage(&quiet, &window);
}

TEST(clsMessageTest, ChildListenersHearTheirControlsCommandsWhileTheWindowIsHooked) {
  RecordingWindow window;
  QWidget button(&window);
  std::vector<std::string> log;
  Listener owner("owner", log), child("child", log), second("second", log);
  auto hook = clsMessage::Create();
  // Child entries can be added before the hook has a window; they take effect once AddMessage
  // hooks one.
  EXPECT_TRUE(hook->AddChildMessage(&child, &button, true));
  // A control takes one child listener, so the second is refused and the count stays at 1.
  EXPECT_FALSE(hook->AddChildMessage(&second, &button, true));
  EXPECT_EQ(hook->ChildMessageCount(), 1);
  Command(window, 5, &button);
  EXPECT_TRUE(log.empty());  // not hooked yet

  hook->AddMessage(&owner, &window, true);
  Command(window, 5, &button);
  EXPECT_EQ(log, (std::vector<std::string>{"child", "owner"}));
  log.clear();
  Command(window, 5, nullptr);  // a menu command involves no child listener
  EXPECT_EQ(log, (std::vector<std::string>{"owner"}));

  // The last window listener leaving ends the hook with its child entries.
  std::weak_ptr<clsMessage> weak = hook;
  hook->DeleteMessage(&owner, &window);
  // The test's own pointer has to go first, or weak could not expire.
  hook.reset();
  EXPECT_TRUE(weak.expired());
  auto fresh = Register(window, owner);
  EXPECT_EQ(fresh->ChildMessageCount(), 0);
  EXPECT_TRUE(fresh->AddChildMessage(&child, &button, true));
  // Without a listener named, the control alone picks the entry; the next call then finds nothing
  // left to remove.
  EXPECT_TRUE(fresh->DeleteChildMessage(nullptr, &button));
  EXPECT_FALSE(fresh->DeleteChildMessage(&child, &button));
  fresh->DeleteMessage(&owner, &window);
}

TEST(clsMessageTest, AMessageDuringADispatchGoesStraightToTheWindow) {
  RecordingWindow window;
  std::vector<std::string> log;
  Listener nesting("nesting", log);
  int depth = 0;
  nesting.action = [&depth](QWidget* hwnd, bool&) {
    // Only the first call sends a nested probe, so the test would end even if the nested one
    // reached the listener again.
    if (++depth == 1) Probe(*hwnd);
  };
  auto hook = Register(window, nesting);
  Probe(window);
  EXPECT_EQ(log, (std::vector<std::string>{"nesting"}));
  // One count is the nested probe, which passed no listener, and the other is the outer one, which
  // nobody marked handled.
  EXPECT_EQ(window.probes, 2);
  hook->DeleteMessage(&nesting, &window);
}

TEST(clsMessageTest, AFailingListenerIsPassedOver) {
  RecordingWindow window;
  std::vector<std::string> log;
  Listener failing("failing", log), next("next", log);
  failing.action = [](QWidget*, bool&) { common::RaiseRuntime(common::kErrOverflow); };
  auto hook = Register(window, failing);
  Register(window, next);
  Probe(window);
  EXPECT_EQ(log, (std::vector<std::string>{"failing", "next"}));
  // The failure does not count as handling: the window still gets the message.
  EXPECT_EQ(window.probes, 1);
  hook->DeleteMessage(&failing, &window);
  hook->DeleteMessage(&next, &window);
}

TEST(clsMessageTest, ListenersThatEndLeaveTheHookAlsoDuringADispatch) {
  RecordingWindow window;
  std::vector<std::string> log;
  auto leaving = std::make_unique<Listener>("leaving", log);
  Listener after("after", log);
  // A listener that ends itself in its own message (a menu dropped by its click handler).
  leaving->action = [&leaving](QWidget*, bool&) { leaving.reset(); };
  Register(window, *leaving);
  Register(window, after);
  Probe(window);
  EXPECT_EQ(log, (std::vector<std::string>{"leaving", "after"}));
  EXPECT_EQ(clsMessage::MessageClass(&window)->MessageCount(), 1);

  {
    // This listener ends with its scope and without DeleteMessage; it must be off the hook by
    // then, or removing after below would not unhook the window.
    Listener last("last", log);
    Register(window, last);
  }
  // The last listener leaving unhooks the window.
  auto hook = clsMessage::MessageClass(&window);
  hook->DeleteMessage(&after, &window);
  // The local pointer still holds the hook object, so the check goes by the window and not by the
  // hook's lifetime.
  EXPECT_FALSE(clsMessage::MessageClass(&window));
}

TEST(clsMessageTest, AWindowThatEndsEndsItsHook) {
  std::vector<std::string> log;
  Listener listener("listener", log);
  std::weak_ptr<clsMessage> weak;
  {
    RecordingWindow window;
    // Nothing calls DeleteMessage here; the end of the window alone has to release the hook.
    weak = Register(window, listener);
  }
  EXPECT_TRUE(weak.expired());
  // A window ended by a listener during its own message.
  auto window = std::make_unique<RecordingWindow>();
  Listener closer("closer", log), later("later", log);
  closer.action = [&window](QWidget*, bool&) { window.reset(); };
  Register(*window, closer);
  Register(*window, later);
  log.clear();
  Probe(*window);
  // The dispatch stops once its window is gone, so later is not called although it is registered.
  EXPECT_EQ(log, (std::vector<std::string>{"closer"}));
}

TEST(clsMessageTest, WordParts) {
  EXPECT_EQ(clsMessage::LOWORD(0x12345678), 0x5678);
  EXPECT_EQ(clsMessage::HIWORD(0x12345678), 0x1234);
  // The parts are signed 16-bit values, so 0xFFFF reads as -1.
  EXPECT_EQ(clsMessage::LOWORD(0x0000FFFF), -1);
  EXPECT_EQ(clsMessage::HIWORD(static_cast<std::int32_t>(0xFFFF0000u)), -1);
  EXPECT_EQ(clsMessage::LOBYTE(0x1234), 0x34);
  EXPECT_EQ(clsMessage::HIBYTE(0x1234), 0x12);
  EXPECT_EQ(clsMessage::MAKEWORD(0x34, 0x12), 0x1234);
  // The low part is cut to 16 bits, 0x15678 becoming 0x5678, and does not overflow.
  EXPECT_EQ(clsMessage::MAKELONG(0x15678, 0x1234), 0x12345678);
  EXPECT_EQ(clsMessage::MAKELONG(1, -1), static_cast<std::int32_t>(0xFFFF0001u));
  // Each value lies one step outside the signed range of the high part: 128 after 127, 32768 after
  // 32767, -32769 before -32768.
  for (const auto& overflowing : std::vector<std::function<void()>>{
           [] { clsMessage::MAKEWORD(0, 128); }, [] { clsMessage::MAKELONG(0, 32768); },
           [] { clsMessage::MAKELONG(0, -32769); }}) {
    try {
      overflowing();
      // Without this line a call that does not throw would pass unnoticed.
      ADD_FAILURE() << "no overflow";
    } catch (const common::RaisedError& e) {
      EXPECT_EQ(e.Number(), common::kErrOverflow);
    }
  }
}

}  // namespace
}  // namespace veskolm::gui::editorkit
