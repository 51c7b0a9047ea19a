// Notification-area icons: the table against a recording area, tips cut at 63 bytes, the mouse
// messages that reach the window as events (not while it is disabled or behind a modal
// window, not twice while a handler runs), and what the end of the object takes away.
#include "gui/main/clsSysTray.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/base/CodePage.h"
#include "gui/editorkit/GuiThreadState.h"

namespace veskolm::gui::main {
namespace {

using editorkit::NotifyIconData;
using editorkit::NotifyIconEvent;

// An area that takes every icon and records what it was asked.
class RecordingArea : public editorkit::NotifyArea {
 public:
  bool Available() const override { return available; }
  // The call is recorded before the answer is given, so a refused icon appears in log and added as
  // well.
  bool Add(const NotifyIconData& vData) override {
    log.push_back("add " + std::to_string(vData.uID));
    added.push_back(vData);
    return available;
  }
  bool Modify(const NotifyIconData& vData) override {
    log.push_back("modify " + std::to_string(vData.uID));
    modified.push_back(vData);
    return available;
  }
  bool Delete(const NotifyIconData& vData) override {
    log.push_back("delete " + std::to_string(vData.uID));
    // Deleting can be refused on its own through refuseDelete, while adding and changing still
    // succeed. This lets a test put icons in first and then have their removal fail.
    return available && !refuseDelete;
  }
  bool available = true;
  bool refuseDelete = false;
  std::vector<std::string> log;
  std::vector<NotifyIconData> added;
  std::vector<NotifyIconData> modified;
};

// Each event becomes one line of text, such as "down 7 1" for icon 7 and button 1, so a test
// compares kinds, numbers and order in one go.
class Recorder : public clsSysTrayEvents {
 public:
  void MouseMove(std::int32_t ID) override { log.push_back("move " + std::to_string(ID)); }
  void MouseDown(std::int32_t ID, std::int16_t Button) override { Add("down", ID, Button); }
  void MouseUp(std::int32_t ID, std::int16_t Button) override {
    Add("up", ID, Button);
    // The hook runs after the event is logged and still inside the handler. Tests use it to send
    // another click or to end the tray object from there.
    if (onUp) onUp();
  }
  void MouseDblClick(std::int32_t ID, std::int16_t Button) override { Add("dbl", ID, Button); }
  std::vector<std::string> log;
  std::function<void()> onUp;

 private:
  void Add(const char* what, std::int32_t id, std::int16_t button) {
    log.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(button));
  }
};

class SysTrayTest : public ::testing::Test {
 protected:
  // The area is reached through a pointer of the GUI thread. A tray declared in a test body ends
  // before TearDown clears that pointer, so its last deletions still reach the area.
  void SetUp() override { editorkit::ThisGuiThread().notifyArea = &area; }
  void TearDown() override { editorkit::ThisGuiThread().notifyArea = nullptr; }

  // The area's callback for an icon, as it reaches the window.
  static void Click(QWidget& window, std::int32_t id, std::int32_t mouseMessage,
                    std::int32_t callback = 512) {
    NotifyIconEvent event(callback, id, mouseMessage);
    // sendEvent delivers before it returns, so the log can be checked on the next line without
    // running an event loop.
    QCoreApplication::sendEvent(&window, &event);
  }

  RecordingArea area;
  QWidget window;
};

TEST_F(SysTrayTest, IconsAreAddedOnceAndRecordWhatTheAreaIsTold) {
  clsSysTray tray;
  tray.Settarget(&window);
  const QIcon image(QPixmap(16, 16));
  EXPECT_TRUE(tray.AddIcon(1, image, "Veskolm 監視中"));
  EXPECT_TRUE(tray.Ret());
  ASSERT_EQ(area.added.size(), 1u);
  EXPECT_EQ(area.added[0].hWnd, &window);
  EXPECT_EQ(area.added[0].uCallbackMessage, 512);
  // The flags say which fields count: 1 for the callback, 2 for the image and 4 for the tip. With
  // all three given the sum is 7.
  EXPECT_EQ(area.added[0].uFlags, 1 | 2 | 4);
  EXPECT_EQ(area.added[0].szTip, "Veskolm 監視中");

  // A key already in the table: refused without asking the area.
  EXPECT_FALSE(tray.AddIcon(1, image, "二つ目"));
  EXPECT_EQ(area.added.size(), 1u);
  EXPECT_EQ(tray.IconCount(), 1);

  // Without image and tip only the callback counts.
  EXPECT_TRUE(tray.AddIcon(2, QIcon(), ""));
  EXPECT_EQ(area.added[1].uFlags, 1);
  EXPECT_TRUE(tray.IconIcon(2).isNull());
  EXPECT_EQ(tray.IconToolTip(2), "");
  EXPECT_EQ(tray.IconToolTip(9), "");
}

TEST_F(SysTrayTest, WithoutANotificationAreaAddIconFailsAndTheTableStaysEmpty) {
  // The area answers false from here on. An icon it did not take must not enter the table, so the
  // key stays unknown and its index is -1.
  area.available = false;
  clsSysTray tray;
  tray.Settarget(&window);
  EXPECT_FALSE(tray.AddIcon(1, QIcon(), "tip"));
  EXPECT_FALSE(tray.Ret());
  EXPECT_EQ(tray.IconCount(), 0);
  EXPECT_EQ(tray.IconIndex(1), -1);
}

TEST_F(SysTrayTest, TipsKeepAtMost63BytesOfTheCodePageAndWholeCharacters) {
  // The limit counts bytes of the code page, where these Japanese characters take two, not the
  // three of the UTF-8 source. "a視" and 59 letters make 1 + 2 + 59 = 62 bytes; a further "視" would
  // need bytes 63 and 64, so the result stops at 62.
  const struct {
    std::string tip;
    std::string shown;
  } cases[] = {
      {std::string(80, 'a'), std::string(63, 'a')},
      // 40 double-byte characters: the 32nd would take bytes 63 and 64, so it goes whole.
      {[] {
         std::string s;
         for (int i = 0; i < 40; ++i) s += "監";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 31; ++i) s += "監";
         return s;
       }()},
      // Byte 63 begins a double-byte character.
      {"a視" + std::string(59, 'b') + "視", "a視" + std::string(59, 'b')},
      {"短い", "短い"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clsSysTray::CutToolTip(c.tip), c.shown) << c.tip;
    EXPECT_LE(common::AnsiLength(clsSysTray::CutToolTip(c.tip)), 63u);
  }

  clsSysTray tray;
  tray.Settarget(&window);
  ASSERT_TRUE(tray.AddIcon(1, QIcon(), std::string(80, 'x')));
  // The table holds the tip as it was cut, so reading it back gives what the area was told and not
  // the 80 characters passed in.
  EXPECT_EQ(tray.IconToolTip(1), std::string(63, 'x'));
  tray.SetIconToolTip(1, "新しいチップ");
  EXPECT_EQ(tray.IconToolTip(1), "新しいチップ");
  ASSERT_EQ(area.modified.size(), 1u);
  EXPECT_EQ(area.modified[0].szTip, "新しいチップ");
  // Bit 4 has to be set or the area would take the new text as not given; the other bits are left
  // open here.
  EXPECT_NE(area.modified[0].uFlags & 4, 0);
}

TEST_F(SysTrayTest, ChangingTheImageSendsTheImageAlone) {
  clsSysTray tray;
  tray.Settarget(&window);
  ASSERT_TRUE(tray.AddIcon(1, QIcon(), "tip"));
  const QIcon image(QPixmap(16, 16));
  tray.SetIconIcon(1, image);
  ASSERT_EQ(area.modified.size(), 1u);
  // Flag 2 alone means that the tip and the callback are not sent again with the new image.
  EXPECT_EQ(area.modified[0].uFlags, 2);
  EXPECT_FALSE(tray.IconIcon(1).isNull());
  // Unknown keys change nothing and ask nothing.
  tray.SetIconIcon(5, image);
  tray.SetIconToolTip(5, "x");
  EXPECT_EQ(area.modified.size(), 1u);
}

TEST_F(SysTrayTest, RemovingTheMiddleOfThreeKeepsTheOthersInOrder) {
  clsSysTray tray;
  tray.Settarget(&window);
  // The keys are 10, 20 and 30 so that they cannot be mistaken for positions, which are 0, 1 and
  // 2. Removing 20 moves 30 from position 2 to 1 and leaves 10 at 0.
  for (int key : {10, 20, 30}) ASSERT_TRUE(tray.AddIcon(key, QIcon(), ""));
  EXPECT_TRUE(tray.RemoveIcon(20));
  EXPECT_EQ(tray.IconCount(), 2);
  EXPECT_EQ(tray.IconIndex(10), 0);
  EXPECT_EQ(tray.IconIndex(30), 1);
  EXPECT_EQ(tray.IconIndex(20), -1);
  EXPECT_FALSE(tray.RemoveIcon(20));

  // The area refuses: the icon stays in the table.
  area.refuseDelete = true;
  // The table follows the area's answer: after a refusal the entry stays, and Ret() repeats the
  // result of the last request.
  EXPECT_FALSE(tray.RemoveIcon(30));
  EXPECT_FALSE(tray.Ret());
  EXPECT_EQ(tray.IconIndex(30), 1);
}

TEST_F(SysTrayTest, TheEndRemovesTheIconsLastFirstUnlessTheTableWasCleared) {
  {
    clsSysTray tray;
    tray.Settarget(&window);
    for (int key : {1, 2, 3}) ASSERT_TRUE(tray.AddIcon(key, QIcon(), ""));
    // The additions are dropped from the log, so what it holds after the block comes from the end
    // of the object alone.
    area.log.clear();
  }
  EXPECT_EQ(area.log, (std::vector<std::string>{"delete 3", "delete 2", "delete 1"}));
  // The window carries this property while a tray listens to it, with the value 1 for one tray. An
  // invalid value means that it was taken off again.
  EXPECT_FALSE(window.property("vusbclscnt").isValid());  // left the window

  area.log.clear();
  {
    clsSysTray tray;
    tray.Settarget(&window);
    ASSERT_TRUE(tray.AddIcon(1, QIcon(), ""));
    // Clearing forgets the icons without telling the area. The end of the object then finds
    // nothing to remove, and the log keeps just the "add 1".
    tray.ClearNotifyIndex();
    EXPECT_EQ(tray.IconCount(), 0);
  }
  EXPECT_EQ(area.log, (std::vector<std::string>{"add 1"}));
}

TEST_F(SysTrayTest, OnlyTheFirstTargetCounts) {
  QWidget other;
  clsSysTray tray;
  // A null target is not taken as the first one, so the window set next still counts. The second
  // window is ignored and gets no property.
  tray.Settarget(nullptr);
  EXPECT_EQ(tray.target(), nullptr);
  tray.Settarget(&window);
  tray.Settarget(&other);
  EXPECT_EQ(tray.target(), &window);
  EXPECT_EQ(window.property("vusbclscnt").toInt(), 1);
  EXPECT_FALSE(other.property("vusbclscnt").isValid());
}

TEST_F(SysTrayTest, MouseMessagesBecomeEvents) {
  clsSysTray tray;
  Recorder events;
  tray.SetEvents(&events);
  tray.Settarget(&window);
  // 513 to 521 fall into three groups of down, up and double click, for the buttons 1, 2 and 4.
  // 511 and 522 lie just outside the range and give nothing. 0x10000 | 517 has the low word 517
  // and so reads as "up" of button 2.
  const struct {
    std::int32_t message;
    const char* event;
  } cases[] = {
      {512, "move 7"},   {513, "down 7 1"}, {514, "up 7 1"},  {515, "dbl 7 1"},
      {516, "down 7 2"}, {517, "up 7 2"},   {518, "dbl 7 2"}, {519, "down 7 4"},
      {520, "up 7 4"},   {521, "dbl 7 4"},  {511, nullptr},   {522, nullptr},
      // Only the low word names the mouse message.
      {0x10000 | 517, "up 7 2"},
  };
  for (const auto& c : cases) {
    events.log.clear();
    Click(window, 7, c.message);
    if (c.event == nullptr) {
      EXPECT_TRUE(events.log.empty()) << c.message;
    } else {
      EXPECT_EQ(events.log, std::vector<std::string>{c.event}) << c.message;
    }
  }
  // Another callback number is not the icons' message.
  events.log.clear();
  // 514 gave "up 7 1" in the table above, so the silence here comes from the callback number 1024
  // alone.
  Click(window, 7, 514, 1024);
  EXPECT_TRUE(events.log.empty());
}

TEST_F(SysTrayTest, NoEventsWhileTheWindowIsDisabledOrBehindAModalWindow) {
  clsSysTray tray;
  Recorder events;
  tray.SetEvents(&events);
  tray.Settarget(&window);

  window.setEnabled(false);
  Click(window, 1, 514);
  EXPECT_TRUE(events.log.empty());
  window.setEnabled(true);

  window.show();
  QDialog modal(&window);
  // exec() blocks in its own event loop, so the click has to come from a timer that fires inside
  // it. reject() then ends the loop; without it exec() would not return.
  QTimer::singleShot(0, &modal, [&] {
    Click(window, 1, 514);
    modal.reject();
  });
  modal.exec();
  EXPECT_TRUE(events.log.empty());

  // The same click now arrives, which shows that the listener was still attached and that the
  // earlier clicks were held back by the window's state.
  Click(window, 1, 514);
  EXPECT_EQ(events.log, std::vector<std::string>{"up 1 1"});
}

TEST_F(SysTrayTest, AClickDuringAHandlerPassesWithoutASecondEvent) {
  clsSysTray tray;
  Recorder events;
  tray.SetEvents(&events);
  tray.Settarget(&window);
  events.onUp = [&] {
    events.onUp = nullptr;
    Click(window, 1, 517);
  };
  Click(window, 1, 514);
  // The inner click came while the first handler was running and left no entry. Sent again after
  // the handler has returned, the same message gives "up 1 2", so the block ends with the handler.
  EXPECT_EQ(events.log, std::vector<std::string>{"up 1 1"});
  Click(window, 1, 517);
  EXPECT_EQ(events.log, (std::vector<std::string>{"up 1 1", "up 1 2"}));
}

TEST_F(SysTrayTest, AHandlerMayEndTheObject) {
  auto tray = std::make_unique<clsSysTray>();
  Recorder events;
  tray->SetEvents(&events);
  tray->Settarget(&window);
  ASSERT_TRUE(tray->AddIcon(1, QIcon(), "tip"));
  // The tray is destroyed from inside the event it is delivering, so after the handler returns its
  // code must not touch the object any more.
  events.onUp = [&] { tray.reset(); };
  Click(window, 1, 517);
  EXPECT_EQ(tray, nullptr);
  EXPECT_EQ(area.log.back(), "delete 1");
  // The window no longer has the listener.
  events.onUp = nullptr;
  Click(window, 1, 517);
  // Still one entry: the second click went to a window whose listener left with the tray.
  EXPECT_EQ(events.log, std::vector<std::string>{"up 1 2"});
}

TEST_F(SysTrayTest, RegisteredMessagesAreOneNumberPerName) {
  clsSysTray tray;
  const std::int32_t created = tray.RegisterWindowMessage("TaskbarCreated");
  EXPECT_GT(created, 0);
  // Asking again for the same name must give the same number, since that number is how the message
  // is recognised later. Another name gets another number.
  EXPECT_EQ(tray.RegisterWindowMessage("TaskbarCreated"), created);
  EXPECT_NE(tray.RegisterWindowMessage("VeskolmOther"), created);
}

}  // namespace
}  // namespace veskolm::gui::main
