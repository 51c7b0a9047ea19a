// The window helpers over this process's own windows, on real widgets offscreen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDialog>
#include <QWidget>

#include "plugin/WindowClass.h"

namespace veskolm::plugin {
namespace {

TEST(WindowClass, AnswersForThisProcessWindowsOnlyAndGivesZeroForOthers) {
  QWidget main;
  main.setWindowTitle(QStringLiteral("処理結果"));
  main.show();
  QDialog owned(&main);
  owned.show();
  QWidget child(&main);
  child.winId();
  const std::int32_t hMain = WindowHandle(&main);
  const std::int32_t hOwned = WindowHandle(&owned);
  const std::int32_t hChild = WindowHandle(&child);
  ASSERT_NE(hMain, 0);
  const std::int32_t unknown = hMain + hOwned + hChild + 7777;

  WindowClass windows;
  EXPECT_EQ(windows.GetCurrentProcessId(), ::getpid());
  EXPECT_EQ(windows.GetPidFromHwnd(hMain), ::getpid());
  EXPECT_EQ(windows.GetPidFromHwnd(unknown), 0);
  EXPECT_EQ(windows.GetParent(hChild), hMain);
  EXPECT_EQ(windows.GetParent(hOwned), hMain);
  EXPECT_EQ(windows.GetParent(hMain), 0);
  EXPECT_EQ(windows.GetParent(unknown), 0);

  // The title, a NUL and blanks fill the 1000 characters of the buffer.
  const std::string text = windows.GetWindowText(hMain);
  const QString title = QString::fromStdString(text);
  EXPECT_EQ(title.size(), 1000);
  EXPECT_TRUE(title.startsWith(QStringLiteral("処理結果") + QChar(u'\0') + QStringLiteral(" ")));
  EXPECT_EQ(QString::fromStdString(windows.GetWindowText(unknown)), QString(1000, u' '));
  main.setWindowTitle(QString(1500, u'題'));
  const QString cut = QString::fromStdString(windows.GetWindowText(hMain));
  EXPECT_EQ(cut, QString(999, u'題') + QChar(u'\0'));

  EXPECT_EQ(windows.SetWindowLong(hMain, -20, 5), 0);
  EXPECT_EQ(windows.SetWindowLong(hMain, -20, 9), 5);
  EXPECT_EQ(windows.GetWindowLong(hMain, -20), 9);
  EXPECT_EQ(windows.GetWindowLong(hMain, -16), 0);
  EXPECT_EQ(windows.SetWindowLong(unknown, -20, 5), 0);
  EXPECT_EQ(windows.GetWindowLong(unknown, -20), 0);

  // The owned dialog owns nothing: it is the lowest window of the process.
  EXPECT_EQ(windows.GetMostLowerChildWindowHandle(::getpid()), hOwned);
  EXPECT_EQ(windows.GetMostLowerChildWindowHandle(::getpid() + 1), 0);
  owned.hide();
  EXPECT_EQ(windows.GetMostLowerChildWindowHandle(::getpid()), hMain);

  // A child moved under another window and back (declared after it, so it goes first).
  QWidget other;
  other.winId();
  EXPECT_EQ(windows.SetParent(hChild, WindowHandle(&other)), hMain);
  EXPECT_EQ(windows.GetParent(hChild), WindowHandle(&other));
  EXPECT_EQ(windows.SetParent(hChild, unknown), 0);
  EXPECT_EQ(windows.GetParent(hChild), WindowHandle(&other));
  EXPECT_EQ(windows.SetParent(hChild, hMain), WindowHandle(&other));
  EXPECT_EQ(windows.GetParent(hChild), hMain);
}

}  // namespace
}  // namespace veskolm::plugin
