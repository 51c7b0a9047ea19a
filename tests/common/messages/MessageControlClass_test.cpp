// The message object: routing by status and "ALL", the target types through fake controls, the
// list and tree targets, log files, progress targets and the events.
#include "common/messages/MessageControlClass.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "support/FakeWaits.h"
#include "support/FixedLocalClock.h"
#include "support/HeadlessUiServices.h"
#include "support/TempDir.h"

namespace veskolm::common {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using Msg = MessageControlClass;

// "m1", "m2" ... (built by appending, which GCC 12's overlap warning leaves alone).
std::string Numbered(std::string text, int i) {
  text += std::to_string(i);
  return text;
}

// Fake controls: each records what the message object did to it.
struct FakeLabel : MessageLabel {
  // The fakes only store what they are given, so a test can tell "never touched" (an empty
  // caption) from "written".
  void SetCaption(const std::string& vCaption) override { caption = vCaption; }
  void Refresh() override { ++refreshes; }
  std::string caption;
  // Counts repaints separately from the caption, so a test can check that one message causes
  // exactly one refresh.
  int refreshes = 0;
};

struct FakeStatusBar : MessageStatusBar {
  void SetSimpleText(const std::string& vText) override { simpleText = vText; }
  std::string simpleText;
};

struct FakePanel : MessageStatusBarPanel {
  void SetText(const std::string& vText) override { text = vText; }
  std::string text;
};

struct FakeListBox : MessageListBox {
  // An index counts from zero here, so 0 puts the item at the front. Without an index the item
  // goes to the end.
  void AddItem(const std::string& vItem, std::optional<int> vIndex) override {
    if (vIndex) items.insert(items.begin() + *vIndex, vItem);
    else items.push_back(vItem);
  }
  std::vector<std::string> items;
};

struct FakeProgressBar : MessageProgressBar {
  long Value() const override { return value; }
  void SetValue(long vValue) override { value = vValue; }
  long Max() const override { return max; }
  void SetMax(long vMax) override { max = vMax; }
  // Starting at 5 of 100 rather than at 0 lets a test tell an untouched bar from one that
  // ProgressStart has reset.
  long value = 5;
  long max = 100;
};

struct FakeListView : MessageListView {
  long ListItemCount() const override { return static_cast<long>(rows.size()); }
  // Positions count from one, and 0 means "append". With rows {a, b}, index 1 inserts before a,
  // and index 0 adds after b.
  void AddListItem(long vIndex, MessageListItem vItem) override {
    if (vIndex == 0) rows.push_back(vItem);
    else rows.insert(rows.begin() + (vIndex - 1), vItem);
  }
  // Counts from one like the insert, but 0 has no special meaning here. The caller must pass 1 up
  // to ListItemCount(), or the iterator leaves the vector.
  void RemoveListItem(long vIndex) override { rows.erase(rows.begin() + (vIndex - 1)); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    // Sub-items hold date, time and message in that order, so index 2 is the message. at() throws
    // if a row was built with fewer columns.
    for (const auto& row : rows) messages.push_back(row.subItems.at(2));
    return messages;
  }
  std::vector<MessageListItem> rows;
};

// Writes every kind of event into one list as plain text, so a single comparison checks names,
// arguments and the order in which progress and message events arrived.
struct RecordingEvents : MessageControlEvents {
  void eProgressStart(const std::string& vName, std::int32_t vMaxCount) override {
    events.push_back("start " + vName + " " + std::to_string(vMaxCount));
  }
  void eProgressNext(const std::string& vName) override { events.push_back("next " + vName); }
  void eMessageOut(const std::string& vName, const std::string& vMessage,
                   const std::string& vStatus) override {
    events.push_back("out " + vName + " " + vMessage + " " + vStatus);
  }
  std::vector<std::string> events;
};

class MessageControlClassTest : public ::testing::Test {
 protected:
  // Points the thread's UI service at the headless one, so message boxes are recorded instead of
  // shown, and moves both log files into the temporary folder. Tests that check the default log
  // paths therefore need a message object of their own.
  void SetUp() override {
    ThisThread().ui = &ui_;
    msg_.AddEventSink(events_);
    msg_.SetLogFileName(dir_.File("Log.txt"));
    msg_.SetErrLogFileName(dir_.File("ErrLog.txt"));
  }
  // The thread's service pointer outlives the fixture, so it is reset before ui_ is destroyed.
  // Otherwise it would be left dangling for the next test.
  void TearDown() override { ThisThread().ui = nullptr; }

  std::vector<std::string>& Events() { return events_->events; }

  // Runs the action and returns the number of the RaisedError it threw, or 0 when it threw
  // nothing. Other exception types are not caught and fail the test through GoogleTest.
  static long ErrorNumberOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const RaisedError& error) {
      return error.Number();
    }
    return 0;
  }

  // Members are destroyed in reverse order, so msg_ goes first, while the clock, the UI service
  // and the folder holding its log files still exist.
  TempDir dir_;
  testing::FakeWaits waits_;
  // The expected stamps come from this fixed moment: 2024/10/10 09:05:07 and 42 milliseconds,
  // which the log shows as ":042".
  testing::FixedLocalClock clock_{2024, 10, 10, 9, 5, 7, 42};
  veskolm::testing::HeadlessUiServices ui_;
  std::shared_ptr<RecordingEvents> events_ = std::make_shared<RecordingEvents>();
  Msg msg_;
};

TEST_F(MessageControlClassTest, StartsEmptyWithTheLogsInTheProgramFolder) {
  // A fresh object is used because SetUp has already renamed the log files of msg_.
  Msg msg;
  EXPECT_EQ(msg.OutputMaxLine(), 0);
  ASSERT_NE(msg.RefLogOutClass(), nullptr);
  EXPECT_EQ(fs::path(msg.LogFileName()).filename(), "Log.txt");
  EXPECT_EQ(fs::path(msg.ErrLogFileName()).filename(), "ErrLog.txt");
  // On Linux, /proc/self/exe links to the running binary, so its parent is the folder the default
  // log paths must lie in.
  EXPECT_EQ(fs::path(msg.LogFileName()).parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
  EXPECT_EQ(msg.ControlReference()->Count(), 0);
  EXPECT_EQ(msg.OutputContorol(), "");
  EXPECT_EQ(msg.NormalIconNo() + msg.ErrorIconNo() + msg.WarningIconNo(), 0);
}

// Delivery looks for a registration under the message's own status first and falls back to "ALL"
// only if there is none. The two are never both served: with both registered, "ERR" reaches just
// the ERR label and "WAR" just the ALL label. With only ERR registered, "OK" finds neither, so no
// caption changes and no event is raised.
TEST_F(MessageControlClassTest, AStatusRegistrationHidesTheAllRegistrationForItsStatus) {
  auto all = std::make_shared<FakeLabel>();
  auto err = std::make_shared<FakeLabel>();
  struct Case {
    bool registerAll;
    bool registerErr;
    std::string status;
    std::string allCaption;
    std::string errCaption;
    bool delivered;
  };
  const Case cases[] = {
      {true, true, "ERR", "", "m", true},  {true, true, "OK", "m", "", true},
      {true, true, "WAR", "m", "", true},  {true, true, "INFO", "m", "", true},
      {true, false, "ERR", "m", "", true}, {false, true, "ERR", "", "m", true},
      {false, true, "OK", "", "", false},  {false, false, "OK", "", "", false},
  };
  for (const auto& c : cases) {
    // The labels and the message object are shared by all rows of the table, so registrations,
    // captions and events are wiped before each one.
    msg_.ClearControl("Msg1");
    all->caption.clear();
    err->caption.clear();
    Events().clear();
    if (c.registerAll) msg_.RegisterControl("Msg1", all, Msg::TYPE_LABEL);
    if (c.registerErr) msg_.RegisterControl("Msg1", err, Msg::TYPE_LABEL, "ERR");
    // The name is registered as "Msg1" but addressed as "msg1": lookup ignores case, while the
    // event repeats the name as the sender wrote it.
    msg_.MessageOut("m", "msg1", c.status);
    // Identifies the failing row, for example "10ERR" for ALL registered, ERR not registered,
    // status ERR.
    std::string what = std::to_string(c.registerAll) + std::to_string(c.registerErr) + c.status;
    EXPECT_EQ(all->caption, c.allCaption) << what;
    EXPECT_EQ(err->caption, c.errCaption) << what;
    std::vector<std::string> expected;
    if (c.delivered) expected.push_back("out msg1 m " + c.status);
    EXPECT_EQ(Events(), expected) << what;
  }
}

TEST_F(MessageControlClassTest, NameAndStatusDefaults) {
  auto label = std::make_shared<FakeLabel>();
  msg_.RegisterControl("Msg1", label, Msg::TYPE_LABEL);
  // No target and no OutputContorol: nowhere to go.
  msg_.MessageOut("dropped");
  msg_.MessageOut("dropped too", "Unknown", "ERR");
  EXPECT_EQ(label->caption, "");
  EXPECT_TRUE(Events().empty());

  // From here on, a message sent without a name goes to Msg1. The status left out becomes "OK", as
  // the event shows.
  msg_.SetOutputContorol("Msg1");
  msg_.MessageOut("default");
  EXPECT_EQ(label->caption, "default");
  EXPECT_EQ(label->refreshes, 1);
  EXPECT_EQ(Events(), std::vector<std::string>{"out Msg1 default OK"});
}

TEST_F(MessageControlClassTest, EachTypeWritesToItsKindOfControl) {
  auto label = std::make_shared<FakeLabel>();
  auto bar = std::make_shared<FakeStatusBar>();
  auto panel = std::make_shared<FakePanel>();
  auto progress = std::make_shared<FakeProgressBar>();
  msg_.RegisterControl("Label", label, Msg::TYPE_LABEL);
  msg_.RegisterControl("Bar", bar, Msg::TYPE_STATUSBAR_SIMPLE);
  msg_.RegisterControl("Panel", panel, Msg::TYPE_STATUSBAR_PANELS);
  msg_.RegisterControl("Progress", progress, Msg::TYPE_PROGRESSBAR);
  // A message box needs no control object, because the text goes to the thread's UI service. The
  // null type likewise takes a null control.
  msg_.RegisterControl("Box", nullptr, Msg::TYPE_MSGBOX);
  msg_.RegisterControl("Null", nullptr, Msg::TYPE_NULL);
  // Shares the label with "Label" under type value 12. The label must keep "to Label" and its
  // single refresh, which proves that this type writes to no control even though it has one.
  msg_.RegisterControl("Other", label, static_cast<Msg::enumMessageControlClassControlName>(12));

  for (const char* name : {"Label", "Bar", "Panel", "Progress", "Null", "Other"}) {
    msg_.MessageOut(std::string("to ") + name, name);
  }
  msg_.MessageOut("failed", "Box", "ERR");
  msg_.MessageOut("done", "Box", "WAR");

  EXPECT_EQ(label->caption, "to Label");
  EXPECT_EQ(label->refreshes, 1);
  EXPECT_EQ(bar->simpleText, "to Bar");
  EXPECT_EQ(panel->text, "to Panel");
  // An ordinary message leaves a progress bar alone. It moves only through ProgressStart and
  // ProgressNext.
  EXPECT_EQ(progress->value, 5);
  EXPECT_EQ(progress->max, 100);
  ASSERT_EQ(ui_.Boxes().size(), 2u);
  EXPECT_EQ(ui_.Boxes()[0].message, "failed");
  // Only "ERR" gets the error caption and the critical icon. The "WAR" box below has the plain
  // caption and just the OK button.
  EXPECT_EQ(ui_.Boxes()[0].caption, "エラーメッセージ");
  EXPECT_EQ(ui_.Boxes()[0].style, msgbox::kOkOnly | msgbox::kCritical);
  EXPECT_EQ(ui_.Boxes()[1].caption, "メッセージ");
  EXPECT_EQ(ui_.Boxes()[1].style, msgbox::kOkOnly);
  // Six messages from the loop plus two boxes: the event is raised even for types that write
  // nowhere.
  EXPECT_EQ(Events().size(), 8u);

  // The registry as callers read it.
  auto category = msg_.ControlReference()->Thread("Panel")->Thread("ALL");
  // The registry keeps the type as decimal text, so the panel type reads back as "4".
  EXPECT_EQ(category->DataValue("Type"), "4");
  // References are stored as the base type MessageTarget, so they have to be read back as that
  // type and then compared with the concrete control.
  EXPECT_EQ(category->DataReference("Reference").As<MessageTarget>(), panel);
  EXPECT_EQ(msg_.ControlReference()->Thread("Other")->Thread("ALL")->DataValue("Type"), "12");
}

TEST_F(MessageControlClassTest, AListBoxTakesNewItemsLastOrFirst) {
  auto box = std::make_shared<FakeListBox>();
  msg_.RegisterControl("Msg1", box, Msg::TYPE_LISTBOX);
  msg_.MessageOut("a", "Msg1");
  msg_.MessageOut("b", "Msg1");
  // Switching the sequence to false affects later items only: a and b keep their places and c goes
  // in front of them.
  msg_.SetControlPropertyOfListSequence("Msg1", false);
  msg_.MessageOut("c", "Msg1");
  EXPECT_EQ(box->items, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(MessageControlClassTest, AListViewRowShowsKindIconDateTimeAndMessage) {
  auto list = std::make_shared<FakeListView>();
  // The limit starts at 0, which keeps no rows at all, so a list view test has to raise it before
  // sending anything.
  msg_.SetOutputMaxLine(500);
  msg_.SetNormalIconNo(1);
  msg_.SetErrorIconNo(2);
  msg_.SetWarningIconNo(3);
  msg_.RegisterControl("Msg1", list, Msg::TYPE_LISTVIEW);
  struct Case {
    std::string status;
    std::string text;
    int icon;
  };
  // The status is compared exactly: "err" in lower case is treated as an ordinary message, just
  // like "INFO", and gets the normal text and icon.
  const Case cases[] = {
      {"OK", "情報", 1}, {"ERR", "エラー", 2}, {"WAR", "警告", 3}, {"INFO", "情報", 1}, {"err", "情報", 1}};
  for (const auto& c : cases) msg_.MessageOut("m " + c.status, "Msg1", c.status);
  ASSERT_EQ(list->rows.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& row = list->rows[i];
    EXPECT_EQ(row.text, cases[i].text) << cases[i].status;
    EXPECT_EQ(row.iconNo, cases[i].icon) << cases[i].status;
    EXPECT_EQ(row.subItems,
              (std::vector<std::string>{"2024/10/10", "09:05:07", "m " + cases[i].status}));
  }

  // Icon number 0 means no icon.
  msg_.SetWarningIconNo(0);
  msg_.MessageOut("plain", "Msg1", "WAR");
  EXPECT_EQ(list->rows.back().iconNo, 0);
}

// The oldest row is dropped whichever end it sits at. With a limit of 3 and newest first, m4
// pushes m1 off the bottom and m5 pushes m2 off, leaving m5, m4, m3. Oldest first, the same rows
// leave from the top. A limit of 0 means no rows, not an unlimited list.
TEST_F(MessageControlClassTest, AListViewKeepsOutputMaxLineRowsDroppingTheOldest) {
  struct Case {
    bool newestFirst;
    std::int16_t maxLine;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {true, 3, {"m5", "m4", "m3"}},
      {false, 3, {"m3", "m4", "m5"}},
      {true, 0, {}},
      {false, 0, {}},
      {false, 10, {"m1", "m2", "m3", "m4", "m5"}},
  };
  for (const auto& c : cases) {
    auto list = std::make_shared<FakeListView>();
    msg_.ClearControl("Msg1");
    msg_.SetOutputMaxLine(c.maxLine);
    msg_.RegisterControl("Msg1", list, Msg::TYPE_LISTVIEW);
    // The property is true for "append at the end", the opposite of newestFirst, hence the
    // negation.
    msg_.SetControlPropertyOfListSequence("Msg1", !c.newestFirst);
    for (int i = 1; i <= 5; ++i) msg_.MessageOut(Numbered("m", i), "Msg1");
    EXPECT_EQ(list->Messages(), c.expected) << c.newestFirst << " " << c.maxLine;
  }
}

TEST_F(MessageControlClassTest, LoweringTheLimitShrinksTheListOneRowPerMessage) {
  auto list = std::make_shared<FakeListView>();
  msg_.SetOutputMaxLine(5);
  msg_.RegisterControl("Msg1", list, Msg::TYPE_LISTVIEW);
  for (int i = 1; i <= 5; ++i) msg_.MessageOut(Numbered("m", i), "Msg1");
  msg_.SetOutputMaxLine(2);
  // Setting a lower limit does not touch the rows already shown. Trimming happens only when a
  // message arrives.
  EXPECT_EQ(list->rows.size(), 5u);
  msg_.MessageOut("m6", "Msg1");
  // One message drops a single row, m1, and adds m6, so the list still holds five rows although
  // the limit is now 2.
  EXPECT_EQ(list->Messages(), (std::vector<std::string>{"m2", "m3", "m4", "m5", "m6"}));
}

TEST_F(MessageControlClassTest, ADataTreeCollectsOneThreadPerMessage) {
  for (bool sequence : {true, false}) {
    auto tree = StructuredDataClass::Create();
    msg_.ClearControl("Msg2");
    msg_.RegisterControl("Msg2", tree, Msg::TYPE_DATA_CLASS, "ERR");
    // The property belongs to one name and status. The tree is registered under "ERR", so the
    // status must be given here as well, or the setting would land on "ALL".
    msg_.SetControlPropertyOfListSequence("Msg2", sequence, "ERR");
    for (const char* m : {"m1", "m2", "m3"}) msg_.MessageOut(m, "Msg2", "ERR");
    // Neither "OK" nor "ALL" is registered for Msg2, so this message must leave the tree at three
    // entries.
    msg_.MessageOut("not collected", "Msg2", "OK");

    ASSERT_EQ(tree->Count(), 3);
    std::string order;
    // Threads in the tree are numbered from one. Joining their messages in that order shows
    // whether new entries were added last (m1m2m3) or first (m3m2m1).
    for (std::int16_t i = 1; i <= 3; ++i) {
      auto entry = tree->ThreadOfNumber(i);
      order += entry->DataValue("Message");
      EXPECT_EQ(entry->GetAllDataKey(","), "Message,Status,DateTime");
      EXPECT_EQ(entry->DataValue("Status"), "ERR");
      EXPECT_EQ(entry->DataValue("DateTime"), "2024/10/10 09:05:07:042");
    }
    EXPECT_EQ(order, sequence ? "m1m2m3" : "m3m2m1");
  }
}

TEST_F(MessageControlClassTest, LoggedMessagesGoToTheFileTheirStatusChooses) {
  // With the null type there is no control to write to, so the log files and the event are the
  // only visible results.
  msg_.RegisterControl("Msg1", nullptr, Msg::TYPE_NULL);
  msg_.MessageOut("not logged", "Msg1");
  msg_.SetControlPropertyOfLog("Msg1", true);
  for (const char* status : {"OK", "ERR", "WAR", "INFO"}) {
    msg_.MessageOut(std::string("m ") + status, "Msg1", status);
  }
  const std::string prefix = "2024/10/10 09:05:07:042 : ";
  // "ERR" and "WAR" go to the error log, the other statuses to the normal one. The first message
  // is missing because logging was still off when it was sent.
  EXPECT_EQ(TempDir::Read(dir_.File("Log.txt")), prefix + "m OK\r\n" + prefix + "m INFO\r\n");
  EXPECT_EQ(TempDir::Read(dir_.File("ErrLog.txt")), prefix + "m ERR\r\n" + prefix + "m WAR\r\n");

  // A registration's own log file takes every status.
  msg_.SetControlPropertyOfLogFileName("Msg1", dir_.File("Own.txt"));
  msg_.MessageOut("own ok", "Msg1");
  msg_.MessageOut("own err", "Msg1", "ERR");
  EXPECT_EQ(TempDir::Read(dir_.File("Own.txt")), prefix + "own ok\r\n" + prefix + "own err\r\n");

  // The own file taken out of the registry itself: the status's file again.
  msg_.ControlReference()->Thread("Msg1")->Thread("ALL")->DeleteData("LogFileName");
  msg_.MessageOut("back", "Msg1");
  EXPECT_EQ(TempDir::Read(dir_.File("Log.txt")),
            prefix + "m OK\r\n" + prefix + "m INFO\r\n" + prefix + "back\r\n");

  // Logging switched off again, and no log writer at all: the event still comes.
  msg_.SetControlPropertyOfLog("Msg1", false);
  msg_.MessageOut("off", "Msg1");
  msg_.SetControlPropertyOfLog("Msg1", true);
  msg_.SetRefLogOutClass(nullptr);
  msg_.MessageOut("no writer", "Msg1");
  // Neither the message sent with logging off nor the one sent without a writer may have added a
  // line.
  EXPECT_EQ(TempDir::Read(dir_.File("Own.txt")), prefix + "own ok\r\n" + prefix + "own err\r\n");
  EXPECT_EQ(Events().back(), "out Msg1 no writer OK");
}

// There is no RegisterControl call here: setting the log property creates the "ALL" registration
// by itself. A message to that name is then logged and announced, even though no control or type
// was ever given.
TEST_F(MessageControlClassTest, TheLogSwitchAloneMakesARegistration) {
  msg_.SetControlPropertyOfLog("Msg1", true);
  msg_.MessageOut("logged", "Msg1");
  EXPECT_EQ(TempDir::Read(dir_.File("Log.txt")), "2024/10/10 09:05:07:042 : logged\r\n");
  EXPECT_EQ(Events(), std::vector<std::string>{"out Msg1 logged OK"});
}

TEST_F(MessageControlClassTest, TheLogWriterSettingsDecideHowTheFileIsKept) {
  auto writer = std::make_shared<LogOutClass>();
  writer->SetMode("DATE");
  writer->SetCycle("MONTH");
  msg_.SetRefLogOutClass(writer);
  msg_.SetControlPropertyOfLog("Msg1", true);
  msg_.MessageOut("dated", "Msg1");
  // Mode "DATE" with cycle "MONTH" puts year and month into the file name, so the clock's 2024/10
  // turns Log.txt into Log202410.txt.
  EXPECT_EQ(TempDir::Read(dir_.File("Log202410.txt")), "2024/10/10 09:05:07:042 : dated\r\n");
  // The dated name is used for the file only. The writer keeps the plain name, so a later month
  // can be derived from it again.
  EXPECT_EQ(writer->LogFileName(), dir_.File("Log.txt"));
}

// Date, time and milliseconds are those of each message's own moment, however the clock moved
// since the message before: within its second, on, back, across midnight.
TEST_F(MessageControlClassTest, EachMessageCarriesItsOwnMoment) {
  auto list = std::make_shared<FakeListView>();
  auto tree = StructuredDataClass::Create();
  msg_.SetOutputMaxLine(500);
  msg_.RegisterControl("Msg1", list, Msg::TYPE_LISTVIEW);
  msg_.SetControlPropertyOfLog("Msg1", true);
  msg_.RegisterControl("Msg2", tree, Msg::TYPE_DATA_CLASS);
  std::chrono::system_clock::time_point now;
  // The lambda holds a reference to the local variable, so assigning now moves the clock. It must
  // be removed again before the test returns, which is done right after the loop.
  ThisThread().clock = [&now] { return now; };
  const struct {
    int month, day, hour, minute, second, ms;
    const char* stamp;
  } moments[] = {
      {10, 10, 9, 5, 7, 42, "2024/10/10 09:05:07:042"},
      {10, 10, 9, 5, 7, 999, "2024/10/10 09:05:07:999"},
      {10, 10, 9, 5, 8, 0, "2024/10/10 09:05:08:000"},
      {10, 9, 23, 59, 59, 5, "2024/10/09 23:59:59:005"},
      {10, 10, 0, 0, 0, 7, "2024/10/10 00:00:00:007"},
      {10, 10, 0, 0, 0, 8, "2024/10/10 00:00:00:008"},
  };
  std::string log;
  for (const auto& m : moments) {
    now = testing::LocalTimePoint(2024, m.month, m.day, m.hour, m.minute, m.second, m.ms);
    msg_.MessageOut(m.stamp, "Msg1");
    msg_.MessageOut(m.stamp, "Msg2");
    // The message text is the stamp itself, so each expected log line carries it twice, and a
    // stale time shows up as two differing halves.
    log += std::string(m.stamp) + " : " + m.stamp + "\r\n";
  }
  ThisThread().clock = nullptr;
  ASSERT_EQ(list->rows.size(), std::size(moments));
  ASSERT_EQ(tree->Count(), static_cast<std::int16_t>(std::size(moments)));
  for (std::size_t i = 0; i < std::size(moments); ++i) {
    const std::string stamp = moments[i].stamp;
    // Cuts the stamp into the list's columns: characters 0 to 9 are the date and 11 to 18 the time
    // without milliseconds. For the first moment that gives "2024/10/10" and "09:05:07".
    EXPECT_EQ(list->rows[i].subItems,
              (std::vector<std::string>{stamp.substr(0, 10), stamp.substr(11, 8), stamp}));
    EXPECT_EQ(tree->ThreadOfNumber(static_cast<std::int16_t>(i + 1))->DataValue("DateTime"),
              stamp);
  }
  EXPECT_EQ(TempDir::Read(dir_.File("Log.txt")), log);
}

// Progress calls take no status and look only at the "ALL" registration. ProgressBar2 is
// registered just for "OK", so it keeps 5 of 100 and raises no event, the same as a name nobody
// registered.
TEST_F(MessageControlClassTest, ProgressMovesOnlyBarsRegisteredForAll) {
  auto bar = std::make_shared<FakeProgressBar>();
  auto statusBar = std::make_shared<FakeProgressBar>();
  msg_.RegisterControl("ProgressBar1", bar, Msg::TYPE_PROGRESSBAR);
  msg_.RegisterControl("ProgressBar2", statusBar, Msg::TYPE_PROGRESSBAR, "OK");
  msg_.RegisterControl("Counter", nullptr, Msg::TYPE_NULL);

  // A count of 0 gives the bar a maximum of 1, while the event still reports the 0 that was
  // passed.
  msg_.ProgressStart("ProgressBar1", 0);
  EXPECT_EQ(bar->value, 0);
  EXPECT_EQ(bar->max, 1);
  // Three steps against a maximum of 1: the value stops at 1, yet each step raises its event.
  for (int i = 0; i < 3; ++i) msg_.ProgressNext("ProgressBar1");
  EXPECT_EQ(bar->value, 1);
  msg_.ProgressStart("ProgressBar1", 3);
  msg_.ProgressNext("ProgressBar1");
  EXPECT_EQ(bar->value, 1);
  EXPECT_EQ(bar->max, 3);

  msg_.ProgressStart("ProgressBar2", 10);
  msg_.ProgressNext("ProgressBar2");
  msg_.ProgressStart("Nobody", 10);
  msg_.ProgressNext("Nobody");
  EXPECT_EQ(statusBar->value, 5);
  EXPECT_EQ(statusBar->max, 100);

  // A registration without a bar still announces its progress, so observers can count without any
  // control.
  msg_.ProgressStart("Counter", 7);
  msg_.ProgressNext("Counter");
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          "start ProgressBar1 0", "next ProgressBar1", "next ProgressBar1",
                          "next ProgressBar1", "start ProgressBar1 3", "next ProgressBar1",
                          "start Counter 7", "next Counter"}));
}

TEST_F(MessageControlClassTest, ClearControlForgetsTheNameUntilItIsRegisteredAgain) {
  auto label = std::make_shared<FakeLabel>();
  // Clearing a name that was never registered must pass without raising an error.
  msg_.ClearControl("Msg1");
  msg_.RegisterControl("Msg1", label, Msg::TYPE_LABEL);
  msg_.RegisterControl("Msg1", label, Msg::TYPE_LABEL, "ERR");
  // Different case, same name: both the "ALL" and the "ERR" registration disappear with one call.
  msg_.ClearControl("MSG1");
  EXPECT_FALSE(msg_.ControlReference()->Exists("Msg1"));
  msg_.MessageOut("gone", "Msg1", "ERR");
  EXPECT_EQ(label->caption, "");
  EXPECT_TRUE(Events().empty());
  msg_.RegisterControl("Msg1", label, Msg::TYPE_LABEL);
  msg_.MessageOut("back", "Msg1");
  EXPECT_EQ(label->caption, "back");
}

// Where a name and status lead is kept from one message to the next; every change of the
// registry, also one made in the tree ControlReference gives, must be followed at once.
TEST_F(MessageControlClassTest, RoutingFollowsEveryChangeOfTheRegistry) {
  auto label = std::make_shared<FakeLabel>();
  auto other = std::make_shared<FakeLabel>();
  // Looks the thread up on every call, since ClearControl and the changes below remove and rebuild
  // it, and a stored one could be out of date.
  const auto registration = [this] { return msg_.ControlReference()->Thread("Msg1"); };
  // Each case sends "one" to fix the route, changes the registry, then sends "two". Type "9"
  // leaves the label alone but still raises the event, whereas removing the registration or the
  // name silences the event too.
  const struct {
    const char* what;
    std::function<void()> change;
    const char* labelCaption;  // after "one", then "two" after the change
    const char* otherCaption;
    bool delivered;  // "two" reached the observers
  } cases[] = {
      {"status registered", [&] { msg_.RegisterControl("Msg1", other, Msg::TYPE_LABEL, "OK"); },
       "one", "two", true},
      {"type changed in the tree",
       [&] { registration()->Thread("ALL")->SetDataValue("Type", "9"); }, "one", "", true},
      {"control replaced in the tree",
       [&] { registration()->Thread("ALL")->SetDataReference("Reference", ObjectReference(std::shared_ptr<MessageTarget>(other))); },
       "one", "two", true},
      {"registration removed from the tree", [&] { registration()->DeleteData("ALL"); }, "one",
       "", false},
      {"name removed from the tree", [&] { msg_.ControlReference()->DeleteData("Msg1"); }, "one",
       "", false},
      {"status registered in the tree",
       [&] {
         // Builds by hand the two entries that delivery reads, the control under "Reference" and
         // the type under "Type", where "1" makes it a label. The new "OK" thread must then win
         // over the existing "ALL".
         auto ok = registration()->CreateThread("OK");
         ok->AddReference(ObjectReference(std::shared_ptr<MessageTarget>(other)), "Reference");
         ok->AddData("1", "Type");
       },
       "one", "two", true},
  };
  for (const auto& c : cases) {
    msg_.ClearControl("Msg1");
    label->caption.clear();
    other->caption.clear();
    msg_.RegisterControl("Msg1", label, Msg::TYPE_LABEL);
    msg_.MessageOut("one", "Msg1");
    // Msg2 is not registered yet, so this also leaves behind a route that leads nowhere, which the
    // registration after the loop must replace.
    msg_.MessageOut("dropped", "Msg2");  // another route between the two
    Events().clear();
    c.change();
    msg_.MessageOut("two", "Msg1");
    EXPECT_EQ(label->caption, c.labelCaption) << c.what;
    EXPECT_EQ(other->caption, c.otherCaption) << c.what;
    EXPECT_EQ(Events().size(), c.delivered ? 1u : 0u) << c.what;
  }
  // A name that messages went nowhere for, registered afterwards.
  msg_.RegisterControl("Msg2", other, Msg::TYPE_LABEL);
  msg_.MessageOut("now", "Msg2");
  EXPECT_EQ(other->caption, "now");

  // Progress finds its registration the same way.
  auto bar = std::make_shared<FakeProgressBar>();
  // Sent before the bar exists, so it must neither move anything nor stop the later registration
  // from being found.
  msg_.ProgressNext("Bar");
  msg_.RegisterControl("Bar", bar, Msg::TYPE_PROGRESSBAR);
  msg_.ProgressNext("Bar");
  // One step from the fake's starting value of 5. Changing the type away from progress and back to
  // "6" must stop the bar at 6 and then let it go on to 7.
  EXPECT_EQ(bar->value, 6);
  msg_.ControlReference()->Thread("Bar")->Thread("ALL")->SetDataValue("Type", "9");
  msg_.ProgressNext("Bar");
  EXPECT_EQ(bar->value, 6);
  msg_.ControlReference()->Thread("Bar")->Thread("ALL")->SetDataValue("Type", "6");
  msg_.ProgressNext("Bar");
  EXPECT_EQ(bar->value, 7);
}

TEST_F(MessageControlClassTest, RegisteringAgainReplacesControlAndTypeAndKeepsTheRest) {
  auto label = std::make_shared<FakeLabel>();
  auto panel = std::make_shared<FakePanel>();
  msg_.RegisterControl("Msg1", label, Msg::TYPE_LABEL);
  msg_.SetControlPropertyOfLog("Msg1", true);
  msg_.RegisterControl("Msg1", panel, Msg::TYPE_STATUSBAR_PANELS);
  msg_.MessageOut("m", "Msg1");
  EXPECT_EQ(label->caption, "");
  EXPECT_EQ(panel->text, "m");
  EXPECT_TRUE(fs::exists(dir_.File("Log.txt")));
  // Registering again overwrites Reference and Type in place, so LogOut, set in between, survives
  // and keeps its position in the key order.
  EXPECT_EQ(msg_.ControlReference()->Thread("Msg1")->Thread("ALL")->GetAllDataKey(","),
            "Reference,Type,LogOut");
}

TEST_F(MessageControlClassTest, AControlThatCannotTakeTheMessageRaisesAndStopsTheDelivery) {
  msg_.RegisterControl("Wrong", std::make_shared<FakePanel>(), Msg::TYPE_LABEL);
  msg_.RegisterControl("Empty", nullptr, Msg::TYPE_LISTVIEW);
  msg_.RegisterControl("Tree", std::make_shared<FakeLabel>(), Msg::TYPE_DATA_CLASS);
  // Logging is switched on so that the missing log file below proves something: the control is
  // written first, and its error ends the delivery before the log and the event.
  msg_.SetControlPropertyOfLog("Wrong", true);
  EXPECT_EQ(ErrorNumberOf([&] { msg_.MessageOut("m", "Wrong"); }), kErrTypeMismatch);
  // A null control and a control of the wrong kind raise different errors: object not set here,
  // type mismatch for the other two.
  EXPECT_EQ(ErrorNumberOf([&] { msg_.MessageOut("m", "Empty"); }), kErrObjectNotSet);
  EXPECT_EQ(ErrorNumberOf([&] { msg_.MessageOut("m", "Tree"); }), kErrTypeMismatch);
  EXPECT_FALSE(fs::exists(dir_.File("Log.txt")));
  EXPECT_TRUE(Events().empty());

  // Delivering straight to a name or category nobody registered.
  EXPECT_EQ(ErrorNumberOf([&] { msg_.MessageOutSub("m", "Nobody", "ALL", "OK"); }), kErrTreeKey);
  // MessageOutSub takes the category as given and does not fall back: "Wrong" has an "ALL"
  // registration, but asking for "ERR" still raises the key error.
  EXPECT_EQ(ErrorNumberOf([&] { msg_.MessageOutSub("m", "Wrong", "ERR", "ERR"); }), kErrTreeKey);
}

TEST_F(MessageControlClassTest, ObserversComeAndGo) {
  auto second = std::make_shared<RecordingEvents>();
  msg_.RegisterControl("Msg1", nullptr, Msg::TYPE_NULL);
  msg_.AddEventSink(second);
  {
    // The test's own handle to this observer is gone before the next message, and delivery to the
    // remaining observers must still work.
    auto shortLived = std::make_shared<RecordingEvents>();
    msg_.AddEventSink(shortLived);
  }
  msg_.MessageOut("both", "Msg1");
  // Removal is by the same pointer that was added. The other observer must go on receiving
  // messages.
  msg_.RemoveEventSink(events_);
  msg_.MessageOut("second only", "Msg1");
  EXPECT_EQ(Events(), std::vector<std::string>{"out Msg1 both OK"});
  EXPECT_EQ(second->events,
            (std::vector<std::string>{"out Msg1 both OK", "out Msg1 second only OK"}));
}

}  // namespace
}  // namespace veskolm::common
