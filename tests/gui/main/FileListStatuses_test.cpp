// The file list's status marks on a real list offscreen: marked at once outside a run, kept and
// answered during a held run and shown at the hand-over, and dropped for rows the list lost
// meanwhile.
#include "gui/main/FileListStatuses.h"

#include <gtest/gtest.h>

#include <QTreeWidgetItem>

namespace veskolm::gui::main {
namespace {

class FileListStatusesTest : public ::testing::Test {
 protected:
  FileListStatusesTest() {
    list_.setColumnCount(3);
    for (const char* name : {"a.xdw", "b.xdw", "c.xdw"}) {
      new QTreeWidgetItem(&list_, QStringList{name, " ", "/in/"});
    }
  }
  std::string Shown(int row) const { return list_.topLevelItem(row)->text(1).toStdString(); }

  QTreeWidget list_;
  FileListStatuses statuses_{&list_};
};

TEST_F(FileListStatusesTest, MarksOutsideARunShowAtOnceAndInsideAtTheHandOver) {
  statuses_.SetStatus(0, "処理終了");
  EXPECT_EQ(Shown(0), "処理終了");
  {
    const editorkit::RunOutputsHold hold;
    statuses_.SetStatus(1, "処理中");
    statuses_.SetStatus(1, "処理終了");
    statuses_.SetStatus(2, "処理中");
    EXPECT_EQ(statuses_.Status(1), "処理終了");
    EXPECT_EQ(statuses_.Status(2), "処理中");
    EXPECT_EQ(Shown(1), " ");
  }
  EXPECT_EQ(Shown(1), "処理終了");
  EXPECT_EQ(Shown(2), "処理中");
}

TEST_F(FileListStatusesTest, ARowTheListLostMeanwhileTakesNothing) {
  {
    const editorkit::RunOutputsHold hold;
    statuses_.SetStatus(2, "処理中");
    delete list_.takeTopLevelItem(2);
  }
  EXPECT_EQ(list_.topLevelItemCount(), 2);
  EXPECT_EQ(Shown(1), " ");
}

}  // namespace
}  // namespace veskolm::gui::main
