// A report-style QTreeWidget under ListViewSaveLoadClass: a stored layout applied to it and
// saved back gives the same columns (captions, widths in twips, alignment, keys), sorted or not.
#include "gui/editorkit/QtListViewControl.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/base/RaisedError.h"
#include "settings/ListViewSaveLoadClass.h"

namespace veskolm::gui::editorkit {
namespace {

TEST(QtListViewControlTest, ALayoutAppliedAndSavedBackKeepsItsColumns) {
  QTreeWidget list;
  // Five columns are set beforehand while the layout below has three headers, so the count of 3
  // checked later proves that applying a layout replaces the old columns and does not just fill
  // the first ones.
  list.setColumnCount(5);
  auto control = std::make_shared<QtListViewControl>(&list);
  settings::ListViewSaveLoadClass layout;
  layout.SetListView(control);
  auto columns = layout.RegisterListView("Msg01");
  columns->AddData("1", "SortKey");
  columns->AddData("1", "SortOrder");
  const struct {
    const char* caption;
    const char* width;
    const char* alignment;
  } headers[] = {{"種類", "900", "0"}, {"日付", "1440", "2"}, {"内容", "6000", "1"}};
  for (const auto& header : headers) {
    const auto column = layout.AddHeader("Msg01", header.caption);
    column->AddData(header.width, "Width");
    column->AddData(header.alignment, "Alignment");
  }

  layout.ApplyListView("Msg01");

  ASSERT_EQ(control->ColumnHeaderCount(), 3);
  EXPECT_TRUE(list.isSortingEnabled());
  EXPECT_EQ(control->SortKey(), 1);
  EXPECT_EQ(control->SortOrder(), 1);
  EXPECT_EQ(list.headerItem()->text(1).toStdString(), "日付");
  for (long i = 1; i <= 3; ++i) {
    const auto header = control->ColumnHeader(i);
    EXPECT_EQ(header.text, headers[i - 1].caption);
    EXPECT_EQ(header.key, headers[i - 1].caption);
    // A column is a whole number of pixels wide, so a width in twips can come back rounded. At 96
    // dots per inch a pixel is 1440 / 96 = 15 twips, which is the tolerance here.
    EXPECT_NEAR(header.width, std::stof(headers[i - 1].width), 15);
    EXPECT_EQ(header.alignment, std::stoi(headers[i - 1].alignment));
  }
  // Positions count from 1, so 4 is the first one past the three headers, and asking for it must
  // raise an error.
  EXPECT_THROW(control->ColumnHeader(4), common::RaisedError);

  // Saved back into a layout of its own and applied to another list: the same columns.
  settings::ListViewSaveLoadClass saved;
  // Saving and applying both work on the control set last. The first list therefore has to be set
  // for the save, and the other one only after it.
  saved.SetListView(control);
  saved.SaveListView("Msg01");
  QTreeWidget other;
  auto otherControl = std::make_shared<QtListViewControl>(&other);
  saved.SetListView(otherControl);
  // Overrides the sort key of 1 that was saved from the first list. With -1 the columns still
  // arrive, but sorting stays off.
  saved.Data()->Thread("Msg01")->AddData("-1", "SortKey");
  saved.ApplyListView("Msg01");
  ASSERT_EQ(other.columnCount(), 3);
  EXPECT_FALSE(other.isSortingEnabled());
  EXPECT_EQ(other.headerItem()->text(2).toStdString(), "内容");
  // Compared in pixels and without tolerance: a width that went from pixels to twips and back must
  // not drift.
  EXPECT_EQ(other.columnWidth(2), list.columnWidth(2));
}

TEST(QtListViewControlTest, AListThatIsGoneIsAnObjectNotSet) {
  auto list = std::make_unique<QTreeWidget>();
  // The control gets a plain pointer and does not own the widget. It has to notice the deletion
  // below by itself and answer with an error number instead of reaching into freed memory.
  QtListViewControl control(list.get());
  list.reset();
  try {
    control.ColumnHeaderCount();
    FAIL();
  } catch (const common::RaisedError& error) {
    EXPECT_EQ(error.Number(), common::kErrObjectNotSet);
  }
}

}  // namespace
}  // namespace veskolm::gui::editorkit
