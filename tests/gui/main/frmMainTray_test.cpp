// The main window in the notification area: hidden behind icon 1 when minimised during
// monitoring, restored by a double click or the icon's menu, ended from that menu, brought back
// where the desktop has no area, and given its icon anew when the area comes back while it is
// minimised.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "MainWindowTestSupport.h"
#include "gui/editorkit/RegisteredWindowMessage.h"

namespace veskolm::gui::main::testing {
namespace {

namespace mm = editorkit::mousemsg;

class MainWindowTrayTest : public MainWindowTest {
 protected:
  frmMain& Shown() {
    frmMain& window = Load();
    window.show();
    QApplication::processEvents();
    return window;
  }
  void Minimise() {
    window_->setWindowState(window_->windowState() | Qt::WindowMinimized);
    QApplication::processEvents();
  }
  // The area's callback for icon 1, as it reaches the window.
  void Click(std::int32_t mouseMessage) {
    editorkit::NotifyIconEvent event(mm::kMouseMove, frmMain::kTrayIconKey, mouseMessage);
    QApplication::sendEvent(window_.get(), &event);
  }
};

TEST_F(MainWindowTrayTest, MinimisedWhileMonitoringTheWindowHidesBehindItsIcon) {
  frmMain& window = Shown();

  // Monitoring off: the window stays on the taskbar.
  Minimise();
  EXPECT_TRUE(area_.icons.empty());
  EXPECT_TRUE(window.isVisible());

  window.showNormal();
  window.SetMonitor("ON");
  Minimise();
  ASSERT_EQ(area_.icons.size(), 1u);
  EXPECT_EQ(area_.icons[0].uID, 1);
  EXPECT_EQ(area_.icons[0].szTip, "Veskolm 監視中");
  EXPECT_FALSE(area_.icons[0].hIcon.isNull());
  EXPECT_FALSE(window.isVisible());

  // A left click does nothing; a double click restores the window and takes the icon away.
  Click(mm::kLButtonUp);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(popup_.Positions().empty());
  Click(mm::kLButtonDblClk);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(area_.icons.empty());

  // The icon's menu: "画面を表示" restores as well.
  Minimise();
  ASSERT_EQ(area_.icons.size(), 1u);
  popup_.QueueKey(frmMain::kTrayNomalSizeKey);
  Click(mm::kRButtonUp);
  EXPECT_EQ(popup_.Positions().size(), 1u);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(area_.icons.empty());
}

TEST_F(MainWindowTrayTest, TheIconsMenuEndsTheProgram) {
  frmMain& window = Shown();
  window.SetMonitor("ON");
  Minimise();
  QSignalSpy unloaded(&window, &frmMain::Unloaded);
  const QMenu* menu = window.findChild<QMenu*>("mnuTrayClick");
  ASSERT_NE(menu, nullptr);
  Texts items;
  for (const QAction* item : menu->actions()) {
    items.push_back(item->isSeparator() ? "-" : item->text().toStdString());
  }
  EXPECT_EQ(items, Texts({"画面を表示", "-", "終了"}));

  popup_.QueueKey(frmMain::kTrayEndKey);
  Click(mm::kRButtonUp);
  EXPECT_EQ(unloaded.count(), 1);
  // The end of the window's icon object took the icon away.
  EXPECT_TRUE(area_.icons.empty());
}

TEST_F(MainWindowTrayTest, WithoutANotificationAreaTheWindowComesBack) {
  area_.available = false;
  frmMain& window = Shown();
  window.SetMonitor("ON");
  Minimise();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.Timer1().isActive());
  EXPECT_EQ(Panel(2), "Veskolmを再起動してください。（タスクトレイへの格納に失敗しました。）");
}

TEST_F(MainWindowTrayTest, TheAreaComingBackGivesAMinimisedWindowItsIconAnew) {
  frmMain& window = Shown();
  const auto taskbarCreated =
      static_cast<QEvent::Type>(editorkit::RegisteredWindowMessage("TaskbarCreated"));
  const auto areaComesBack = [&] {
    QEvent event(taskbarCreated);
    QApplication::sendEvent(&window, &event);
  };

  areaComesBack();
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(area_.icons.empty());

  // Mended: an open window is left open while monitoring, not hidden behind a new icon.
  window.SetMonitor("ON");
  areaComesBack();
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(area_.icons.empty());

  // A window hidden behind the icon the area forgot gets it anew.
  Minimise();
  EXPECT_FALSE(window.isVisible());
  ASSERT_EQ(area_.icons.size(), 1u);
  area_.icons.clear();
  areaComesBack();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(area_.icons.size(), 1u);
  EXPECT_EQ(window.SysTray().IconCount(), 1);
}

TEST_F(MainWindowTrayTest, StartedMinimisedWhileMonitoringItStartsInTheArea) {
  Option("chkStartUpMonitor", "Value", "1");
  Option("chkStartUpMinimize", "Value", "1");
  frmMain& window = Load();
  window.show();
  QApplication::processEvents();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(area_.icons.size(), 1u);
}

}  // namespace
}  // namespace veskolm::gui::main::testing
