// The rules by which the pages' controls follow another control: each controlling value, set by
// code or by the user, and the state of every control that depends on it; a stored value shown
// with its page; the partial-OCR rectangle picked from its list.
#include <QTest>

#include "StepPageTestSupport.h"

namespace veskolm::gui::editor::testing {
namespace {

// A control's state in the words of the rules: "on"/"off" for switched (usable on the window
// background, or unusable in the menu colour), "enabled"/"disabled" for usable alone,
// "shown"/"hidden" for visibility.
std::string StateLike(const QWidget& control, const std::string& wanted) {
  if (wanted == "on" || wanted == "off") {
    const QColor base = control.palette().color(QPalette::Base);
    if (control.isEnabled() && base == QPalette().color(QPalette::Base)) return "on";
    if (!control.isEnabled() && base == QPalette().color(QPalette::Window)) return "off";
    return control.isEnabled() ? "enabled in the menu colour" : "disabled on the window background";
  }
  if (wanted == "enabled" || wanted == "disabled") return control.isEnabled() ? "enabled" : "disabled";
  return control.isHidden() ? "hidden" : "shown";
}

class ControlRuleTest : public StepPageTest {
 protected:
  // Sets a controlling value as code would: "chkX=1" ticks a box, "optX=2" chooses a member,
  // "cboX=2" selects an entry.
  void Set(const std::string& action) {
    const auto equals = action.find('=');
    const std::string name = action.substr(0, equals);
    const int value = std::stoi(action.substr(equals + 1));
    if (name.rfind("chk", 0) == 0) {
      Control<QCheckBox>(name.c_str()).setChecked(value != 0);
    } else if (name.rfind("opt", 0) == 0) {
      Control<QRadioButton>((name + "_" + std::to_string(value)).c_str()).setChecked(true);
    } else {
      Control<QComboBox>(name.c_str()).setCurrentIndex(value);
    }
  }
  // Each "control=state" of the list, as the rules put it.
  void Expect(const std::vector<std::pair<std::string, std::string>>& states, const std::string& context) {
    for (const auto& [control, state] : states) {
      EXPECT_EQ(StateLike(Control<QWidget>(control.c_str()), state), state) << context << ": " << control;
    }
  }
};

struct RuleCase {
  int page;                         // the node type whose page the values are set on
  std::vector<std::string> values;  // controlling values, set in order on the page's defaults
  std::vector<std::pair<std::string, std::string>> states;
};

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

std::vector<std::pair<std::string, std::string>> AreaRectStates(const std::string& boxes, const std::string& buttons) {
  return {{"lstAreaRects", boxes},    {"txtAreaRectX", boxes},        {"txtAreaRectY", boxes},
          {"txtAreaRectWidth", boxes}, {"txtAreaRectHeight", boxes},  {"cmdAreaRectsDel", buttons},
          {"cmdAreaRectsAdd", buttons}, {"cmdAreaRectImport", buttons}};
}

// Every page's controls live in the window, shown or not: each row starts from its page's
// defaults and sets its values as code would.
TEST_F(ControlRuleTest, EachControllingValueSetsItsDependentControls) {
  const std::vector<RuleCase> cases = {
      {PROC_TYPE_OCR, {"chkAreaRects=1"}, AreaRectStates("on", "enabled")},
      {PROC_TYPE_OCR, {"chkAreaRects=1", "chkAreaRects=0"}, AreaRectStates("off", "disabled")},
      {PROC_TYPE_MACRO, {"chkMacroPageMode=1"}, {{"chkMacroPageSave", "enabled"}}},
      {PROC_TYPE_MACRO, {"chkMacroPageMode=1", "chkMacroPageMode=0"}, {{"chkMacroPageSave", "disabled"}}},
  };
  OpenOn(StepsOfEveryKind());
  for (const RuleCase& row : cases) {
    Window().PageOf(row.page)->SetDefault();
    std::string context = "page " + std::to_string(row.page);
    for (const std::string& value : row.values) {
      Set(value);
      context += " " + value;
    }
    Expect(row.states, context);
  }
}

TEST_F(ControlRuleTest, StoredValuesSetTheDependentControlsWhenTheirPageIsShown) {
  SettingsTrees trees = StepsOfEveryKind();
  trees.Step("設定1", "OCR2", "3").Step("設定1", "マクロ2", "8");
  trees.Check("\\設定1\\OCR\\", "chkAreaRects", "1").Check("\\設定1\\マクロ\\", "chkMacroPageMode", "1");
  for (const char* macro : {"\\設定1\\マクロ\\", "\\設定1\\マクロ2\\"}) trees.Text(macro, "txtMacroSource", "{%PAGE_COUNT}");
  OpenOn(trees);
  // Each node of a kind after one with other values: the page follows the shown node alone.
  Click("\\設定1\\OCR\\");
  Expect(AreaRectStates("on", "enabled"), "stored partial OCR");
  Click("\\設定1\\OCR2\\");
  Expect(AreaRectStates("off", "disabled"), "default partial OCR");
  Click("\\設定1\\マクロ\\");
  Expect({{"chkMacroPageSave", "enabled"}}, "stored page mode");
  Click("\\設定1\\マクロ2\\");
  Expect({{"chkMacroPageSave", "disabled"}}, "default page mode");
}

TEST_F(ControlRuleTest, APickedRectangleFillsTheFourBoxesOnlyWhenItHasFourValues) {
  struct Pick {
    const char* entry;
    Texts boxes;  // X, Y, width, height after the pick
  };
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
    list.clear();
    list.addItem("0,0,1,1");
    list.addItem(QString::fromUtf8(pick.entry));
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
  list.setCurrentRow(0);
  EXPECT_EQ(Control<QLineEdit>("txtAreaRectWidth").text(), QString("1"));
  Control<QLineEdit>("txtAreaRectWidth").setText("77");
  Window().show();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
  EXPECT_EQ(Control<QLineEdit>("txtAreaRectWidth").text(), QString("1"));
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
