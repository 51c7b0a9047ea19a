// The rules by which the pages' controls follow another control: each controlling value, set by
// code or by the user, and the state of every control that depends on it; a stored value shown
// with its page; the partial-OCR rectangle picked from its list.
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>

#include "StepPageTestSupport.h"

namespace veskolm::gui::editor::testing {
namespace {

// A control's state in the words of the rules: "on"/"off" for switched (usable on the window
// background, or unusable in the menu colour), "enabled"/"disabled" for usable alone,
// "shown"/"hidden" for visibility.
// "text:..." for a label's caption.
std::string StateLike(const QWidget& control, const std::string& wanted) {
  // The wanted text only selects which aspect is examined; the answer describes what the control
  // really is, in the same vocabulary. A failed comparison therefore prints both states in like
  // words. A word not handled by the earlier branches is treated as a question of visibility.
  if (wanted.rfind("text:", 0) == 0) {
    const auto* label = qobject_cast<const QLabel*>(&control);
    return "text:" + (label != nullptr ? label->text().toStdString() : std::string("(no label)"));
  }
  if (wanted == "on" || wanted == "off" || wanted == "enabled in the menu colour" ||
      wanted == "disabled on the window background") {
    // Being usable and having the right colour are independent, which gives four combinations.
    // "on" and "off" are the two where both agree; the longer texts name the mixed ones, such as a
    // box that is disabled but still has the window background.
    const QColor base = control.palette().color(QPalette::Base);
    if (control.isEnabled() && base == QPalette().color(QPalette::Base)) return "on";
    if (!control.isEnabled() && base == QPalette().color(QPalette::Window)) return "off";
    return control.isEnabled() ? "enabled in the menu colour" : "disabled on the window background";
  }
  if (wanted == "enabled" || wanted == "disabled") return control.isEnabled() ? "enabled" : "disabled";
  // isHidden looks at the control's own flag, not at whether it is on screen. A control on a page
  // or in a window that is not showing still counts as shown unless it was hidden itself.
  return control.isHidden() ? "hidden" : "shown";
}

using States = std::vector<std::pair<std::string, std::string>>;

// Set changes one controlling value and Expect then compares the controls that depend on it.
// Neither needs the page to be visible, since the controls are found by name in the window.
class ControlRuleTest : public StepPageTest {
 protected:
  // Sets a controlling value as code would: "chkX=1" ticks a box, "optX=2" chooses a member,
  // "cboX=2" selects an entry.
  void Set(const std::string& action) {
    // "optCreateDwPaperSize=2" splits into the name and 2 and ends up choosing
    // optCreateDwPaperSize_2. The text needs its equals sign and a number after it, as stoi throws
    // otherwise.
    const auto equals = action.find('=');
    const std::string name = action.substr(0, equals);
    const int value = std::stoi(action.substr(equals + 1));
    // The prefix of the name decides the widget type; anything that is neither chk nor opt is
    // taken for a combo box.
    if (name.rfind("chk", 0) == 0) {
      Control<QCheckBox>(name.c_str()).setChecked(value != 0);
    } else if (name.rfind("opt", 0) == 0) {
      // An option is only ever switched on. The group itself turns off the member chosen before.
      Control<QRadioButton>((name + "_" + std::to_string(value)).c_str()).setChecked(true);
    } else {
      Control<QComboBox>(name.c_str()).setCurrentIndex(value);
    }
  }
  // Each "control=state" of the list, as the rules put it.
  void Expect(const States& states, const std::string& context) {
    for (const auto& [control, state] : states) {
      // The wanted state is passed in as well as compared, because StateLike needs it to know
      // which aspect to report.
      EXPECT_EQ(StateLike(Control<QWidget>(control.c_str()), state), state) << context << ": " << control;
    }
  }
};

struct RuleCase {
  int page;                         // the node type whose page the values are set on
  std::vector<std::string> values;  // controlling values, set in order on the page's defaults
  States states;
};

// One setting with a step for each kind of page the tests use. The step names become part of the
// node keys, so the OCR step is reached as "\\設定1\\OCR\\"; the last argument is its type.
SettingsTrees StepsOfEveryKind() {
  SettingsTrees trees;
  trees.Set("設定1", "整理")
      .Step("設定1", "QR", "2")
      .Step("設定1", "OCR", "3")
      .Step("設定1", "控え", "4")
      .Step("設定1", "書庫へ", "5")
      .Step("設定1", "マクロ", "8")
      .Step("設定1", "変換", "10");
  return trees;
}

// The list and boxes are judged with their colour, the buttons by usability alone, hence two
// separate words: "on" goes with "enabled", and "off" with "disabled".
States AreaRectStates(const std::string& boxes, const std::string& buttons) {
  return {{"lstAreaRects", boxes},    {"txtAreaRectX", boxes},        {"txtAreaRectY", boxes},
          {"txtAreaRectWidth", boxes}, {"txtAreaRectHeight", boxes},  {"cmdAreaRectsDel", buttons},
          {"cmdAreaRectsAdd", buttons}, {"cmdAreaRectImport", buttons}};
}

// The two ways of searching exclude each other. With tags, the tag frame is shown and its boxes
// are enabled while the expression frame is hidden and its options disabled; without tags, all of
// it is reversed.
States OcrSearchStates(bool tags) {
  const std::string tagShown = tags ? "shown" : "hidden";
  const std::string tagUsable = tags ? "enabled" : "disabled";
  const std::string expressionShown = tags ? "hidden" : "shown";
  const std::string expressionUsable = tags ? "disabled" : "enabled";
  return {{"fraOcrTagInput", tagShown},          {"txtOcrStartTag", tagUsable},
          {"txtOcrEndTag", tagUsable},           {"fraOcrRegExpInput", expressionShown},
          {"optOcrRegExpMode_0", expressionUsable}, {"optOcrRegExpMode_1", expressionUsable}};
}

// The copy and move pages have the same pair of options under names that differ in one word:
// "Copy" gives optCopyInsertXdwPoint_0 and _1.
States InsertionPoints(const std::string& twin, const std::string& state) {
  return {{"opt" + twin + "InsertXdwPoint_0", state}, {"opt" + twin + "InsertXdwPoint_1", state}};
}

States SortOptions(const std::string& state) {
  return {{"optProcBeforeSortTarget_0", state}, {"optProcBeforeSortTarget_1", state},
          {"optProcBeforeSortTarget_2", state}, {"optProcBeforeSortOrder_0", state},
          {"optProcBeforeSortOrder_1", state}};
}

// The two arguments move in opposite directions. Mode 0 uses the line limit and disables the
// append units, mode 1 the reverse. Only the limit's box is also judged by colour.
States LogModeStates(const std::string& maxLine, const std::string& units) {
  return {{"txtLogMaxLine", maxLine},      {"optLogAppendMode_0", units}, {"optLogAppendMode_1", units},
          {"optLogAppendMode_2", units}, {"fraAppendMode", units}};
}

States MailDataStates(const std::string& state) {
  States states;
  // These belong to the message itself and disappear, labels included, when only the server is
  // being set up.
  for (const char* control : {"txtProcMailTo", "txtProcMailFrom", "txtProcMailSubject", "txtProcMailBody",
                              "chkProcMailErrOnly", "cmdProcMailSendTest", "lblMailData_0", "lblMailData_1",
                              "lblMailData_2", "lblMailData_3", "lblMailData_4"}) {
    states.emplace_back(control, state);
  }
  // The server's own inputs stay.
  for (const char* control : {"txtProcMailSmtpServer", "txtProcMailSmtpPort", "cboProcMailSecurity",
                              "chkProcMailAuthFlag"}) {
    // Expected as shown whichever state was passed, so a rule that hid too much would fail here.
    states.emplace_back(control, "shown");
  }
  return states;
}

States AuthStates(const std::string& state) {
  return {{"txtProcMailUser", state}, {"txtProcMailPassword", state}, {"cboProcMailAuthType", state}};
}

// Every page's controls live in the window, shown or not: each row starts from its page's
// defaults and sets its values as code would.
TEST_F(ControlRuleTest, EachControllingValueSetsItsDependentControls) {
  // Many rows set a value and then take it back. Starting with the second value could prove
  // nothing, because a control already in that state signals no change and its rule might not run.
  // The last value decides what is expected.
  const std::vector<RuleCase> cases = {
      {PROC_TYPE_OCR, {"chkAreaRects=1"}, AreaRectStates("on", "enabled")},
      {PROC_TYPE_OCR, {"chkAreaRects=1", "chkAreaRects=0"}, AreaRectStates("off", "disabled")},
      {PROC_TYPE_MACRO, {"chkMacroPageMode=1"}, {{"chkMacroPageSave", "enabled"}}},
      {PROC_TYPE_MACRO, {"chkMacroPageMode=1", "chkMacroPageMode=0"}, {{"chkMacroPageSave", "disabled"}}},
      {PROC_TYPE_OCR, {"chkOcrTextGetOnly=1"}, {{"fraOcrOption", "hidden"}}},
      {PROC_TYPE_OCR, {"chkOcrTextGetOnly=1", "chkOcrTextGetOnly=0"}, {{"fraOcrOption", "shown"}}},
      {PROC_TYPE_OCR, {"optOcrStringSearchMode=1"}, OcrSearchStates(false)},
      {PROC_TYPE_OCR, {"optOcrStringSearchMode=1", "optOcrStringSearchMode=0"}, OcrSearchStates(true)},
      {PROC_TYPE_COPY, {"cboCopyFileNameOption=2"}, InsertionPoints("Copy", "shown")},
      {PROC_TYPE_COPY, {"cboCopyFileNameOption=2", "cboCopyFileNameOption=1"}, InsertionPoints("Copy", "hidden")},
      {PROC_TYPE_COPY, {"cboCopyFileNameOption=0"}, InsertionPoints("Copy", "hidden")},
      {PROC_TYPE_MOVE, {"cboMoveFileNameOption=2"}, InsertionPoints("Move", "shown")},
      {PROC_TYPE_MOVE, {"cboMoveFileNameOption=2", "cboMoveFileNameOption=0"}, InsertionPoints("Move", "hidden")},
      {PROC_TYPE_BASIC, {"chkProcBeforeSort=1"}, SortOptions("enabled")},
      {PROC_TYPE_BASIC, {"chkProcBeforeSort=1", "chkProcBeforeSort=0"}, SortOptions("disabled")},
      {PROC_TYPE_BASIC, {"optScheduleSetting=1"}, {{"fraScheduleInterval", "hidden"}, {"fraScheduleTime", "shown"}}},
      {PROC_TYPE_BASIC, {"optScheduleSetting=1", "optScheduleSetting=0"},
       {{"fraScheduleInterval", "shown"}, {"fraScheduleTime", "hidden"}}},
      {PROC_TYPE_BASIC, {"optLogMode=0"}, LogModeStates("on", "disabled")},
      {PROC_TYPE_BASIC, {"optLogMode=0", "optLogMode=1"}, LogModeStates("off", "enabled")},
      {PROC_TYPE_BASIC, {"chkProcUseBSmtp=1"}, {{"cboProcMailSecurity", "disabled"}}},
      {PROC_TYPE_BASIC, {"chkProcUseBSmtp=1", "chkProcUseBSmtp=0"}, {{"cboProcMailSecurity", "enabled"}}},
      {PROC_TYPE_BASIC, {"chkProcServerSettingOnly=1"}, MailDataStates("hidden")},
      {PROC_TYPE_BASIC, {"chkProcServerSettingOnly=1", "chkProcServerSettingOnly=0"}, MailDataStates("shown")},
      {PROC_TYPE_BASIC, {"chkProcMailAuthFlag=1"}, AuthStates("on")},
      {PROC_TYPE_BASIC, {"chkProcMailAuthFlag=1", "chkProcMailAuthFlag=0"}, AuthStates("off")},
      {PROC_TYPE_CREATEDW, {"optCreateDwPaperSize=2"},
       {{"cboCreateDwPaperSize", "enabled"}, {"txtCreateDwPaperSize", "enabled"}, {"chkCreateDwPaperIniFile", "enabled"},
        {"txtCreateDwPaperIniFile", "disabled"}, {"lblCreateDwNotice", "shown"},
        {"lblCreateDwNotice", "text:向きMixのマルチTiffは1ページ目の向きで統一されます。"}}},
      {PROC_TYPE_CREATEDW, {"optCreateDwPaperSize=2", "chkCreateDwPaperIniFile=1"},
       {{"txtCreateDwPaperIniFile", "on"}}},
      {PROC_TYPE_CREATEDW, {"chkCreateDwPaperIniFile=1", "optCreateDwPaperSize=3"},
       {{"cboCreateDwPaperSize", "disabled"}, {"txtCreateDwPaperSize", "disabled"}, {"chkCreateDwPaperIniFile", "enabled"},
        {"txtCreateDwPaperIniFile", "on"}, {"lblCreateDwNotice", "shown"},
        {"lblCreateDwNotice", "text:サイズMixのマルチTiffは1ページ目のサイズで統一されます。"}}},
      // The paper-size rule leaves the colour to the file's own check box.
      {PROC_TYPE_CREATEDW, {"optCreateDwPaperSize=2", "chkCreateDwPaperIniFile=1", "optCreateDwPaperSize=1"},
       {{"cboCreateDwPaperSize", "disabled"}, {"chkCreateDwPaperIniFile", "disabled"},
        {"txtCreateDwPaperIniFile", "disabled on the window background"}, {"lblCreateDwNotice", "hidden"}}},
      {PROC_TYPE_CREATEDW, {"optCreateDwPaperSize=3", "optCreateDwPaperSize=0"},
       {{"cboCreateDwPaperSize", "disabled"}, {"chkCreateDwPaperIniFile", "disabled"},
        {"txtCreateDwPaperIniFile", "disabled"}, {"lblCreateDwNotice", "hidden"}}},
      {PROC_TYPE_CREATEDW, {"cboCreateDwPaperSize=0"}, {{"txtCreateDwPaperSize", "shown"}}},
      {PROC_TYPE_CREATEDW, {"cboCreateDwPaperSize=0", "cboCreateDwPaperSize=3"}, {{"txtCreateDwPaperSize", "hidden"}}},
  };
  OpenOn(StepsOfEveryKind());
  for (const RuleCase& row : cases) {
    // Puts the row's page back to its defaults so that nothing set by an earlier row carries over.
    // The page is looked up by type and need not be the one on display.
    Window().PageOf(row.page)->SetDefault();
    std::string context = "page " + std::to_string(row.page);
    for (const std::string& value : row.values) {
      // The order of the values is part of the case. With paper size 2, the file's box ticked and
      // then paper size 1, the file name is disabled but keeps the window background, since the
      // paper-size rule leaves its colour alone.
      Set(value);
      context += " " + value;
    }
    Expect(row.states, context);
  }
}

// Here the controlling values come from stored entries and not from direct changes. The second OCR
// and macro steps store no such values, so they reveal whether anything of the step shown before
// stays behind.
TEST_F(ControlRuleTest, StoredValuesSetTheDependentControlsWhenTheirPageIsShown) {
  SettingsTrees trees = StepsOfEveryKind();
  trees.Step("設定1", "OCR2", "3").Step("設定1", "マクロ2", "8");
  trees.Check("\\設定1\\OCR\\", "chkAreaRects", "1").Check("\\設定1\\マクロ\\", "chkMacroPageMode", "1");
  for (const char* macro : {"\\設定1\\マクロ\\", "\\設定1\\マクロ2\\"}) trees.Text(macro, "txtMacroSource", "{%PAGE_COUNT}");
  // An option array is stored with a value for every member, so the default member has to be False
  // beside the True one.
  trees.Option("\\設定1\\OCR\\", "optOcrStringSearchMode", "0", "False")
      .Option("\\設定1\\OCR\\", "optOcrStringSearchMode", "1", "True")
      .Check("\\設定1\\OCR\\", "chkOcrTextGetOnly", "1");
  // The array has four members. The loop stores the first three as False and the following line
  // stores member 3 as True, leaving exactly one on.
  for (const char* member : {"0", "1", "2"}) trees.Option("\\設定1\\変換\\", "optCreateDwPaperSize", member, "False");
  trees.Option("\\設定1\\変換\\", "optCreateDwPaperSize", "3", "True").Check("\\設定1\\変換\\", "chkCreateDwPaperIniFile", "1");
  OpenOn(trees);
  // Each node of a kind after one with other values: the page follows the shown node alone.
  Click("\\設定1\\OCR\\");
  Expect(AreaRectStates("on", "enabled"), "stored partial OCR");
  Expect(OcrSearchStates(false), "stored search by expression");
  Expect({{"fraOcrOption", "hidden"}}, "stored text extraction alone");
  // This step stores none of the three OCR values, so all their dependent controls must return to
  // the state that goes with the defaults.
  Click("\\設定1\\OCR2\\");
  Expect(AreaRectStates("off", "disabled"), "default partial OCR");
  Expect(OcrSearchStates(true), "default search by tags");
  Expect({{"fraOcrOption", "shown"}}, "default recognition");
  Click("\\設定1\\マクロ\\");
  Expect({{"chkMacroPageSave", "enabled"}}, "stored page mode");
  Click("\\設定1\\マクロ2\\");
  Expect({{"chkMacroPageSave", "disabled"}}, "default page mode");
  Click("\\設定1\\変換\\");
  Expect({{"cboCreateDwPaperSize", "disabled"}, {"chkCreateDwPaperIniFile", "enabled"}, {"txtCreateDwPaperIniFile", "on"},
          {"lblCreateDwNotice", "shown"}, {"lblCreateDwNotice", "text:サイズMixのマルチTiffは1ページ目のサイズで統一されます。"}},
         "stored nearest standard size");
}

// A picked entry is split at its commas and used only if that gives exactly four parts. The parts
// are not trimmed or checked for digits: " 1, 2,3 ,4" keeps its blanks, and ",,," counts as four
// empty values that clear the boxes.
TEST_F(ControlRuleTest, APickedRectangleFillsTheFourBoxesOnlyWhenItHasFourValues) {
  struct Pick {
    const char* entry;
    Texts boxes;  // X, Y, width, height after the pick
  };
  // No entry contains these values, so finding them after a pick means that the boxes were left
  // untouched.
  const Texts before = {"7", "8", "9", "10"};
  const std::vector<Pick> picks = {
      {"10,20,100,50", {"10", "20", "100", "50"}},
      {" 1, 2,3 ,4", {" 1", " 2", "3 ", "4"}},
      {"1,2,3", before},
      {"1,2,3,4,5", before},
      {"", before},
      {",,,", {"", "", "", ""}},
  };
  OpenOn(StepsOfEveryKind());
  Click("\\設定1\\OCR\\");
  Control<QCheckBox>("chkAreaRects").setChecked(true);
  auto& list = Control<QListWidget>("lstAreaRects");
  const char* boxes[] = {"txtAreaRectX", "txtAreaRectY", "txtAreaRectWidth", "txtAreaRectHeight"};
  for (const Pick& pick : picks) {
    // The entry under test is at row 1, below a valid one. Picking the wrong row would put 0,0,1,1
    // into the boxes.
    list.clear();
    list.addItem("0,0,1,1");
    list.addItem(QString::fromUtf8(pick.entry));
    // The boxes are refilled for each entry because a pick that worked has just overwritten them.
    for (int i = 0; i < 4; ++i) Control<QLineEdit>(boxes[i]).setText(QString::fromStdString(before[i]));
    list.setCurrentRow(1);
    Texts shown;
    for (const char* box : boxes) shown.push_back(Control<QLineEdit>(box).text().toStdString());
    EXPECT_EQ(shown, pick.boxes) << pick.entry;
  }
  // No selection picks nothing; a click on the entry already selected picks it again.
  list.clearSelection();
  Control<QLineEdit>("txtAreaRectX").setText("5");
  EXPECT_EQ(Control<QLineEdit>("txtAreaRectX").text(), QString("5"));
  // The entry at row 0 is "0,0,1,1", so its third value puts 1 into the width box.
  list.setCurrentRow(0);
  EXPECT_EQ(Control<QLineEdit>("txtAreaRectWidth").text(), QString("1"));
  // Typing over the width makes the next pick visible. The entry is already selected, so the click
  // causes no change of selection and has to be handled as a click.
  Control<QLineEdit>("txtAreaRectWidth").setText("77");
  // The window has to be shown to lay out the list, because the click position comes from the
  // item's rectangle. Item views receive their mouse events on the viewport, hence the target.
  Window().show();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
  EXPECT_EQ(Control<QLineEdit>("txtAreaRectWidth").text(), QString("1"));
}

// The setting page's tabs, as "key:caption" in their order.
class SettingTabTest : public ControlRuleTest {
 protected:
  // Each tab carries its key as data beside the visible caption. Reading both shows that they
  // still belong together after tabs have been inserted and removed.
  Texts Tabs() {
    auto& tabs = Control<QTabWidget>("TabBase");
    Texts shown;
    for (int i = 0; i < tabs.count(); ++i) {
      shown.push_back(tabs.tabBar()->tabData(i).toString().toStdString() + ":" + tabs.tabText(i).toStdString());
    }
    return shown;
  }
  // "+Log" ticks the switch of the Log tab, "-Log" unticks it, "=Log" runs its rule again.
  void Switch(const std::string& step) {
    // The first character is the action and the rest the tab's key, so "+Log" leads to
    // chkProcLogSw.
    const std::string name = "chkProc" + step.substr(1) + "Sw";
    // Ticking a box that is already ticked signals nothing, so running a rule again without a
    // change needs this direct call.
    if (step[0] == '=') return Window().RunClickHandling(name);
    Control<QCheckBox>(name.c_str()).setChecked(step[0] == '+');
  }
};

const std::string kBasic = "Basic:基本設定";
const std::string kSchedule = "Schedule:監視設定";
const std::string kLog = "Log:ログ設定";
const std::string kMail = "Mail:メール設定";

// A tab has to be inserted at its own place among those present, not appended. After "+Mail",
// "+Log" must go between Basic and Mail, and "+Schedule" later has to come before both.
TEST_F(SettingTabTest, TheTabsStandInTheirOrderWhateverOrderTheSwitchesChangeIn) {
  struct Case {
    Texts steps;
    Texts tabs;
  };
  const Texts all = {kBasic, kSchedule, kLog, kMail};
  const std::vector<Case> cases = {
      {{"+Log"}, {kBasic, kLog}},
      {{"+Mail", "+Log"}, {kBasic, kLog, kMail}},
      {{"+Schedule", "+Log"}, {kBasic, kSchedule, kLog}},
      {{"+Mail", "+Schedule"}, {kBasic, kSchedule, kMail}},
      {{"+Schedule", "+Mail", "+Log"}, all},
      {{"+Mail", "+Log", "+Schedule", "-Log", "+Log"}, all},
      {{"+Log", "+Mail", "+Schedule", "-Schedule", "+Schedule"}, all},
      {{"+Schedule", "+Mail", "-Schedule", "+Log", "+Schedule"}, all},
      {{"+Schedule", "+Log", "+Mail", "-Log", "-Schedule"}, {kBasic, kMail}},
      // A rule run again with its tab there adds none; removing an absent tab does nothing.
      {{"+Log", "=Log", "=Log"}, {kBasic, kLog}},
      {{"+Mail", "+Log", "-Mail", "=Mail"}, {kBasic, kLog}},
      {{"=Schedule", "=Log", "=Mail"}, {kBasic}},
  };
  OpenOn(StepsOfEveryKind());
  for (const Case& row : cases) {
    // The window is shared by all rows, so the three optional tabs are removed first. The check
    // that only Basic is left keeps one row from disturbing the next.
    for (const char* off : {"-Schedule", "-Log", "-Mail"}) Switch(off);
    ASSERT_EQ(Tabs(), Texts{kBasic});
    std::string context;
    for (const std::string& step : row.steps) {
      Switch(step);
      context += step + " ";
    }
    EXPECT_EQ(Tabs(), row.tabs) << context;
  }
  // Every order of ticking, and each switch unticked and ticked again after it.
  Texts order = {"Log", "Mail", "Schedule"};
  do {
    for (const char* off : {"-Schedule", "-Log", "-Mail"}) Switch(off);
    for (const std::string& name : order) Switch("+" + name);
    EXPECT_EQ(Tabs(), all) << order[0] << " " << order[1] << " " << order[2];
    for (const std::string& name : order) {
      // Removing and restoring one tab while the others stay tests the insertion in the middle:
      // without Log the tabs are Basic, Schedule and Mail, and Log has to return at index 2.
      Switch("-" + name);
      Switch("+" + name);
      EXPECT_EQ(Tabs(), all) << "again " << name;
    }
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_TRUE(Boxes().empty());
}

// Changing the setting must both add and remove tabs: the first has Log and Mail, the second
// Schedule alone. What one setting showed must not remain for the other.
TEST_F(SettingTabTest, EachSettingShowsTheTabsOfItsOwnSwitchesAndTheFrameOfTheTabChosen) {
  SettingsTrees trees;
  trees.Set("設定1", "ログとメール").Set("設定2", "監視だけ");
  trees.Check("\\設定1\\", "chkProcLogSw", "1").Check("\\設定1\\", "chkProcMailSw", "1");
  // Each with what its tabs' checks ask for, so that it can be left.
  trees.Text("\\設定1\\", "txtLogFileName", "/var/log/v/Log.txt").Text("\\設定1\\", "txtErrorLogFileName", "/var/log/v/Err.txt");
  trees.Text("\\設定1\\", "txtProcMailSmtpServer", "smtp.example.jp")
      .Text("\\設定1\\", "txtProcMailTo", "to@example.jp")
      .Text("\\設定1\\", "txtProcMailFrom", "from@example.jp");
  trees.Check("\\設定2\\", "chkProcScheduleSw", "1");
  // The Schedule tab's check wants a folder to watch; without this entry the second setting could
  // not be left.
  trees.detail->Thread("\\設定2\\")->CreateThread("lstScheduleFolder")->CreateThread("List")->AddData("/srv/in", "0");
  OpenOn(trees);
  Window().show();
  // The first setting is shown when the window opens, so its tabs are already there without a
  // click.
  EXPECT_EQ(Tabs(), Texts({kBasic, kLog, kMail}));
  Click("\\設定2\\");
  EXPECT_EQ(Tabs(), Texts({kBasic, kSchedule}));
  Click("\\設定1\\");
  EXPECT_EQ(Tabs(), Texts({kBasic, kLog, kMail}));
  // A tick by the user adds its tab at once; the tab chosen shows its frame.
  auto& schedule = Control<QCheckBox>("chkProcScheduleSw");
  Control<QTabWidget>("TabBase").setCurrentIndex(0);
  // The click is aimed at the left edge, where the check mark is. The middle of a wide check box
  // may be empty space that does not react.
  QTest::mouseClick(&schedule, Qt::LeftButton, {}, QPoint(8, schedule.height() / 2));
  EXPECT_EQ(Tabs(), Texts({kBasic, kSchedule, kLog, kMail}));
  auto& tabs = Control<QTabWidget>("TabBase");
  for (int i = 0; i < 4; ++i) {
    tabs.setCurrentIndex(i);
    // The tab index equals the frame's number only because all four tabs are present. With Basic
    // and Log alone, index 1 would be the Log frame.
    EXPECT_EQ(tabs.currentWidget(), &Control<QWidget>(("fraBase_" + std::to_string(i)).c_str()));
  }
  EXPECT_TRUE(Boxes().empty());
}

// The Schedule tab shown, over a setting without values.
class ScheduleTabTest : public SettingTabTest {
 protected:
  // The order matters: the switch has to be ticked before its tab exists, and the tab is at index
  // 1 because it comes right after Basic. The window is made active since a test asks later which
  // widget has the focus.
  void OpenSchedule() {
    OpenOn(StepsOfEveryKind());
    Window().show();
    QApplication::setActiveWindow(&Window());
    Control<QCheckBox>("chkProcScheduleSw").setChecked(true);
    Control<QTabWidget>("TabBase").setCurrentIndex(1);
    QApplication::processEvents();
  }
  Texts Folders() {
    auto& list = Control<QListWidget>("lstScheduleFolder");
    Texts folders;
    for (int i = 0; i < list.count(); ++i) folders.push_back(list.item(i)->text().toStdString());
    return folders;
  }
  // A real mouse click instead of a direct call, so that the button also has to be visible and
  // enabled. Events still waiting are handled before the caller looks at the result.
  void ClickButton(const char* name) {
    auto& button = Control<QPushButton>(name);
    QTest::mouseClick(&button, Qt::LeftButton);
    QApplication::processEvents();
  }
};

// Only text consisting of nothing or blanks is refused as missing. Otherwise the text is taken
// exactly as typed: "/srv/in" is no duplicate of "/srv/In" or of "/srv/in " with its trailing
// blank, and surrounding blanks go into the list too.
TEST_F(ScheduleTabTest, AddingAFolderRefusesBlanksAndTheSameTextButKeepsWhatWasTyped) {
  struct Case {
    Texts listed;
    const char* typed;
    Texts after;
    const char* boxAfter;
    const char* message;  // none when the folder is added
  };
  const char* noFolder = "フォルダを指定してください。";
  const char* duplicate = "重複するフォルダは設定できません。";
  const std::vector<Case> cases = {
      {{"/srv/in"}, "", {"/srv/in"}, "", noFolder},
      {{"/srv/in"}, "   ", {"/srv/in"}, "   ", noFolder},
      {{"/srv/in", "/srv/受信"}, "/srv/受信", {"/srv/in", "/srv/受信"}, "/srv/受信", duplicate},
      {{"/srv/In"}, "/srv/in", {"/srv/In", "/srv/in"}, "", nullptr},
      {{"/srv/in"}, "/srv/in ", {"/srv/in", "/srv/in "}, "", nullptr},
      {{}, " /srv/受信 ", {" /srv/受信 "}, "", nullptr},
  };
  OpenSchedule();
  auto& list = Control<QListWidget>("lstScheduleFolder");
  auto& box = Control<QLineEdit>("txtScheduleFolder");
  for (const Case& row : cases) {
    list.clear();
    for (const std::string& folder : row.listed) list.addItem(QString::fromStdString(folder));
    box.setText(QString::fromUtf8(row.typed));
    // The recorded boxes add up over all rows, so each row compares with the number it started
    // from.
    const std::size_t shown = ui_.Boxes().size();
    ClickButton("cmdScheduleAdd");
    EXPECT_EQ(Folders(), row.after) << row.typed;
    // The box is emptied only when the folder was added. After a refusal the text stays, so the
    // user can correct it.
    EXPECT_EQ(box.text().toStdString(), row.boxAfter) << row.typed;
    if (row.message == nullptr) {
      EXPECT_EQ(ui_.Boxes().size(), shown) << row.typed;
      continue;
    }
    ASSERT_EQ(ui_.Boxes().size(), shown + 1) << row.typed;
    const auto& message = ui_.Boxes().back();
    EXPECT_EQ(message.message, row.message);
    EXPECT_EQ(message.caption, "エラーメッセージ");
    EXPECT_EQ(message.style, common::msgbox::kOkOnly | common::msgbox::kCritical);
    // After the message the focus is in the folder box, ready for the correction. This can only be
    // observed while the window is active.
    EXPECT_EQ(QApplication::focusWidget(), &box) << row.typed;
  }
}

// Selecting an entry copies it into the box, and 削除 goes by the selection in the list, not by the
// text in the box.
TEST_F(ScheduleTabTest, APickedFolderFillsTheBoxAndDeleteTakesItAtOnce) {
  OpenSchedule();
  auto& list = Control<QListWidget>("lstScheduleFolder");
  auto& box = Control<QLineEdit>("txtScheduleFolder");
  // Adding items selects none of them, which is the state the first 削除 is tried in.
  list.addItems({"/srv/a", "/srv/b", "/srv/c"});
  // Without a selection 削除 does nothing.
  ClickButton("cmdScheduleDelete");
  EXPECT_EQ(Folders(), Texts({"/srv/a", "/srv/b", "/srv/c"}));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
  EXPECT_EQ(box.text(), QString("/srv/b"));
  // Replaces the picked text so that the next click, which leaves the selection as it is, has a
  // visible effect.
  box.setText("/srv/typed");
  // A second click on the entry picks it again; code that selects an entry picks it too.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
  EXPECT_EQ(box.text(), QString("/srv/b"));
  list.setCurrentRow(2);
  EXPECT_EQ(box.text(), QString("/srv/c"));
  list.setCurrentRow(0);
  ClickButton("cmdScheduleDelete");
  // Once the row is gone, no neighbour may take over the selection; otherwise repeated clicks
  // would remove one folder after another.
  EXPECT_EQ(Folders(), Texts({"/srv/b", "/srv/c"}));
  // The box keeps what it held, and no entry is left selected: a second 削除 takes nothing.
  EXPECT_EQ(box.text(), QString("/srv/a"));
  EXPECT_TRUE(list.selectedItems().isEmpty());
  ClickButton("cmdScheduleDelete");
  EXPECT_EQ(Folders(), Texts({"/srv/b", "/srv/c"}));
  EXPECT_TRUE(Boxes().empty());
}

// Two things are needed for the warning: the mouse button went down on this box, and the box is
// ticked when the button is released. Which button it was and where it was released do not matter,
// and the keyboard never causes it.
TEST_F(ScheduleTabTest, AMouseButtonReleasedAfterAPressOnTheTickedExtensionBoxWarns) {
  const std::string warning =
      "XDW以外の拡張子を処理の対象とした場合は、処理対象の拡張子によって、OCR読み取り、\r\n"
      "QRコード読み取り、DocuWorksAPIマクロなどの処理は実行されません。";
  // Every gesture starts from the tick given in before; after is the tick it should leave, which
  // for several gestures is unchanged although the warning appears.
  struct Gesture {
    const char* name;
    bool before;
    std::function<void(QCheckBox&, QWidget&)> act;
    bool after;
    bool warned;
  };
  // A point near the left edge, halfway down, so that the click lands on the check mark.
  const auto inside = [](QCheckBox& box) { return QPoint(8, box.height() / 2); };
  const std::vector<Gesture> gestures = {
      {"left click ticking it", false,
       [&](QCheckBox& box, QWidget&) { QTest::mouseClick(&box, Qt::LeftButton, {}, inside(box)); }, true, true},
      {"left click unticking it", true,
       [&](QCheckBox& box, QWidget&) { QTest::mouseClick(&box, Qt::LeftButton, {}, inside(box)); }, false, false},
      {"space bar ticking it", false, [](QCheckBox& box, QWidget&) { QTest::keyClick(&box, Qt::Key_Space); }, true,
       false},
      {"right click on it ticked", true,
       [&](QCheckBox& box, QWidget&) { QTest::mouseClick(&box, Qt::RightButton, {}, inside(box)); }, true, true},
      {"right click on it unticked", false,
       [&](QCheckBox& box, QWidget&) { QTest::mouseClick(&box, Qt::RightButton, {}, inside(box)); }, false, false},
      {"left press on it ticked, released outside", true,
       [&](QCheckBox& box, QWidget&) {
         QTest::mousePress(&box, Qt::LeftButton, {}, inside(box));
         // The release is left of and below the box, so the tick does not change. The press was on
         // the ticked box, which is enough for the warning.
         QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(-40, box.height() + 40));
       },
       true, true},
      {"left press elsewhere, released on it ticked", true,
       [&](QCheckBox& box, QWidget& other) {
         // The press goes to the other check box, so this box sees a release without a press of
         // its own. Being ticked is then not enough to warn.
         QTest::mousePress(&other, Qt::LeftButton, {}, QPoint(4, 4));
         QTest::mouseRelease(&box, Qt::LeftButton, {}, inside(box));
       },
       true, false},
  };
  OpenSchedule();
  auto& box = Control<QCheckBox>("chkScheduleTargetExt");
  auto& other = Control<QCheckBox>("chkScheduleSubFolder");
  for (const Gesture& gesture : gestures) {
    box.setChecked(gesture.before);
    other.setChecked(false);
    // Counted after the boxes were put into their starting state, so only messages caused by the
    // gesture itself are compared.
    const std::size_t shown = ui_.Boxes().size();
    gesture.act(box, other);
    QApplication::processEvents();
    EXPECT_EQ(box.isChecked(), gesture.after) << gesture.name;
    if (!gesture.warned) {
      EXPECT_EQ(ui_.Boxes().size(), shown) << gesture.name;
      continue;
    }
    ASSERT_EQ(ui_.Boxes().size(), shown + 1) << gesture.name;
    EXPECT_EQ(ui_.Boxes().back().message, warning);
    EXPECT_EQ(ui_.Boxes().back().caption, "Veskolm");
    EXPECT_EQ(ui_.Boxes().back().style, common::msgbox::kOkOnly | common::msgbox::kExclamation);
  }
}

// The button's number decides which box is filled and whether a folder or a file is asked for. The
// answer is queued before the click because the question is asked and answered while the click is
// being handled.
TEST_F(ControlRuleTest, EachBrowseButtonFillsItsBoxWithTheFolderOrFileChosen) {
  struct Browse {
    int button;
    const char* box;
    bool folder;
  };
  const std::vector<Browse> buttons = {
      {0, "txtScheduleFolder", true}, {1, "txtLogFileName", false}, {2, "txtErrorLogFileName", false},
      {3, "txtCopyFolder", true},     {4, "txtMoveFolder", true},   {5, "txtCreateDwOutputFolder", true},
  };
  OpenOn(StepsOfEveryKind());
  for (const Browse& row : buttons) {
    auto& box = Control<QLineEdit>(row.box);
    auto& button = Control<QPushButton>(("cmdReferenceButton_" + std::to_string(row.button)).c_str());
    box.setText("/srv/前の値");
    // The number makes each answer unique, so a button that filled another row's box could not
    // pass unnoticed.
    const std::string chosen = "/srv/選択/" + std::to_string(row.button);
    const std::size_t folders = ui_.Folders().size();
    const std::size_t files = ui_.Files().size();
    row.folder ? ui_.QueueFolder(chosen) : ui_.QueueFile(chosen);
    button.click();
    EXPECT_EQ(box.text().toStdString(), chosen) << row.button;
    // Checks both counts, so a button that asked for the wrong kind, or asked twice, fails even if
    // its box ends up right.
    ASSERT_EQ(ui_.Folders().size(), folders + (row.folder ? 1 : 0)) << row.button;
    ASSERT_EQ(ui_.Files().size(), files + (row.folder ? 0 : 1)) << row.button;
    if (row.folder) {
      EXPECT_EQ(ui_.Folders().back().title, "フォルダを選択してください");
      // The folder question does not start from the text that was in the box.
      EXPECT_NE(ui_.Folders().back().root, "/srv/前の値");
    } else {
      // Log files are asked for with a save dialog, which also accepts the name of a file that
      // does not exist yet.
      EXPECT_TRUE(ui_.Files().back().save) << row.button;
    }
    // Cancelling leaves the box as it was.
    row.folder ? ui_.QueueFolder(std::nullopt) : ui_.QueueFile(std::nullopt);
    // The queued answer is now empty, standing for a cancelled dialog; the box must keep the path
    // chosen just before.
    button.click();
    EXPECT_EQ(box.text().toStdString(), chosen) << row.button;
  }
  // No other element asks anything.
  const std::size_t asked = ui_.Folders().size() + ui_.Files().size();
  // The buttons are numbered 0 to 5, so 6 and -1 lie just outside on either side. Both must be
  // ignored without a question or a message.
  Window().RunClickHandling("cmdReferenceButton", 6);
  Window().RunClickHandling("cmdReferenceButton", -1);
  EXPECT_EQ(ui_.Folders().size() + ui_.Files().size(), asked);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
