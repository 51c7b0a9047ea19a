// The pages' list editors through their buttons: the OCR areas with their value checks, limit
// and duplicates; the fixed run times; the ranges without runs; deleting; and the entries stored
// with the page.
#include "PageEditingTestSupport.h"

namespace veskolm::gui::editor::testing {
namespace {

// Drives the add and delete buttons of the area, fixed-time and no-run range lists, and compares
// the box shown, the control focused and the entries listed with expected values. A test opens a
// page, types into its boxes and presses a button; PressFor turns the press into an Outcome, so
// that a refusal is checked by its text and by where the focus lands. The rows of a case table run
// on one open page, so an entry taken by an earlier row is still listed for the later ones and the
// order of the rows matters.
const std::string kErrorCaption = "エラーメッセージ";
const std::string kTimeOfDay =
    "00:00 ～ 23:59 の範囲で\r\n時刻を入力してください。(HH:MMの形式)\r\n例 15:05";
// Differs from the fixed time's text in its upper bound: 24:00 can end a range, but is no fixed
// time.
const std::string kRangeTime =
    "00:00 ～ 24:00 の範囲で\r\n時刻を入力してください。(HH:MMの形式)\r\n例 15:05";
const std::string kEndBeforeStart =
    "終了時刻は開始時刻以後の時刻を入力してください。\r\n"
    "24:00をまたがる場合は、以下の様に設定を2つ追加します。\r\n"
    "22:00～24:00\r\n"
    "00:00～06:00";

// An input and what it gives: the box shown (none when it is taken), the box then focused.
struct Outcome {
  std::string message;
  // Empty when no box was shown, whatever has the focus then: the focus after a taken input is not
  // checked.
  std::string focus;
};

class PageListEditorsTest : public PageEditingTest {
 protected:
  // The outcome of one press: the one box it showed (an empty text for none) and the focus.
  Outcome PressFor(const char* vButton) {
    // The boxes pile up during a test, so the count before the press tells whether this press
    // added one.
    const std::size_t before = ui_.Boxes().size();
    Press(vButton);
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value.
    EXPECT_LE(ui_.Boxes().size(), before + 1) << "one box at most";
    if (ui_.Boxes().size() == before) return {"", ""};
    const auto& box = ui_.Boxes().back();
    EXPECT_EQ(box.caption, kErrorCaption);
    EXPECT_EQ(box.style, common::msgbox::kOkOnly | common::msgbox::kCritical);
    return {box.message, FocusName()};
  }
  // Needs four texts in the order X, Y, width, height, the order in which they stand in the entry.
  void TypeRect(const Texts& vValues) {
    SetText("txtAreaRectX", vValues[0]);
    SetText("txtAreaRectY", vValues[1]);
    SetText("txtAreaRectWidth", vValues[2]);
    SetText("txtAreaRectHeight", vValues[3]);
  }
};

TEST_F(PageListEditorsTest, AnAreaIsAddedOnlyWhenEachValueIsAWholeNumberFrom0To2400) {
  OpenAt(kOcrStep);
  const struct {
    Texts values;
    Outcome outcome;
  } cases[] = {
      {{"abc", "1", "1", "1"}, {"Xは数値で入力してください。", "txtAreaRectX"}},
      {{"", "1", "1", "1"}, {"Xは数値で入力してください。", "txtAreaRectX"}},
      {{"12.0", "1", "1", "1"}, {"Xに小数点は入力できません。", "txtAreaRectX"}},
      {{"1", "-1", "1", "1"}, {"Yは0～2400で入力してください。", "txtAreaRectY"}},
      {{"1", "1", "12.5", "1"}, {"幅に小数点は入力できません。", "txtAreaRectWidth"}},
      {{"1", "1", "1", "2401"}, {"高さは0～2400で入力してください。", "txtAreaRectHeight"}},
      // The first refused value is the one reported.
      {{"x", "y", "1.5", "9999"}, {"Xは数値で入力してください。", "txtAreaRectX"}},
      // A thousands separator would make a fifth field of the entry; beyond 16 bits is out of
      // the range, not an error.
      {{"1,00", "1", "1", "1"}, {"Xは数値で入力してください。", "txtAreaRectX"}},
      {{"1", "1e10", "1", "1"}, {"Yは0～2400で入力してください。", "txtAreaRectY"}},
      {{"0", "2400", " 5", "010"}, {"", ""}},
  };
  // Only the last row is taken, so the list must hold just that entry afterwards; a refused row
  // that was added all the same would show up there.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.values[0] + "," + c.values[1] + "," + c.values[2] + "," + c.values[3]);
    TypeRect(c.values);
    const Outcome outcome = PressFor("cmdAreaRectsAdd");
    EXPECT_EQ(outcome.message, c.outcome.message);
    EXPECT_EQ(outcome.focus, c.outcome.focus);
  }
  // The entry is the four texts as typed; the boxes keep them.
  EXPECT_EQ(Entries("lstAreaRects"), Texts{"0,2400, 5,010"});
  EXPECT_EQ(Control<QLineEdit>("txtAreaRectHeight").text().toStdString(), "010");
}

TEST_F(PageListEditorsTest, AnAreaListedAlreadyOrATwentyFirstIsRefused) {
  OpenAt(kOcrStep);
  TypeRect({"10", "10", "20", "20"});
  EXPECT_EQ(PressFor("cmdAreaRectsAdd").message, "");
  // The boxes keep their texts after an add, so a second press offers the same area again.
  const Outcome twice = PressFor("cmdAreaRectsAdd");
  EXPECT_EQ(twice.message, "入力した矩形は、リストに既に追加されています。");
  EXPECT_EQ(twice.focus, "txtAreaRectX");
  // The same numbers typed otherwise are another entry.
  SetText("txtAreaRectX", "010");
  // Duplicates are compared as text: "010,10,20,20" is not "10,10,20,20", though the numbers are
  // equal.
  EXPECT_EQ(PressFor("cmdAreaRectsAdd").message, "");
  // Two entries are listed already, so 3 to 20 adds 18 more and fills the list to 20. Each differs
  // in X, and the zero Y keeps n = 10 apart from the first entry.
  for (int n = 3; n <= 20; ++n) {
    TypeRect({std::to_string(n), "0", "1", "1"});
    ASSERT_EQ(PressFor("cmdAreaRectsAdd").message, "") << n;
  }
  // With 20 entries the boxes are not looked at.
  TypeRect({"", "", "", ""});
  // Empty boxes would otherwise give the message that X must be a number, so this text shows that
  // the limit is checked first.
  EXPECT_EQ(PressFor("cmdAreaRectsAdd").message, "矩形リストは20個以下で設定してください。");
  EXPECT_EQ(Entries("lstAreaRects").size(), 20u);
  EXPECT_EQ(Entries("lstAreaRects")[1], "010,10,20,20");
}

TEST_F(PageListEditorsTest, AFixedTimeIsADistinctTimeOfDayTypedAsHhMm) {
  OpenAt(kSetting);
  ShowSchedule(true);
  const struct {
    std::string time;
    std::string message;
  } cases[] = {
      {"09:30", ""},      {"24:00", kTimeOfDay}, {"9:30", kTimeOfDay},
      {"09.30", kTimeOfDay}, {"12:60", kTimeOfDay}, {"ab:cd", kTimeOfDay},
      {"", kTimeOfDay},   {"00:00", ""},         {"23:59", ""},
      {"09:30", "入力した時刻は、リストに既に追加されています。"},
  };
  // The last row repeats the 09:30 taken by the first, so it is refused as a duplicate and not for
  // its form.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    SetText("txtScheduleTimeIn", c.time);
    const Outcome outcome = PressFor("cmdScheduleTimeAdd");
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.focus, c.message.empty() ? "" : "txtScheduleTimeIn");
  }
  // In the order added, not sorted: 09:30 stays before 00:00.
  EXPECT_EQ(Entries("lstScheduleTime"), (Texts{"09:30", "00:00", "23:59"}));
}

TEST_F(PageListEditorsTest, ARangeWithoutRunsEndsAfterItsStartAndMayBeListedTwice) {
  OpenAt(kSetting);
  ShowSchedule(false);
  const struct {
    std::string start;
    std::string end;
    Outcome outcome;
  } cases[] = {
      {"22:00", "24:00", {"", ""}},
      {"24:00", "06:00", {"開始時刻に24:00は指定できません。00:00と入力してください。",
                          "txtScheduleIntervalNoExecStart"}},
      {"22:00", "06:00", {kEndBeforeStart, "txtScheduleIntervalNoExecEnd"}},
      {"06:00", "06:00", {"開始時刻と終了時刻が同じです。", "txtScheduleIntervalNoExecStart"}},
      {"6:00", "07:00", {kRangeTime, "txtScheduleIntervalNoExecStart"}},
      {"06:00", "24:01", {kRangeTime, "txtScheduleIntervalNoExecEnd"}},
      {"25:00", "xx", {kRangeTime, "txtScheduleIntervalNoExecStart"}},
      {"00:00", "06:00", {"", ""}},
      {"22:00", "24:00", {"", ""}},
  };
  // With both times bad, as in 25:00 and xx, the start is the one reported. 24:00 to 06:00 gets
  // the message about the start, not the one about the order of the times.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + "～" + c.end);
    SetText("txtScheduleIntervalNoExecStart", c.start);
    SetText("txtScheduleIntervalNoExecEnd", c.end);
    const Outcome outcome = PressFor("cmdScheduleIntervalNoExecAdd");
    EXPECT_EQ(outcome.message, c.outcome.message);
    EXPECT_EQ(outcome.focus, c.outcome.focus);
  }
  EXPECT_EQ(Entries("lstScheduleIntervalNoExec"),
            (Texts{"22:00～24:00", "00:00～06:00", "22:00～24:00"}));
}

TEST_F(PageListEditorsTest, DeleteTakesTheSelectedEntryAndSelectsTheFirstLeft) {
  SettingsTrees trees;
  auto list = trees.detail->CreateThread(kSetting)->CreateThread("lstScheduleTime");
  auto entries = list->CreateThread("List");
  // The key is the count so far, which gives the times the keys "0", "1" and "2".
  for (const char* time : {"08:00", "12:00", "18:00"}) entries->AddData(time, std::to_string(entries->Count()));
  OpenAt(kSetting, trees);
  ShowSchedule(true);
  auto& times = Control<QListWidget>("lstScheduleTime");
  // The current row and the selection are separate in Qt; both are cleared so that the first press
  // finds nothing to delete.
  times.setCurrentRow(-1);
  times.clearSelection();
  Press("cmdScheduleTimeDel");
  EXPECT_EQ(Entries("lstScheduleTime"), (Texts{"08:00", "12:00", "18:00"}));
  // Deleting the last row, 18:00, tells the first entry left (row 0) from the neighbour (row 1) as
  // the one selected next.
  times.setCurrentRow(2);
  Press("cmdScheduleTimeDel");
  EXPECT_EQ(Entries("lstScheduleTime"), (Texts{"08:00", "12:00"}));
  EXPECT_EQ(times.currentRow(), 0);
  EXPECT_TRUE(times.item(0)->isSelected());
  // No row is chosen between these presses: each relies on the selection the delete before it
  // left, taking 08:00 and then 12:00.
  Press("cmdScheduleTimeDel");
  Press("cmdScheduleTimeDel");
  EXPECT_TRUE(Entries("lstScheduleTime").empty());
  // On an empty list the press does nothing and shows no box.
  Press("cmdScheduleTimeDel");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PageListEditorsTest, EveryListsDeleteButtonDeletesFromItsOwnList) {
  OpenAt(kOcrStep);
  TypeRect({"1", "2", "3", "4"});
  Press("cmdAreaRectsAdd");
  TypeRect({"5", "6", "7", "8"});
  Press("cmdAreaRectsAdd");
  Control<QListWidget>("lstAreaRects").setCurrentRow(0);
  Press("cmdAreaRectsDel");
  EXPECT_EQ(Entries("lstAreaRects"), Texts{"5,6,7,8"});
  OpenAt(kSetting);
  ShowSchedule(false);
  SetText("txtScheduleIntervalNoExecStart", "01:00");
  SetText("txtScheduleIntervalNoExecEnd", "02:00");
  Press("cmdScheduleIntervalNoExecAdd");
  // The same range goes in twice, since this list takes duplicates; deleting row 1 must leave the
  // other copy.
  Press("cmdScheduleIntervalNoExecAdd");
  Control<QListWidget>("lstScheduleIntervalNoExec").setCurrentRow(1);
  Press("cmdScheduleIntervalNoExecDel");
  EXPECT_EQ(Entries("lstScheduleIntervalNoExec"), Texts{"01:00～02:00"});
}

TEST_F(PageListEditorsTest, AddedEntriesAreStoredWithThePage) {
  // Asks for the window at each call, so it reads the page opened last. Key "0" is the first entry
  // of the list.
  const auto stored = [&](const std::string& node, const char* list) {
    return Window().DetailSet()->Thread(node)->Thread(list)->Thread("List")->DataValue("0");
  };
  OpenAt(kOcrStep);
  TypeRect({"10", "20", "100", "50"});
  Press("cmdAreaRectsAdd");
  // The entry is looked up in the detail tree only after the page is saved; an ASSERT, as the
  // lookup means nothing if saving failed.
  ASSERT_TRUE(Window().SavePage(false));
  EXPECT_EQ(stored(kOcrStep, "lstAreaRects"), "10,20,100,50");
  OpenAt(kSetting);
  ShowSchedule(true);
  SetText("txtScheduleTimeIn", "18:15");
  Press("cmdScheduleTimeAdd");
  ASSERT_TRUE(Window().SavePage(false));
  EXPECT_EQ(stored(kSetting, "lstScheduleTime"), "18:15");
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
