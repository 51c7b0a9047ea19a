// The menu wrapper: making menus, item texts and flags, the popup with scripted and with real
// choices, the events raised through the owner window's message hook, and menus that end.
#include "gui/editorkit/clsMenu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/editorkit/GuiThreadState.h"
#include "gui/editorkit/MenuItemInfo.h"
#include "gui/editorkit/MenuPopup.h"
#include "gui/editorkit/WindowMessageEvent.h"
#include "gui/editorkit/clsMessage.h"

namespace veskolm::gui::editorkit {
namespace {

// A window that counts the commands its own handling gets.
class OwnerWindow : public QWidget {
 public:
  int commands = 0;

 protected:
  // The count goes up only for commands that get as far as the window. One that a menu cancels in
  // the message hook does not arrive here, which is how the tests tell the two cases apart.
  bool event(QEvent* e) override {
    if (e->type() == WindowMessageEvent::Command()) ++commands;
    return QWidget::event(e);
  }
};

// Records a menu's events as text: "click 5", "select 5", "init", "close".
class EventLog : public clsMenuEvents {
 public:
  // The log is held by reference and must outlive this object. Several menus write to one log, so
  // it also shows the order of events between them.
  EventLog(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  // Cancel is written before onClick runs, because the handler may destroy the menu that raised
  // the click.
  void MenuClick(std::int32_t& Key, bool& Cancel) override {
    log_.push_back(name_ + " click " + std::to_string(Key));
    Cancel = cancel;
    if (onClick) onClick();
  }
  void MenuSelect(std::int32_t Key) override {
    log_.push_back(name_ + " select " + std::to_string(Key));
  }
  void InitMenu() override { log_.push_back(name_ + " init"); }
  void CloseMenu() override { log_.push_back(name_ + " close"); }
  bool cancel = false;
  std::function<void()> onClick;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// Installs a scripted popup on the thread for one test.
class ScriptedPopup {
 public:
  // The thread keeps a plain pointer to the member. The destructor sets it to null and not to an
  // earlier popup, so two of these must not overlap on one thread.
  ScriptedPopup() { ThisGuiThread().popup = &popup; }
  ~ScriptedPopup() { ThisGuiThread().popup = nullptr; }
  ScriptedMenuPopup popup;
};

// A chosen item is posted to the owner window and not raised at once. This delivers what is posted
// on the thread without running an event loop; before it, no click is in the log.
void DeliverPosted() { QCoreApplication::sendPostedEvents(); }

// A plain coloured square. The tests compare through toImage(), since QPixmap has no comparison of
// its own.
QPixmap Picture(Qt::GlobalColor color) {
  QPixmap picture(8, 8);
  picture.fill(color);
  return picture;
}

// Actions stand in item order counted from 0; the index must exist, as QList::at requires.
QAction* ActionAt(const clsMenu& menu, int index) { return menu.hMenu()->actions().at(index); }

TEST(clsMenuTest, CreatingMenuBarsPopupsAndTheSystemMenu) {
  QMainWindow main;
  clsMenu bar, second, popup, system;
  EXPECT_TRUE(bar.Create(&main, clsMenu::kMenuBar));
  EXPECT_EQ(main.menuWidget(), bar.hMenu());
  EXPECT_FALSE(second.Create(&main, clsMenu::kMenuBar));  // the window has one
  EXPECT_EQ(second.hMenu(), nullptr);
  // The refused second bar has not registered with the window's message object, so only the first
  // one counts.
  EXPECT_EQ(clsMessage::MessageClass(&main)->MessageCount(), 1);
  EXPECT_TRUE(popup.Create(&main, clsMenu::kPopupMenu));
  EXPECT_TRUE(qobject_cast<QMenu*>(popup.hMenu()));
  // No system menu on this platform: no menu, yet the object hears its window.
  EXPECT_FALSE(system.Create(&main, clsMenu::kSystemMenu));
  EXPECT_EQ(system.hMenu(), nullptr);
  // Bar, popup and system menu make three: the system menu is registered although its Create
  // returned false.
  EXPECT_EQ(clsMessage::MessageClass(&main)->MessageCount(), 3);

  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  clsMenu formBar;
  EXPECT_TRUE(formBar.Create(&form, clsMenu::kMenuBar));
  // A plain widget has no place of its own for a menu bar as QMainWindow has, so the bar goes to
  // the form's layout.
  EXPECT_EQ(layout->menuBar(), formBar.hMenu());
  EXPECT_FALSE(clsMenu().Create(nullptr, clsMenu::kPopupMenu));
}

TEST(clsMenuTest, CaptionsAccessCaptionsAndPictures) {
  OwnerWindow owner;
  clsMenu menu;
  ASSERT_TRUE(menu.Create(&owner, clsMenu::kPopupMenu));
  // AddItem drops what follows a TAB in the caption, because the access caption takes that place:
  // the text becomes the part before the TAB, a TAB and "Ctrl+O".
  ASSERT_TRUE(menu.AddItem(1, -1, "開く\t余り", "Ctrl+O"));
  ASSERT_TRUE(menu.AddItem(2, -1, "閉じる", ""));
  // Inserting at index 0 moves the others down, so key 1 is at index 1 and key 2 at index 2 in the
  // checks below.
  ASSERT_TRUE(menu.AddItem(3, 0, "", "", Picture(Qt::red), 4));  // before the first
  EXPECT_EQ(menu.ItemCount(), 3);
  EXPECT_EQ(menu.ItemKey(0), 3);

  EXPECT_EQ(ActionAt(menu, 1)->text(), QString("開く\tCtrl+O"));
  EXPECT_EQ(menu.ItemCaption(1, clsMenu::kByKey), "開く");
  EXPECT_EQ(menu.ItemAccessCaption(1, clsMenu::kByKey), "Ctrl+O");
  EXPECT_EQ(ActionAt(menu, 2)->text(), QString("閉じる"));
  EXPECT_EQ(menu.ItemAccessCaption(2, clsMenu::kByIndex), "");

  menu.SetItemCaption(1, clsMenu::kByKey, "保存\t中");  // a TAB written stays
  EXPECT_EQ(ActionAt(menu, 1)->text(), QString("保存\t中\tCtrl+O"));
  menu.SetItemCaption(1, clsMenu::kByKey, "保存");
  // An empty access caption takes its TAB away too, leaving the bare caption as the text.
  menu.SetItemAccessCaption(1, clsMenu::kByKey, "");
  EXPECT_EQ(ActionAt(menu, 1)->text(), QString("保存"));
  menu.SetItemAccessCaption(1, clsMenu::kByKey, "F2");
  EXPECT_EQ(menu.ItemCaption(1, clsMenu::kByKey), "保存");
  EXPECT_EQ(menu.ItemAccessCaption(1, clsMenu::kByKey), "F2");

  // A bitmap item keeps its picture and takes no texts.
  menu.SetItemCaption(3, clsMenu::kByKey, "x");
  menu.SetItemAccessCaption(3, clsMenu::kByKey, "y");
  EXPECT_EQ(menu.ItemCaption(3, clsMenu::kByKey), "");
  EXPECT_EQ(menu.ItemPicture(3, clsMenu::kByKey).toImage(), Picture(Qt::red).toImage());
  menu.SetItemPicture(3, clsMenu::kByKey, Picture(Qt::blue));
  EXPECT_EQ(menu.ItemPicture(3, clsMenu::kByKey).toImage(), Picture(Qt::blue).toImage());
  // Item 2 is a text item and takes no picture, the reverse of item 3, which takes no texts.
  menu.SetItemPicture(2, clsMenu::kByKey, Picture(Qt::blue));
  EXPECT_TRUE(menu.ItemPicture(2, clsMenu::kByKey).isNull());
  EXPECT_EQ(menu.ItemCaption(99, clsMenu::kByKey), "");
}

TEST(clsMenuTest, FlagsReadBackAsTheirValues) {
  OwnerWindow owner;
  clsMenu menu;
  ASSERT_TRUE(menu.Create(&owner, clsMenu::kPopupMenu));
  menu.AddItem(1, -1, "一");
  menu.AddItem(2, -1, "", "", QPixmap(), 2048);
  menu.AddItem(3, -1, "三");
  menu.AddItem(4, -1, "四");

  EXPECT_EQ(menu.ItemType(2, clsMenu::kByKey), 2048);
  EXPECT_TRUE(ActionAt(menu, 1)->isSeparator());
  menu.SetItemChecked(1, clsMenu::kByKey, 1);
  // Written as 1, the mark reads back as its state flag 8, so callers must test for nonzero and
  // not compare with 1.
  EXPECT_EQ(menu.ItemChecked(1, clsMenu::kByKey), 8);
  EXPECT_TRUE(ActionAt(menu, 0)->isChecked());
  menu.SetItemChecked(1, clsMenu::kByKey, 0);
  EXPECT_EQ(menu.ItemChecked(1, clsMenu::kByKey), 0);

  menu.SetItemHilite(3, clsMenu::kByKey, true);
  EXPECT_TRUE(menu.ItemHilite(3, clsMenu::kByKey));
  menu.SetItemDefault(3, clsMenu::kByKey, true);
  EXPECT_TRUE(menu.ItemDefault(3, clsMenu::kByKey));
  EXPECT_EQ(static_cast<QMenu*>(menu.hMenu())->defaultAction(), ActionAt(menu, 2));
  menu.SetItemDefault(3, clsMenu::kByKey, false);
  EXPECT_EQ(static_cast<QMenu*>(menu.hMenu())->defaultAction(), nullptr);
  menu.SetItemUseCheckMark(3, clsMenu::kByKey, Picture(Qt::green));
  menu.SetItemUseUnCheckMark(3, clsMenu::kByKey, Picture(Qt::gray));
  EXPECT_EQ(menu.ItemUseCheckMark(3, clsMenu::kByKey).toImage(), Picture(Qt::green).toImage());
  EXPECT_EQ(menu.ItemUseUnCheckMark(3, clsMenu::kByKey).toImage(), Picture(Qt::gray).toImage());

  // ItemEnabled: the state before, the value written, what reads back and whether Qt enables it.
  const struct {
    std::int32_t state;
    std::int32_t value;
    std::int32_t read;
    bool enabled;
  } cases[] = {
      {0, 1, 1, false}, {0, 2, 2, false}, {1, 0, 0, true},  {2, 0, 0, true},
      {2, 1, 1, false}, {1, 2, 2, false}, {3, 0, 1, false},  // only the disabled flag is cleared
      {8, 2, 2, false},
  };
  QAction* item = ActionAt(menu, 3);
  for (const auto& c : cases) {
    // The starting state is written directly into the item, with the mask limiting the write to
    // the state, so that SetItemEnabled is tested from states it would not produce itself.
    MenuItemInfo info = GetMenuItemInfo(*item);
    info.fState = c.state;
    SetMenuItemInfo(*item, info, MenuItemInfo::kMaskState);
    // Writing 0 over state 1 or 2 leaves 0 and enables the item. Over 3 it takes away the 2 and
    // leaves 1, so the item stays disabled. Writing 1 over 2 gives 1, not 3. From state 8 the 2
    // reads back alone, as ItemEnabled leaves the check mark out.
    menu.SetItemEnabled(4, clsMenu::kByKey, c.value);
    EXPECT_EQ(menu.ItemEnabled(4, clsMenu::kByKey), c.read) << c.state << " " << c.value;
    EXPECT_EQ(item->isEnabled(), c.enabled) << c.state << " " << c.value;
  }

  // The arguments are the first item, the last item and the one to mark, here keys 1 to 4 with 3
  // marked.
  EXPECT_TRUE(menu.RadioCheckGroup(1, 4, 3, clsMenu::kByKey));
  EXPECT_EQ(menu.ItemChecked(3, clsMenu::kByKey), 8);
  EXPECT_EQ(menu.ItemChecked(1, clsMenu::kByKey), 0);
  EXPECT_EQ(menu.ItemType(3, clsMenu::kByKey), 0);  // the radio flag does not read back
  // By index the range 0 to 1 covers keys 1 and 2 only. Key 3 is at index 2 and keeps its mark
  // from the call before.
  EXPECT_TRUE(menu.RadioCheckGroup(0, 1, 0, clsMenu::kByIndex));
  EXPECT_EQ(menu.ItemChecked(1, clsMenu::kByKey), 8);
  EXPECT_EQ(menu.ItemChecked(3, clsMenu::kByKey), 8);  // outside the range
  // The item to mark must lie within the range, and both ends must exist: 4 is outside 1 to 3, and
  // there is no key 9.
  EXPECT_FALSE(menu.RadioCheckGroup(1, 3, 4, clsMenu::kByKey));
  EXPECT_FALSE(menu.RadioCheckGroup(9, 3, 3, clsMenu::kByKey));
}

TEST(clsMenuTest, KeysIndexesSubMenusAndRemoval) {
  OwnerWindow owner;
  auto sub = std::make_unique<clsMenu>();
  clsMenu menu;
  ASSERT_TRUE(menu.Create(&owner, clsMenu::kPopupMenu));
  ASSERT_TRUE(sub->Create(&owner, clsMenu::kPopupMenu));
  sub->AddItem(21, -1, "子");
  menu.AddItem(10, -1, "十");
  ASSERT_TRUE(menu.AddItem(20, -1, "親", "", QPixmap(), 0, sub->hMenu()));
  // The sub-menu argument accepts any widget, but one that is not a popup menu is refused and no
  // item is added.
  EXPECT_FALSE(menu.AddItem(30, -1, "x", "", QPixmap(), 0, &owner));  // no popup menu

  EXPECT_EQ(menu.ItemKey(0), 10);
  // The item was added with key 20 and is still found by it, but asking by index gives -1 for an
  // item that opens a sub-menu.
  EXPECT_EQ(menu.ItemKey(1), -1);  // opens a sub-menu
  EXPECT_EQ(menu.ItemKey(5), -1);
  EXPECT_EQ(menu.ItemIndex(10), 0);
  EXPECT_EQ(menu.ItemIndex(21), -1);  // not among the menu's own items
  EXPECT_EQ(menu.ItemDropDownMenu(20, clsMenu::kByKey), sub->hMenu());
  // By key the sub-menu is searched too.
  EXPECT_EQ(menu.ItemCaption(21, clsMenu::kByKey), "子");

  // Items 10 and 20 share one sub-menu until nullptr detaches it from item 10.
  menu.SetItemDropDownMenu(10, clsMenu::kByKey, sub->hMenu());
  EXPECT_EQ(menu.ItemDropDownMenu(0, clsMenu::kByIndex), sub->hMenu());
  menu.SetItemDropDownMenu(10, clsMenu::kByKey, nullptr);
  EXPECT_EQ(menu.ItemDropDownMenu(0, clsMenu::kByIndex), nullptr);

  // The screen rectangle of an item, by key among the menu's own items.
  EXPECT_GT(menu.ItemWidth(10, clsMenu::kByKey), 0);
  EXPECT_GT(menu.ItemHeight(0, clsMenu::kByIndex), 0);
  // Items lie directly below each other, so the second one's top is the first one's top plus its
  // height.
  EXPECT_EQ(menu.ItemTop(1, clsMenu::kByIndex),
            menu.ItemTop(0, clsMenu::kByIndex) + menu.ItemHeight(0, clsMenu::kByIndex));
  EXPECT_EQ(menu.ItemWidth(21, clsMenu::kByKey), 0);

  // Removing the item destroys its sub-menu; the sub-menu's object then finds none.
  EXPECT_TRUE(menu.RemoveItem(20, clsMenu::kByKey));
  EXPECT_EQ(sub->hMenu(), nullptr);
  EXPECT_EQ(menu.ItemCount(), 1);
  EXPECT_FALSE(menu.RemoveItem(20, clsMenu::kByKey));
  // The wrapper ends after its Qt menu is already gone and must not delete it a second time.
  sub.reset();
  menu.ClearItem();
  EXPECT_EQ(menu.ItemCount(), 0);
}

TEST(clsMenuTest, AChosenItemArrivesAfterThePopupReturned) {
  ScriptedPopup scripted;
  OwnerWindow owner;
  std::vector<std::string> log;
  EventLog events("m", log);
  clsMenu menu;
  menu.SetEvents(&events);
  ASSERT_TRUE(menu.Create(&owner, clsMenu::kPopupMenu));
  menu.AddItem(5, -1, "五");
  menu.AddItem(32767, -1, "最大");
  menu.AddItem(40000, -1, "大きすぎ");
  menu.AddItem(6, -1, "灰色");
  menu.SetItemEnabled(6, clsMenu::kByKey, clsMenu::kGrayed);

  // A coordinate of 0 stands for the cursor's own. With 0, 0 the popup opens at the cursor, with
  // 100, 0 at x 100 and the cursor's y, and with 100, 50 at just that point.
  QCursor::setPos(40, 30);
  scripted.popup.QueueKey(5);
  EXPECT_TRUE(menu.PopUpMenuEx(2, 0, 0, nullptr));
  EXPECT_EQ(scripted.popup.Positions().back(), QCursor::pos());
  // The popup has returned and the log holds only its opening and closing. The click comes with
  // the posted events, so a handler does not run inside PopUpMenuEx.
  EXPECT_EQ(log, (std::vector<std::string>{"m init", "m close"}));
  log.clear();
  DeliverPosted();
  EXPECT_EQ(log, (std::vector<std::string>{"m click 5"}));
  // A click that is not cancelled still goes on to the window's own handling.
  EXPECT_EQ(owner.commands, 1);

  log.clear();
  scripted.popup.QueueKey(32767);
  EXPECT_TRUE(menu.PopUpMenuEx(2, 100, 0, nullptr));
  EXPECT_EQ(scripted.popup.Positions().back(), QPoint(100, QCursor::pos().y()));
  scripted.popup.QueueKey(40000);
  menu.PopUpMenuEx(2, 100, 50, nullptr);
  EXPECT_EQ(scripted.popup.Positions().back(), QPoint(100, 50));
  scripted.popup.QueueKey(6);  // grayed: cannot be chosen
  menu.PopUpMenuEx(2, 0, 0, nullptr);
  scripted.popup.QueueCancel();
  menu.PopUpMenuEx(2, 0, 0, nullptr);
  DeliverPosted();
  // Each popup also logged its opening and closing; only the clicks matter here.
  std::erase_if(log, [](const std::string& line) { return line.find("click") == std::string::npos; });
  EXPECT_EQ(log, (std::vector<std::string>{"m click 32767"}));
  // One command from the first choice, one for 32767 and one for 40000. The grayed item and the
  // cancelled popup posted nothing. 32767 is the highest key here that still raises a click.
  EXPECT_EQ(owner.commands, 3);  // 40000 reached the window, but raised nothing

  // A cancelled click keeps the command from the window itself.
  events.cancel = true;
  scripted.popup.QueueKey(5);
  menu.PopUpMenuEx(2, 0, 0, nullptr);
  DeliverPosted();
  EXPECT_EQ(owner.commands, 3);

  // A menu bar has no popup.
  QMainWindow main;
  clsMenu bar;
  bar.Create(&main, clsMenu::kMenuBar);
  EXPECT_FALSE(bar.PopUpMenuEx(2, 0, 0, nullptr));
}

TEST(clsMenuTest, EveryMenuOfTheWindowWithTheKeyRaisesTheClickAndHearsTheClose) {
  ScriptedPopup scripted;
  OwnerWindow owner;
  std::vector<std::string> log;
  EventLog eventsA("a", log), eventsB("b", log), eventsSub("sub", log);
  clsMenu a, b, sub;
  a.SetEvents(&eventsA);
  b.SetEvents(&eventsB);
  sub.SetEvents(&eventsSub);
  a.Create(&owner, clsMenu::kPopupMenu);
  b.Create(&owner, clsMenu::kPopupMenu);
  sub.Create(&owner, clsMenu::kPopupMenu);
  a.AddItem(7, -1, "a7");
  b.AddItem(8, -1, "b8");
  b.AddItem(7, -1, "b7");
  sub.AddItem(9, -1, "s9");
  a.AddItem(1, -1, "下へ", "", QPixmap(), 0, sub.hMenu());

  scripted.popup.QueueKey(7);
  a.PopUpMenuEx(2, 0, 0, nullptr);
  // Only the menu that opens hears "init", but the close goes to each menu on the window, in the
  // order they were created.
  EXPECT_EQ(log, (std::vector<std::string>{"a init", "a close", "b close", "sub close"}));
  log.clear();
  DeliverPosted();
  // Item b7 was never shown, yet b raises the click too: the command carries just the key, and
  // each menu that has an item with it answers.
  EXPECT_EQ(log, (std::vector<std::string>{"a click 7", "b click 7"}));

  // An item of a sub-menu is chosen through its parent's popup.
  log.clear();
  scripted.popup.QueueKey(9);
  a.PopUpMenuEx(2, 0, 0, nullptr);
  log.clear();
  DeliverPosted();
  // Key 9 belongs to the sub-menu's own items, so the sub-menu raises the click and the parent it
  // was opened from does not.
  EXPECT_EQ(log, (std::vector<std::string>{"sub click 9"}));
}

TEST(clsMenuTest, HighlightAndOpeningReachOnlyTheirMenu) {
  OwnerWindow owner;
  std::vector<std::string> log;
  EventLog eventsA("a", log), eventsB("b", log);
  clsMenu a, b;
  a.SetEvents(&eventsA);
  b.SetEvents(&eventsB);
  a.Create(&owner, clsMenu::kPopupMenu);
  b.Create(&owner, clsMenu::kPopupMenu);
  a.AddItem(3, -1, "三");
  b.AddItem(3, -1, "三");
  auto* shown = static_cast<QMenu*>(a.hMenu());
  // popup() returns at once, unlike exec(), so the test can highlight and hide the menu itself
  // without a scripted popup. Menu b has key 3 as well but gets no "select"; it hears only the
  // close.
  shown->popup(QPoint(10, 10));
  shown->setActiveAction(shown->actions().at(0));
  shown->hide();
  EXPECT_EQ(log, (std::vector<std::string>{"a init", "a select 3", "a close", "b close"}));
}

TEST(clsMenuTest, AMenuBarsChoiceArrivesAsItsClick) {
  QMainWindow main;
  std::vector<std::string> log;
  EventLog events("bar", log);
  clsMenu bar;
  bar.SetEvents(&events);
  ASSERT_TRUE(bar.Create(&main, clsMenu::kMenuBar));
  bar.AddItem(11, -1, "ファイル");
  ActionAt(bar, 0)->trigger();
  // trigger() has only posted the command, so a menu bar's choice is as late as a popup's.
  EXPECT_TRUE(log.empty());
  DeliverPosted();
  EXPECT_EQ(log, (std::vector<std::string>{"bar click 11"}));
}

TEST(clsMenuTest, MenusThatEndLeaveTheirWindow) {
  ScriptedPopup scripted;
  OwnerWindow owner;
  std::vector<std::string> log;
  auto dropped = std::make_unique<clsMenu>();
  clsMenu kept;
  EventLog droppedEvents("dropped", log), keptEvents("kept", log);
  dropped->SetEvents(&droppedEvents);
  kept.SetEvents(&keptEvents);
  dropped->Create(&owner, clsMenu::kPopupMenu);
  kept.Create(&owner, clsMenu::kPopupMenu);
  dropped->AddItem(4, -1, "四");
  // Two items share the key, yet the menu is expected to raise one click, not one for each item.
  dropped->AddItem(4, -1, "四の二");
  kept.AddItem(4, -1, "四");
  // QPointer turns null when the widget is deleted, which shows that the Qt menu ends together
  // with its wrapper.
  QPointer<QWidget> droppedMenu = dropped->hMenu();
  // The click handler drops its own menu, as the editor drops its menu objects.
  droppedEvents.onClick = [&dropped] { dropped.reset(); };
  scripted.popup.QueueKey(4);
  dropped.get()->PopUpMenuEx(2, 0, 0, nullptr);
  log.clear();
  // The first menu is destroyed while the command is still being handed round the window's menus.
  // The round must survive that and still reach kept.
  DeliverPosted();
  EXPECT_EQ(log, (std::vector<std::string>{"dropped click 4", "kept click 4"}));
  EXPECT_TRUE(droppedMenu.isNull());
  // Only kept is registered now. The menu made in the block below raises the count for its
  // lifetime and takes itself off again.
  EXPECT_EQ(clsMessage::MessageClass(&owner)->MessageCount(), 1);
  {
    clsMenu last;
    last.Create(&owner, clsMenu::kPopupMenu);
  }
  EXPECT_EQ(clsMessage::MessageClass(&owner)->MessageCount(), 1);
}

TEST(clsMenuTest, TheLastMenuOfAWindowUnhooksIt) {
  OwnerWindow owner;
  {
    clsMenu menu;
    menu.Create(&owner, clsMenu::kPopupMenu);
    EXPECT_TRUE(clsMessage::MessageClass(&owner));
  }
  // The window's message object ends with the last menu registered on it, so the lookup finds
  // none.
  EXPECT_FALSE(clsMessage::MessageClass(&owner));
  // A window that ends before its menu.
  auto window = std::make_unique<OwnerWindow>();
  clsMenu outlived;
  outlived.Create(window.get(), clsMenu::kPopupMenu);
  outlived.AddItem(1, -1, "一");
  window.reset();
  // The Qt menu went with its window, and the wrapper reports that as null. It is itself destroyed
  // at the end of the test, when there is no window left to unhook from.
  EXPECT_EQ(outlived.hMenu(), nullptr);
}

TEST(clsMenuTest, QtsOwnPopupTakesTheUsersChoice) {
  QtMenuPopup real;
  // The plain pointer is set by hand here and must be cleared again before real goes out of scope.
  ThisGuiThread().popup = &real;
  OwnerWindow owner;
  owner.show();
  std::vector<std::string> log;
  EventLog events("m", log);
  clsMenu menu;
  menu.SetEvents(&events);
  menu.Create(&owner, clsMenu::kPopupMenu);
  menu.AddItem(1, -1, "一");
  menu.AddItem(2, -1, "二");
  // The user presses Down twice and Return in the open menu.
  QTimer::singleShot(0, [] {
    QWidget* popup = QApplication::activePopupWidget();
    // ASSERT_NE leaves only this lambda and not the test, so without an active popup the menu
    // stays open until the second timer closes it.
    ASSERT_NE(popup, nullptr);
    // The first Down highlights item 1 and the second one item 2, which Return then chooses.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
  });
  // Should the keys go astray, the menu still closes.
  QTimer::singleShot(5000, [] {
    // A menu closed this way posts no choice, so the test fails at its last check and does not
    // hang.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  });
  // Blocks in the menu's own event loop until it closes. The timers must therefore be set before
  // this call, and they fire inside it.
  EXPECT_TRUE(menu.PopUpMenuEx(2, 20, 20, nullptr));
  ThisGuiThread().popup = nullptr;
  DeliverPosted();
  std::erase_if(log, [](const std::string& line) { return line.find("click") == std::string::npos; });
  EXPECT_EQ(log, (std::vector<std::string>{"m click 2"}));
}

}  // namespace
}  // namespace veskolm::gui::editorkit
