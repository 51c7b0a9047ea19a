// The window-icon helper: the program icon in several sizes on a window and its top-level
// owner, resource names without regard to letter case, and no icon for an unknown name.
#include "gui/editorkit/IconClass.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMainWindow>

namespace veskolm::gui::editorkit {
namespace {

TEST(IconClassTest, TheProgramIconComesInSeveralSizes) {
  const QIcon icon = ProgramIconResource("Arrangement");
  const QList<QSize> sizes = icon.availableSizes();
  for (int side : {16, 32, 48, 256}) EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
  EXPECT_EQ(ProgramIconResource("ARRANGEMENT").availableSizes(), sizes);
  EXPECT_TRUE(ProgramIconResource("Arrange").isNull());
  EXPECT_TRUE(ProgramIconResource("").isNull());
}

TEST(IconClassTest, TheIconGoesToTheWindowAndItsTopLevelOwner) {
  QMainWindow frmMain;
  QDialog owner(&frmMain);
  QDialog dialog(&owner);
  IconClass().SetIcon(&dialog, "arrangement", true);
  // (A window without an icon of its own shows its parent's: ask whether one was set.)
  EXPECT_TRUE(dialog.testAttribute(Qt::WA_SetWindowIcon));
  EXPECT_TRUE(frmMain.testAttribute(Qt::WA_SetWindowIcon));
  EXPECT_FALSE(frmMain.windowIcon().availableSizes().isEmpty());
  // The owner between them is not the top level.
  EXPECT_FALSE(owner.testAttribute(Qt::WA_SetWindowIcon));

  QMainWindow alone;
  QDialog second(&alone);
  IconClass().SetIcon(&second, "Arrangement", false);
  EXPECT_FALSE(second.windowIcon().availableSizes().isEmpty());
  EXPECT_FALSE(alone.testAttribute(Qt::WA_SetWindowIcon));
}

TEST(IconClassTest, AnUnknownResourceLeavesTheWindowWithoutIcon) {
  QDialog dialog;
  IconClass().SetIcon(&dialog, "Arrangement", true);
  IconClass().SetIcon(&dialog, "NoSuchIcon", true);
  EXPECT_TRUE(dialog.windowIcon().availableSizes().isEmpty());
}

}  // namespace
}  // namespace veskolm::gui::editorkit
