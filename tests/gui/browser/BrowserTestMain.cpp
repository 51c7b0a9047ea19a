// The main of the browser-form tests: the Qt browser form registered as a program's main
// registers it, before the QApplication, on the X platform of the xvfb-run the tests start in
// (the web view does not draw on the offscreen platform).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

#include "gui/browser/RegisterQtVeskoltBrowser.h"

int main(int argc, char** argv) {
  veskolm::gui::browser::RegisterQtVeskoltBrowser();
  QApplication application(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
