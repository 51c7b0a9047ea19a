// A message object writing to real Qt widgets offscreen: rows of a message list in either order
// with the images of their status and no more than the rows kept, progress bars moved by the
// progress calls, and widgets that are gone or asked for rows they do not have. Held by a run,
// both show at the hand-over exactly what they would have shown told one change at a time.
#include "gui/editorkit/QtMessageTargets.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/messages/MessageControlClass.h"
#include "gui/editorkit/PacedEventPump.h"
#include "gui/editorkit/RunOutputsHold.h"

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

std::vector<std::string> Messages(const QTreeWidget& list) {
  std::vector<std::string> messages;
  for (const Row& row : Rows(list)) messages.push_back(row.message);
  return messages;
}

// A message list of vKept rows, vBefore of them there before the run, newest first or last.
struct RunList {
  RunList(bool vNewestFirst, long vKept, int vBefore) {
    list.setColumnCount(4);
    msg.SetOutputMaxLine(static_cast<std::int16_t>(vKept));
    msg.RegisterControl("Msg1", view, MessageControlClass::TYPE_LISTVIEW);
    msg.SetControlPropertyOfListSequence("Msg1", !vNewestFirst);
    for (int i = 0; i < vBefore; ++i) msg.MessageOut("前" + std::to_string(i), "Msg1", "OK");
  }
  QTreeWidget list;
  std::shared_ptr<QtMessageListView> view = std::make_shared<QtMessageListView>(&list);
  MessageControlClass msg;
};

TEST(QtMessageTargetsTest, AHeldListShowsAtTheHandOverWhatItWouldHaveShownRowByRow) {
  struct Case {
    bool newestFirst;
    long kept;
    int before;
    int told;
  };
  // Fewer and more messages than the list keeps, onto an empty, a part-filled and a full list.
  for (const Case& c : {Case{false, 4, 0, 3}, Case{true, 4, 0, 3}, Case{false, 4, 2, 3},
                        Case{true, 4, 2, 3}, Case{false, 4, 4, 9}, Case{true, 4, 4, 9},
                        Case{false, 4, 3, 2}, Case{true, 4, 3, 2}, Case{false, 1, 1, 5}}) {
    SCOPED_TRACE(testing::Message() << c.newestFirst << " " << c.kept << " " << c.before << " "
                                    << c.told);
    RunList direct(c.newestFirst, c.kept, c.before);
    std::vector<long> counts;
    for (int i = 0; i < c.told; ++i) {
      direct.msg.MessageOut("新" + std::to_string(i), "Msg1", "OK");
      counts.push_back(direct.view->ListItemCount());
    }
    RunList held(c.newestFirst, c.kept, c.before);
    const std::vector<std::string> shownBefore = Messages(held.list);
    {
      const RunOutputsHold hold;
      for (int i = 0; i < c.told; ++i) {
        held.msg.MessageOut("新" + std::to_string(i), "Msg1", "OK");
        EXPECT_EQ(held.view->ListItemCount(), counts[static_cast<std::size_t>(i)]);
      }
      EXPECT_EQ(Messages(held.list), shownBefore);
    }
    EXPECT_EQ(Messages(held.list), Messages(direct.list));
  }
}

TEST(QtMessageTargetsTest, HeldRowsAreHandedOverAtThePumpAtOtherEventLoopsAndBeforeAChangeInside) {
  RunList run(false, 10, 2);
  const RunOutputsHold hold;
  run.msg.MessageOut("一", "Msg1", "OK");
  LetEventsInAtNextPump();
  PacedEventPump();
  EXPECT_EQ(run.list.topLevelItemCount(), 3);

  // A box the run shows lets events in without the pump.
  run.msg.MessageOut("二", "Msg1", "OK");
  QCoreApplication::processEvents();
  EXPECT_EQ(run.list.topLevelItemCount(), 4);

  // A row added or dropped inside the list takes its place among the rows told before it.
  run.msg.MessageOut("三", "Msg1", "OK");
  common::MessageListItem item;
  item.subItems = {"", "", "中"};
  run.view->AddListItem(2, item);
  run.msg.MessageOut("四", "Msg1", "OK");
  run.view->RemoveListItem(4);
  run.msg.MessageOut("五", "Msg1", "OK");
  EXPECT_EQ(run.view->ListItemCount(), 7);
  HandOverRunOutputs();
  EXPECT_EQ(Messages(run.list),
            (std::vector<std::string>{"前0", "中", "前1", "二", "三", "四", "五"}));
}

TEST(QtMessageTargetsTest, AHeldListWhoseWidgetGoesAwayDropsWhatItKept) {
  auto list = std::make_unique<QTreeWidget>();
  auto view = std::make_shared<QtMessageListView>(list.get());
  list->addTopLevelItem(new QTreeWidgetItem(QStringList{"情報"}));
  list->setCurrentItem(list->topLevelItem(0));
  common::MessageListItem item;
  item.text = "情報";
  {
    const RunOutputsHold hold;
    view->AddListItem(0, item);
    // The current row is dropped with the oldest: the list keeps no current row.
    view->RemoveListItem(1);
    HandOverRunOutputs();
    EXPECT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->currentItem(), nullptr);
    view->AddListItem(0, item);
    list.reset();
    try {
      view->AddListItem(0, item);
      ADD_FAILURE() << "no error";
    } catch (const common::RaisedError& error) {
      EXPECT_EQ(error.Number(), common::kErrObjectNotSet);
    }
  }
  HandOverRunOutputs();
}

// A result window closed in the middle of a run takes its outputs with it while they keep what
// the run told them: the hand-over must not reach them afterwards, and the others still get theirs.
TEST(QtMessageTargetsTest, OutputsThatGoAwayWhileTheyKeepSomethingAreNotHandedOverTo) {
  QTreeWidget stays;
  stays.setColumnCount(4);
  QtMessageListView staying(&stays);
  QTreeWidget list;
  QProgressBar bar;
  bar.setMaximum(10);
  common::MessageListItem item;
  item.text = "情報";
  {
    const RunOutputsHold hold;
    auto view = std::make_unique<QtMessageListView>(&list);
    auto output = std::make_unique<QtMessageProgressBar>(&bar);
    view->AddListItem(0, item);
    output->SetValue(4);
    staying.AddListItem(0, item);
    view.reset();
    output.reset();
  }
  EXPECT_EQ(list.topLevelItemCount(), 0);
  EXPECT_EQ(bar.value(), -1);
  EXPECT_EQ(stays.topLevelItemCount(), 1);
}

TEST(QtMessageTargetsTest, AHeldProgressBarAnswersAndShowsWhatTheBarItselfWouldHave) {
  // Values beyond the range, a range that drops the value, an empty range, a value set twice.
  const std::vector<std::pair<char, long>> calls{
      {'m', 5}, {'v', 3}, {'v', 9}, {'v', -2}, {'m', 2}, {'v', 1}, {'v', 2},
      {'m', 0}, {'v', 4}, {'m', 7}, {'v', 6}, {'v', 7}};
  const auto tell = [](QtMessageProgressBar& output, char kind, long number) {
    if (kind == 'm') {
      output.SetMax(number);
    } else {
      output.SetValue(number);
    }
  };
  QProgressBar direct;
  QtMessageProgressBar directOutput(&direct);
  std::vector<std::pair<long, long>> answers;
  for (const auto& [kind, number] : calls) {
    tell(directOutput, kind, number);
    answers.emplace_back(directOutput.Value(), directOutput.Max());
  }

  QProgressBar held;
  QtMessageProgressBar heldOutput(&held);
  {
    const RunOutputsHold hold;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      SCOPED_TRACE(i);
      tell(heldOutput, calls[i].first, calls[i].second);
      EXPECT_EQ(heldOutput.Value(), answers[i].first);
      EXPECT_EQ(heldOutput.Max(), answers[i].second);
    }
    EXPECT_NE(held.value(), direct.value());
  }
  EXPECT_EQ(held.value(), direct.value());
  EXPECT_EQ(held.maximum(), direct.maximum());
}

}  // namespace
}  // namespace veskolm::gui::editorkit
