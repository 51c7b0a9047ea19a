// Window subclassing: listeners in the window's properties, their order and packing, a stopped
// dispatch, and listeners and windows that end.
#include "gui/main/mojSubclassing.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

namespace veskolm::gui::main {
namespace {

// Drives Subclass and UnSubclass on real widgets and judges them by two things: who saw a probe
// event, and what the window's dynamic properties hold afterwards. Listeners append their names to
// one log in call order, and the window counts the probes that get past them. The remaining
// helpers read the stored count, the stored addresses and the number of hook objects. Events are
// sent synchronously, so each expectation can follow its probe directly. A last test checks how a
// 32-bit value splits into signed words.
constexpr QEvent::Type kProbe = QEvent::User;

// A window that records the probe events it gets itself.
class RecordingWindow : public QWidget {
 public:
  int probes = 0;

 protected:
  bool event(QEvent* e) override {
    // Rises only when the dispatch reaches the window itself, so an unchanged count shows that a
    // listener stopped the event.
    if (e->type() == kProbe) ++probes;
    return QWidget::event(e);
  }
};

// A listener that writes its name into a shared log for every probe event and may stop there.
class Listener : public clsSubclassing {
 public:
  Listener(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void WindowProc(QWidget* /*hWnd*/, QEvent* uMsg, bool& callNext, bool& result) override {
    // Showing or closing a window sends many other events through the listeners; without this
    // filter they would fill the log. Close is let through because the close test needs stop to
    // act on it.
    if (uMsg->type() != kProbe && uMsg->type() != QEvent::Close) return;
    log_.push_back(name_);
    if (stop) {
      callNext = false;
      result = accept;
    }
  }
  bool stop = false;
  bool accept = false;

 private:
  std::string name_;
  // Held by reference, so the log must outlive the listener. The tests declare it first, which
  // destroys it last.
  std::vector<std::string>& log_;
};

void Probe(QWidget& window) {
  // A stack event is enough because sendEvent returns only after delivery and does not take
  // ownership.
  QEvent probe(kProbe);
  QCoreApplication::sendEvent(&window, &probe);
}

quintptr Address(const clsSubclassing& listener) { return reinterpret_cast<quintptr>(&listener); }

// The listener addresses at positions 1 ... count, and the count as stored.
std::vector<quintptr> Stored(const QWidget& window) {
  std::vector<quintptr> addresses;
  const int count = window.property("vusbclscnt").toInt();
  // Looks one position past the count, so an entry left behind after packing shows up as an extra
  // address: with a count of 2 it reads 1, 2 and 3. Without a count property toInt gives 0 and
  // only position 1 is read.
  for (int i = 1; i <= count + 1; ++i) {
    const QVariant value = window.property(("vusbclsptr" + std::to_string(i)).c_str());
    if (value.isValid()) addresses.push_back(static_cast<quintptr>(value.value<qulonglong>()));
  }
  return addresses;
}

int Filters(const QWidget& window) {
  // Objects released with deleteLater stay children of the window until this event is handled, and
  // no event loop runs here to do it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return static_cast<int>(window.findChildren<QObject*>("SubclassWindowProc").size());
}

TEST(SubclassingTest, ListenersSeeEveryEventInRegistrationOrderThenTheWindow) {
  RecordingWindow window;
  std::vector<std::string> log;
  Listener a("a", log), b("b", log);
  Subclass(&window, &a);
  Subclass(&window, &b);
  Subclass(&window, &a);  // at most once
  EXPECT_EQ(window.property("vusbclscnt").toInt(), 2);
  EXPECT_EQ(Stored(window), (std::vector<quintptr>{Address(a), Address(b)}));
  EXPECT_TRUE(window.property("vusbclsold").isValid());
  EXPECT_EQ(Filters(window), 1);

  Probe(window);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(window.probes, 1);

  log.clear();
  // The same two listeners stay registered, but b is no longer reached and the window's count
  // stays at 1.
  a.stop = true;
  Probe(window);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  EXPECT_EQ(window.probes, 1);
}

TEST(SubclassingTest, AStoppedCloseEventLeftUnacceptedKeepsTheWindowOpen) {
  RecordingWindow window;
  window.show();
  std::vector<std::string> log;
  Listener guard("guard", log);
  guard.stop = true;
  Subclass(&window, &guard);
  // A QCloseEvent starts out accepted, so close() returns false only if the listener's false
  // result is carried into the event.
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  guard.accept = true;
  EXPECT_TRUE(window.close());
  UnSubclass(&window, &guard);
}

TEST(SubclassingTest, RemovingPacksThePositionsAndTheLastOneRestoresTheWindow) {
  RecordingWindow window;
  std::vector<std::string> log;
  Listener a("a", log), b("b", log), c("c", log), stranger("x", log);
  for (auto* listener : {&a, &b, &c}) Subclass(&window, listener);

  // Taking out the first of three moves b from position 2 to 1 and c from 3 to 2, and position 3
  // must disappear.
  UnSubclass(&window, &a);
  EXPECT_EQ(window.property("vusbclscnt").toInt(), 2);
  EXPECT_EQ(Stored(window), (std::vector<quintptr>{Address(b), Address(c)}));
  EXPECT_FALSE(window.property("vusbclsptr3").isValid());

  UnSubclass(&window, &stranger);  // only packs again
  EXPECT_EQ(Stored(window), (std::vector<quintptr>{Address(b), Address(c)}));

  UnSubclass(&window, &c);
  UnSubclass(&window, &b);
  for (const char* name : {"vusbclscnt", "vusbclsold", "vusbclsptr1", "vusbclsptr2"}) {
    EXPECT_FALSE(window.property(name).isValid()) << name;
  }
  EXPECT_EQ(Filters(window), 0);
  Probe(window);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(window.probes, 1);

  // A window without listeners ignores a removal; a new first listener hooks it again.
  UnSubclass(&window, &a);
  Subclass(&window, &a);
  Probe(window);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  EXPECT_EQ(Filters(window), 1);
}

TEST(SubclassingTest, AListenerThatEndsLeavesEveryWindowAndAWindowThatEndsIsForgotten) {
  RecordingWindow first, second;
  std::vector<std::string> log;
  Listener stays("stays", log);
  auto leaves = std::make_unique<Listener>("leaves", log);
  Subclass(&first, leaves.get());
  Subclass(&second, leaves.get());
  Subclass(&second, &stays);
  // Ending the listener has to take it off both windows. It was the only one on first, whose
  // properties vanish; on second, stays moves from position 2 to 1.
  leaves.reset();
  EXPECT_FALSE(first.property("vusbclscnt").isValid());
  EXPECT_EQ(Stored(second), (std::vector<quintptr>{Address(stays)}));
  Probe(first);
  Probe(second);
  EXPECT_EQ(log, (std::vector<std::string>{"stays"}));

  {
    auto window = std::make_unique<RecordingWindow>();
    // The window ends at the closing brace while stays lives on. Later stays itself ends before
    // second, which was declared earlier and still lists it.
    Subclass(window.get(), &stays);
  }
  // The window went first; the listener's end must not reach for it.
}

TEST(SubclassingTest, ListenerLeavingDuringItsOwnEventLetsTheWindowHaveIt) {
  RecordingWindow window;
  std::vector<std::string> log;
  struct Leaving : clsSubclassing {
    void WindowProc(QWidget* hWnd, QEvent* uMsg, bool&, bool&) override {
      // Removes the only listener, and with it the hook, while that hook is still dispatching.
      // callNext is left alone, so the window must still get the event.
      if (uMsg->type() == kProbe) UnSubclass(hWnd, this);
    }
  } leaving;
  Subclass(&window, &leaving);
  Probe(window);
  EXPECT_EQ(window.probes, 1);
  EXPECT_FALSE(window.property("vusbclscnt").isValid());
  EXPECT_EQ(Filters(window), 0);
}

TEST(SubclassingTest, WordsOfAValueAreSigned) {
  // In 0x7FFF8000 the low word 0x8000 reads as -32768 and the high word 0x7FFF as 32767.
  // 0x80000001 needs the cast because it does not fit a signed 32-bit value and braces forbid
  // narrowing.
  const struct {
    std::int32_t value;
    std::int16_t low;
    std::int16_t high;
  } cases[] = {{0x00010002, 2, 1}, {-1, -1, -1}, {0x7FFF8000, -32768, 32767},
               {static_cast<std::int32_t>(0x80000001u), 1, -32768}, {0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(LoWord(c.value), c.low) << c.value;
    EXPECT_EQ(HiWord(c.value), c.high) << c.value;
  }
}

}  // namespace
}  // namespace veskolm::gui::main
