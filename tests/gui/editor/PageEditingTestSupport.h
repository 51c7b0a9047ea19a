// Fixtures of the tests of the pages' list editors, text files and import dialog: the editor over
// a setting with a macro, a script and an OCR step, shown and active so that the focus is where
// a user sees it; the thread's document API is the stand-in, whose documents the tests make
// through the document layer; the home folder is in the test's folder.
#pragma once

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <string>

#include "DialogTestSupport.h"
#include "common/base/ReplaceAll.h"
#include "annoimport/AnnoImportTestSupport.h"
#include "docuworks/DocuWorksThreadState.h"
#include "dwobject/DwApi.h"

namespace veskolm::gui::editor::testing {

inline const std::string kSetting = "\\設定1\\";
inline const std::string kMacroStep = "\\設定1\\マクロ1\\";
inline const std::string kScriptStep = "\\設定1\\スクリプト1\\";
inline const std::string kOcrStep = "\\設定1\\OCR1\\";

class PageEditingTest : public DialogTest {
 protected:
  PageEditingTest() : home_("HOME", dir_.File("home")) {
    fs::create_directories(dir_.File("home"));
    docuworks::ThisDocuWorksThread().gcDwApi = dwobject::CreateDwApi();
  }
  ~PageEditingTest() override {
    window_.reset();
    docuworks::ThisDocuWorksThread().gcDwApi.reset();
  }

  // The editor at the node, active, over a setting with a partial-OCR step, a macro step and a
  // script step (vTrees may add to them).
  frmArrangeSet& OpenAt(const std::string& vNode, SettingsTrees vTrees = {}) {
    vTrees.Set("設定1", "書類の整理");
    vTrees.Step("設定1", "OCR1", "3").Step("設定1", "マクロ1", "8").Step("設定1", "スクリプト1", "7");
    vTrees.Check(kOcrStep, "chkAreaRects", "1");
    Start(vTrees);
    Open();
    Activate(Window());
    // Selected as a key selects it: the node cycle runs once.
    Tree().setCurrentItem(NodeOf(vNode));
    QApplication::processEvents();
    return Window();
  }

  // The setting page's tab 監視設定 (monitoring switched on), with the fixed times (vFixedTimes)
  // or the ranges shown.
  void ShowSchedule(bool vFixedTimes) {
    Control<QCheckBox>("chkProcScheduleSw").setChecked(true);
    auto& tabs = Control<QTabWidget>("TabBase");
    tabs.setCurrentIndex(tabs.indexOf(&Control<QWidget>("fraBase_1")));
    Control<QRadioButton>(vFixedTimes ? "optScheduleSetting_1" : "optScheduleSetting_0").setChecked(true);
    QApplication::processEvents();
  }

  // The entries of a list.
  Texts Entries(const char* vList) {
    auto& list = Control<QListWidget>(vList);
    Texts entries;
    for (int row = 0; row < list.count(); ++row) entries.push_back(list.item(row)->text().toStdString());
    return entries;
  }
  void SetText(const char* vBox, const std::string& vText) {
    Control<QLineEdit>(vBox).setText(QString::fromStdString(vText));
  }
  void Press(const char* vButton) {
    Control<QPushButton>(vButton).click();
    QApplication::processEvents();
  }
  // The box's text as the page stores it (CR LF line ends).
  std::string StoredText(const char* vBox) {
    return common::ReplaceAll(Control<QPlainTextEdit>(vBox).toPlainText().toStdString(), "\n", "\r\n");
  }

  veskolm::testing::ScopedEnv home_;
};

}  // namespace veskolm::gui::editor::testing
