// The main of the test programs that drive real widgets: one QApplication for the whole
// program, on the offscreen platform unless QT_QPA_PLATFORM names another, so no test needs a
// display and none can show a window to a person.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
