// A filing run that shows a browser form, as a program with windows runs it: the setting's macro
// step loads a local form, fills a field and shows it; a person clicks the form's button; the
// button's global text keeps the field in the user data and closes the form; the run goes on
// and its copy step files the document into the folder named by what the form held.
#include <QTimer>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "BrowserFormSupport.h"
#include "appmacro/AppMacroThreadState.h"
#include "tests/engine/EngineTestSupport.h"

namespace veskolm::engine::testing {
namespace {

namespace fs = std::filesystem;
using gui::browser::testing::ClickElement;
using gui::browser::testing::FormWindow;
using gui::browser::testing::kFormHtml;
using gui::browser::testing::PumpUntil;

class BrowserFormRunTest : public EngineTest {
 protected:
  BrowserFormRunTest() {
    // A program with windows: its events are processed while the run waits, sleeping is real.
    auto& state = common::ThisThread();
    state.messagePump = [] { QApplication::processEvents(); };
    state.sleeper = nullptr;
    engine_->SetCallProgramName("Veskolm Manual");
  }
};

TEST_F(BrowserFormRunTest, AClickOnTheShownFormFilesTheDocumentByWhatTheFormHeld) {
  const std::string form = dir_.Write("form.html", kFormHtml);
  const std::string input = dir_.Write("in/a.txt", "a");
  const std::string macroStep = SettingsTrees::StepPath("S", "M");
  const std::string copyStep = SettingsTrees::StepPath("S", "C");
  SettingsTrees trees;
  trees.Set("S", "受付").Step("S", "M", "8").Step("S", "C", "4");
  trees.Text(macroStep, "txtMacroSource",
             "{%LOAD_BROWSER_FORM}{%SET_BROWSER_TEXT(受付)}{%SET_BROWSER_POSITION(20,20,640,480)}"
             "{%NAVIGATE_BROWSER(" + form + ")}{%SET_BROWSER_ELEMENT(txtName,value,営業部)}"
             "{%SET_BROWSER_ELEMENT_CLICK_HANDLER(btnOk)}{%SHOW_BROWSER_FORM}")
      .Check(macroStep, "chkMacroPageMode", "0")
      .Check(macroStep, "chkMacroPageSave", "0");
  trees.basic->CreateThread("グローバルデータ")
      ->AddData("{%SET_USER_DATA(Form,Name,{%GET_BROWSER_ELEMENT(txtName,value)})}"
                "{%CLOSE_BROWSER_FORM}",
                "BTNOK_click");
  for (const auto& [control, entry, value] :
       {std::tuple{"chkCopyRetrySec", "Value", "0"}, {"chkCopySplitXdw", "Value", "0"},
        {"chkCopyFileRename", "Value", "0"}, {"txtCopyFileRename", "Text", ""},
        {"cboCopyFileNameOption", "ListIndex", "0"}}) {
    trees.Control(copyStep, control, entry, value);
  }
  trees.Text(copyStep, "txtCopyFolder", dir_.File("out") + "/{%GET_USER_DATA(Form,Name)}");

  // The person: once the form is on the screen, a click on its button now and then until it
  // goes away; after a minute it is closed unclicked, so that a broken form ends the run.
  int clicks = 0;
  QTimer person;
  QObject::connect(&person, &QTimer::timeout, [&] {
    auto* window = FormWindow();
    if (window && window->isVisible() && ClickElement(window->View(), "btnOk")) ++clicks;
  });
  person.start(300);
  QTimer::singleShot(60000, [] {
    if (auto* window = FormWindow()) window->close();
  });

  RunOver(input, trees, {"S"});
  person.stop();

  EXPECT_GE(clicks, 1);
  EXPECT_EQ(recorder_->Texts("Msg1", "ERR"), std::vector<std::string>{});
  EXPECT_EQ(TempDir::Read(dir_.File("out/営業部/a.txt")), "a");
  // The show released its form.
  EXPECT_FALSE(appmacro::ThisAppMacroThread().gcBrowser);
  PumpUntil([] { return false; }, std::chrono::milliseconds(100));
}

}  // namespace
}  // namespace veskolm::engine::testing
