// The control rules of the pages.
#include "gui/editor/ControlRules.h"

#include <QComboBox>
#include <string>

#include "gui/editor/ControlRuleSupport.h"
#include "gui/editor/FillSplitProcList.h"
#include "gui/editor/frmArrangeSet.h"

namespace veskolm::gui::editor {
namespace {

using rules::Find;
using rules::Switch;
using rules::Ticked;

// Each row pairs a check box with the text box it switches. The SplitAfterPage and SplitCondition
// rows are also run by name from the split rule below, so they must stay registered.
constexpr const char* kCheckedText[][2] = {
    {"chkScheduleCondition", "txtScheduleCondition"},     {"chkScheduleSizeCheck", "txtScheduleSizeCheckCount"},
    {"chkScheduleOpenCheck", "txtScheduleRetryMinute"},   {"chkScheduleTargetExt", "txtScheduleTargetExt"},
    {"chkQrCondition", "txtQrCondition"},                 {"chkOcrCondition", "txtOcrCondition"},
    {"chkCopyCondition", "txtCopyCondition"},             {"chkCopyRetrySec", "txtCopyRetrySec"},
    {"chkCopyFileRename", "txtCopyFileRename"},           {"chkCopySplitCondition", "txtCopySplitCondition"},
    {"chkCopySplitAfterPageCheck", "txtCopySplitAfterPage"}, {"chkMoveCondition", "txtMoveCondition"},
    {"chkMoveRetrySec", "txtMoveRetrySec"},               {"chkMoveFileRename", "txtMoveFileRename"},
    {"chkMoveSplitCondition", "txtMoveSplitCondition"},   {"chkMoveSplitAfterPageCheck", "txtMoveSplitAfterPage"},
    {"chkCommandCondition", "txtCommandCondition"},       {"chkScriptCondition", "txtScriptCondition"},
    {"chkMacroCondition", "txtMacroCondition"},           {"chkAnnoCondition", "txtAnnoCondition"},
    {"chkCreateDwCondition", "txtCreateDwCondition"},     {"chkCreateDwFileRename", "txtCreateDwFileRename"},
    {"chkCreateDwPaperIniFile", "txtCreateDwPaperIniFile"},
};

}  // namespace

// The page controls must exist by now: signals are connected to those found here, and a missing
// one is passed over silently. Call it once per window, as a second call would connect every
// signal again and run the rules twice.
void RegisterControlRules(frmArrangeSet& vWindow) {
  frmArrangeSet* window = &vWindow;
  for (const auto& row : kCheckedText) {
    const std::string text = row[1];
    rules::CheckRule(vWindow, row[0], [window, text](bool vOn) { Switch(*window, text, vOn); });
  }
  rules::CheckRule(vWindow, "chkQrClip", [window](bool vOn) {
    for (const char* box : {"txtQrXStart", "txtQrXEnd", "txtQrYStart", "txtQrYEnd"}) Switch(*window, box, vOn);
  });
  for (const std::string page : {"Qr", "Ocr"}) {
    // Only member 0 takes a page number: with optQrPage_0 chosen txtQrPageNo is usable, with any
    // other member, or none (-1), it is switched off.
    rules::OptionRule(vWindow, "opt" + page + "Page",
                      [window, page](int vIndex) { Switch(*window, "txt" + page + "PageNo", vIndex == 0); });
  }
  // Splitting at the pages where reading steps found something (copy and move alike).
  for (const std::string twin : {"Copy", "Move"}) {
    const std::string split = "chk" + twin + "SplitXdw";
    vWindow.SetClickHandling(split, [window, twin, split](int) {
      auto* steps = Find<QComboBox>(*window, "cbo" + twin + "SplitProcName");
      if (steps != nullptr) {
        // The selection is kept by its text, because refilling can move an entry: a step
        // remembered from index 3 may come back at index 2. A step no longer listed gives -1 and
        // falls back to the first entry.
        const QString remembered = steps->currentText();
        FillSplitProcList(*window, *steps);
        const int found = steps->findText(remembered, Qt::MatchExactly);
        steps->setCurrentIndex(found >= 0 ? found : 0);
      }
      // Read after the refill, which happens whether the box is ticked or not.
      const bool on = Ticked(*window, split);
      if (steps != nullptr) steps->setEnabled(on);
      const std::string afterPage = "chk" + twin + "SplitAfterPageCheck";
      const std::string condition = "chk" + twin + "SplitCondition";
      rules::Enable(*window, afterPage, on);
      rules::Enable(*window, condition, on);
      // With splitting on, each check box's own rule decides about its text box: if
      // chkCopySplitAfterPageCheck is unticked, txtCopySplitAfterPage stays off.
      if (on) {
        window->RunClickHandling(afterPage);
        window->RunClickHandling(condition);
      } else {
        // Here those rules would be wrong: the check boxes keep their ticks while disabled, and a
        // ticked one would switch its text box back on.
        Switch(*window, "txt" + twin + "SplitAfterPage", false);
        Switch(*window, "txt" + twin + "SplitCondition", false);
      }
    });
    // SetClickHandling only stores the rule under its name; this makes a change of the tick run
    // it.
    rules::FollowCheck(vWindow, split);
  }
  rules::RegisterStepPageRules(vWindow);
  rules::RegisterSettingPageRules(vWindow);
  rules::RegisterMonitoredFolderRules(vWindow);
  rules::RegisterBrowseButtons(vWindow);
}

}  // namespace veskolm::gui::editor
