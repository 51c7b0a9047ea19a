// The desktop's notification area: what a click on an icon stands for, no icons without an
// area (as on the offscreen platform), and the TaskbarCreated message to every top-level
// window when the area comes back.
#include "gui/editorkit/NotifyArea.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "gui/editorkit/GuiThreadState.h"
#include "gui/editorkit/RegisteredWindowMessage.h"

namespace veskolm::gui::editorkit {
namespace {

TEST(NotifyAreaTest, ActivationsAreTheButtonUpAndDoubleClickMessages) {
  const struct {
    QSystemTrayIcon::ActivationReason reason;
    std::int32_t message;
  } cases[] = {
      {QSystemTrayIcon::Trigger, 514},
      {QSystemTrayIcon::Context, 517},
      {QSystemTrayIcon::MiddleClick, 520},
      {QSystemTrayIcon::DoubleClick, 515},
      {QSystemTrayIcon::Unknown, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(QtNotifyArea::MouseMessageOf(c.reason), c.message);
}

TEST(NotifyAreaTest, WithoutAnAreaNothingIsAdded) {
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());  // the offscreen platform has none
  QWidget window;
  NotifyIconData icon;
  icon.hWnd = &window;
  icon.uID = 1;
  NotifyArea& area = ThisNotifyArea();
  EXPECT_FALSE(area.Available());
  EXPECT_FALSE(area.Add(icon));
  EXPECT_FALSE(area.Modify(icon));
  EXPECT_FALSE(area.Delete(icon));
}

// A window that counts the TaskbarCreated messages it gets.
class TopLevel : public QWidget {
 public:
  int created = 0;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == RegisteredWindowMessage("TaskbarCreated")) ++created;
    return QWidget::event(e);
  }
};

TEST(NotifyAreaTest, TheAreaComingBackTellsEveryTopLevelWindow) {
  QtNotifyArea area;
  TopLevel first, second;
  QWidget child(&first);
  area.CheckReturn(false);
  area.CheckReturn(true);   // came back
  area.CheckReturn(true);   // still there: nothing new
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(first.created, 1);
  EXPECT_EQ(second.created, 1);
  area.CheckReturn(false);
  area.CheckReturn(true);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(first.created, 2);
}

TEST(NotifyAreaTest, AnInstalledAreaIsTheThreads) {
  QtNotifyArea mine;
  ThisGuiThread().notifyArea = &mine;
  EXPECT_EQ(&ThisNotifyArea(), &mine);
  ThisGuiThread().notifyArea = nullptr;
  EXPECT_NE(&ThisNotifyArea(), &mine);
}

}  // namespace
}  // namespace veskolm::gui::editorkit
