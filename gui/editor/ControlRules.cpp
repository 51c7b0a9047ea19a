// The control rules of the pages.
#include "gui/editor/ControlRules.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPalette>
#include <string>

#include "gui/editor/FillSplitProcList.h"
#include "gui/editor/frmArrangeSet.h"

namespace veskolm::gui::editor {
namespace {

// A box usable ("switched on") shows the window background; an unusable one the colour of menus.
void Switch(QWidget* vBox, bool vOn) {
  if (vBox == nullptr) return;
  vBox->setEnabled(vOn);
  QPalette palette = vBox->palette();
  palette.setColor(QPalette::Base, vOn ? QPalette().color(QPalette::Base) : QPalette().color(QPalette::Window));
  vBox->setPalette(palette);
}

bool Ticked(frmArrangeSet& vWindow, const std::string& vName) {
  auto* box = vWindow.findChild<QAbstractButton*>(QString::fromStdString(vName));
  return box != nullptr && box->isChecked();
}

// Runs the control's handling whenever its value changes.
void Follow(frmArrangeSet& vWindow, const std::string& vName) {
  if (auto* box = vWindow.findChild<QAbstractButton*>(QString::fromStdString(vName))) {
    QObject::connect(box, &QAbstractButton::toggled, &vWindow, [&vWindow, vName](bool) { vWindow.RunClickHandling(vName); });
  }
}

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

void RegisterControlRules(frmArrangeSet& vWindow) {
  frmArrangeSet* window = &vWindow;
  const auto find = [window](const std::string& vName) {
    return window->findChild<QWidget*>(QString::fromStdString(vName));
  };
  for (const auto& row : kCheckedText) {
    const std::string check = row[0];
    const std::string text = row[1];
    vWindow.SetClickHandling(check, [window, find, check, text](int) { Switch(find(text), Ticked(*window, check)); });
    Follow(vWindow, check);
  }
  vWindow.SetClickHandling("chkQrClip", [window, find](int) {
    for (const char* box : {"txtQrXStart", "txtQrXEnd", "txtQrYStart", "txtQrYEnd"}) Switch(find(box), Ticked(*window, "chkQrClip"));
  });
  Follow(vWindow, "chkQrClip");
  for (const std::string page : {"Qr", "Ocr"}) {
    const std::string option = "opt" + page + "Page";
    vWindow.SetClickHandling(option, [window, find, page, option](int vIndex) {
      if (vIndex < 0) vIndex = Ticked(*window, option + "_0") ? 0 : 1;
      Switch(find("txt" + page + "PageNo"), vIndex == 0);
    });
    if (auto* first = vWindow.findChild<QAbstractButton*>(QString::fromStdString(option + "_0"))) {
      QObject::connect(first, &QAbstractButton::toggled, window,
                       [window, option](bool vOn) { window->RunClickHandling(option, vOn ? 0 : 1); });
    }
  }
  // Splitting at the pages where reading steps found something (copy and move alike).
  for (const std::string twin : {"Copy", "Move"}) {
    const std::string split = "chk" + twin + "SplitXdw";
    vWindow.SetClickHandling(split, [window, find, twin, split](int) {
      auto* steps = window->findChild<QComboBox*>(QString::fromStdString("cbo" + twin + "SplitProcName"));
      if (steps != nullptr) {
        const QString remembered = steps->currentText();
        FillSplitProcList(*window, *steps);
        const int found = steps->findText(remembered, Qt::MatchExactly);
        steps->setCurrentIndex(found >= 0 ? found : 0);
      }
      const bool on = Ticked(*window, split);
      if (steps != nullptr) steps->setEnabled(on);
      const std::string afterPage = "chk" + twin + "SplitAfterPageCheck";
      const std::string condition = "chk" + twin + "SplitCondition";
      if (QWidget* box = find(afterPage)) box->setEnabled(on);
      if (QWidget* box = find(condition)) box->setEnabled(on);
      if (on) {
        window->RunClickHandling(afterPage);
        window->RunClickHandling(condition);
      } else {
        Switch(find("txt" + twin + "SplitAfterPage"), false);
        Switch(find("txt" + twin + "SplitCondition"), false);
      }
    });
    Follow(vWindow, split);
  }
}

}  // namespace veskolm::gui::editor
