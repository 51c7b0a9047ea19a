// The main of the test of the form loaded late: registered and started as the main program does
// it, on the X platform of the xvfb-run the test starts in; the tests run in their order.
#include <gtest/gtest.h>

#include <QApplication>

#include "gui/browser/RegisterQtVeskoltBrowser.h"

int main(int argc, char** argv) {
  veskolm::gui::browser::RegisterQtVeskoltBrowser();
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
