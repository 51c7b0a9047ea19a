// A message object writing to real Qt widgets offscreen: rows of a message list in either order
// with the images of their status and no more than the rows kept, progress bars moved by the
// progress calls, and widgets that are gone or asked for rows they do not have.
#include "gui/editorkit/QtMessageTargets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/messages/MessageControlClass.h"

namespace veskolm::gui::editorkit {
namespace {

using common::MessageControlClass;

QImage Look(const QIcon& icon) { return icon.pixmap(16).toImage(); }

struct Row {
  std::string kind;
  std::string message;
  QImage look;
};

std::vector<Row> Rows(const QTreeWidget& list) {
  std::vector<Row> rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list.topLevelItem(i);
    rows.push_back({item->text(0).toStdString(), item->text(3).toStdString(), Look(item->icon(0))});
  }
  return rows;
}

TEST(QtMessageTargetsTest, AMessageListTakesRowsInEitherOrderUpToItsLimit) {
  const QList<QIcon> icons = MessageStatusIcons();
  ASSERT_EQ(icons.size(), 3);
  for (const bool newestFirst : {false, true}) {
    QTreeWidget list;
    list.setColumnCount(4);
    MessageControlClass msg;
    msg.SetNormalIconNo(1);
    msg.SetErrorIconNo(2);
    msg.SetWarningIconNo(3);
    msg.SetOutputMaxLine(3);
    msg.RegisterControl("Msg1", std::make_shared<QtMessageListView>(&list),
                        MessageControlClass::TYPE_LISTVIEW);
    msg.SetControlPropertyOfListSequence("Msg1", !newestFirst);
    for (const auto& [text, status] : {std::pair{"一", "OK"}, {"二", "ERR"}, {"三", "WAR"},
                                       {"四", "OK"}}) {
      msg.MessageOut(text, "Msg1", status);
    }
    const auto rows = Rows(list);
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::string> expected =
        newestFirst ? std::vector<std::string>{"四", "三", "二"}
                    : std::vector<std::string>{"二", "三", "四"};
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].message, expected[i]);
    const Row& error = newestFirst ? rows[2] : rows[0];
    EXPECT_EQ(error.kind, "エラー");
    EXPECT_EQ(error.look, Look(icons[1]));
    EXPECT_EQ(rows[1].kind, "警告");
    EXPECT_EQ(rows[1].look, Look(icons[2]));
    const QTreeWidgetItem* first = list.topLevelItem(0);
    EXPECT_FALSE(first->text(1).isEmpty());  // the date
    EXPECT_FALSE(first->text(2).isEmpty());  // the time
  }
}

TEST(QtMessageTargetsTest, RowsOutsideTheListAndWidgetsThatAreGoneAreErrors) {
  auto list = std::make_unique<QTreeWidget>();
  QtMessageListView view(list.get(), {});
  common::MessageListItem item;
  item.text = "情報";
  item.iconNo = 1;  // beyond an empty image list: no image
  view.AddListItem(0, item);
  view.AddListItem(2, item);
  EXPECT_EQ(view.ListItemCount(), 2);
  EXPECT_TRUE(list->topLevelItem(0)->icon(0).isNull());
  for (const auto& call : std::vector<std::function<void()>>{
           [&] { view.AddListItem(4, item); }, [&] { view.AddListItem(-1, item); },
           [&] { view.RemoveListItem(0); }, [&] { view.RemoveListItem(3); }}) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const common::RaisedError& error) {
      EXPECT_EQ(error.Number(), common::kErrSubscriptOutOfRange);
    }
  }
  view.RemoveListItem(2);
  EXPECT_EQ(view.ListItemCount(), 1);

  auto bar = std::make_unique<QProgressBar>();
  QtMessageProgressBar progress(bar.get());
  list.reset();
  bar.reset();
  for (const auto& call : std::vector<std::function<void()>>{
           [&] { view.ListItemCount(); }, [&] { view.AddListItem(0, item); },
           [&] { progress.SetValue(1); }, [&] { progress.Max(); }}) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const common::RaisedError& error) {
      EXPECT_EQ(error.Number(), common::kErrObjectNotSet);
    }
  }
}

TEST(QtMessageTargetsTest, AProgressBarFollowsTheProgressCalls) {
  QProgressBar bar;
  MessageControlClass msg;
  msg.RegisterControl("ProgressBar1", std::make_shared<QtMessageProgressBar>(&bar),
                      MessageControlClass::TYPE_PROGRESSBAR);
  msg.ProgressStart("ProgressBar1", 2);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(bar.maximum(), 2);
  for (int i = 0; i < 3; ++i) msg.ProgressNext("ProgressBar1");
  EXPECT_EQ(bar.value(), 2);
  // A run without files still shows a bar of one step.
  msg.ProgressStart("ProgressBar1", 0);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(bar.maximum(), 1);
}

}  // namespace
}  // namespace veskolm::gui::editorkit
