// The browser form in a program that does not link it, as the main program: registered, the
// application started and its window shown, neither the web engine nor an OpenGL driver is in
// the process; the first form loads them, and its page draws, reads and writes as it does in a
// program that links the web engine from the start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QOpenGLContext>
#include <QTest>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appmacro/VeskoltBrowserFactory.h"
#include "support/TempDir.h"

namespace veskolm::gui::browser {
namespace {

// The libraries of the process (each path once) whose path holds one of the parts.
std::vector<std::string> MappedLibraries(const std::vector<std::string>& parts) {
  std::ifstream maps("/proc/self/maps");
  std::vector<std::string> found;
  for (std::string line; std::getline(maps, line);) {
    const std::string path = line.substr(line.find_last_of(' ') + 1);
    for (const std::string& part : parts) {
      if (path.find(part) != std::string::npos &&
          (found.empty() || found.back() != path)) {
        found.push_back(path);
      }
    }
  }
  return found;
}

// The web engine; the OpenGL drivers of Mesa (llvmpipe is in swrast_dri.so, on LLVM).
const std::vector<std::string> kWebEngine{"libQt6WebEngine"};
const std::vector<std::string> kGlDriver{"_dri.so", "libLLVM", "libgallium"};

bool PumpUntil(const std::function<bool()>& condition) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (!condition()) {
    if (elapsed.elapsed() > 30000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QTest::qWait(10);
  }
  return true;
}

QWidget* FormWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String("VeskoltBrowser")) return widget;
  }
  return nullptr;
}

// What the web engine says when it is loaded after the application without what it needs to
// share its textures with the window.
std::vector<std::string>& Warnings() {
  static std::vector<std::string> warnings;
  return warnings;
}

void KeepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg) Warnings().push_back(message.toStdString());
}

// Runs first: the program's state before any form.
TEST(BrowserFormLoadedLate, AProgramThatShowsNoFormMapsNoWebEngineAndNoOpenGlDriver) {
  QMainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(MappedLibraries(kWebEngine), std::vector<std::string>{});
  EXPECT_EQ(MappedLibraries(kGlDriver), std::vector<std::string>{});
  EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);
}

TEST(BrowserFormLoadedLate, TheFirstFormLoadsTheWebEngineAndItsPageDrawsReadsAndWrites) {
  const testing::TempDir dir;
  const std::string page = dir.Write(
      "form.html",
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
      "<body style=\"margin:0;background:#c00000\"><input id=\"txtName\" value=\"初期\">"
      "</body></html>");
  const QtMessageHandler previous = qInstallMessageHandler(KeepWarnings);
  std::shared_ptr<appmacro::VeskoltBrowser> form = appmacro::CreateVeskoltBrowser();
  form->LoadForm();
  form->Navigate(page);
  EXPECT_EQ(form->Element("txtName", "value"), "初期");
  form->SetElement("txtName", "value", "受付済");
  EXPECT_EQ(form->Element("txtName", "value"), "受付済");
  form->ShowForm();
  QWidget* window = FormWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // The page's red reaches the window: the web engine's frames and the window share a context.
  EXPECT_TRUE(PumpUntil([window] {
    const QImage shot = window->grab().toImage();
    return QColor(shot.pixel(shot.width() / 2, shot.height() - 10)) == QColor(0xc0, 0, 0);
  }));
  EXPECT_NE(MappedLibraries(kWebEngine), std::vector<std::string>{});
  ASSERT_NE(QOpenGLContext::globalShareContext(), nullptr);
  EXPECT_TRUE(QOpenGLContext::globalShareContext()->isValid());
  form->CloseForm();
  EXPECT_TRUE(form->FormClosed());
  form.reset();
  qInstallMessageHandler(previous);
  for (const std::string& warning : Warnings()) {
    EXPECT_EQ(warning.find("WebEngine"), std::string::npos) << warning;
  }
}

}  // namespace
}  // namespace veskolm::gui::browser
