// What the control rules of the pages share: finding a page control by name, switching a box
// on or off, reading a check box or an option array, and running a control's rule whenever its
// value changes, whether the user or code changed it. A rule reads the controlling value afresh
// each time, so it may run any number of times.
#pragma once

#include <QListWidget>
#include <QWidget>
#include <functional>
#include <string>

#include "gui/editor/frmArrangeSet.h"

namespace veskolm::gui::editor::rules {

template <class Widget = QWidget>
Widget* Find(const frmArrangeSet& vWindow, const std::string& vName) {
  return vWindow.findChild<Widget*>(QString::fromStdString(vName));
}

// Switched on: usable, on the window background; switched off: unusable, in the colour of menus.
// The window background is the palette's Base, the menu colour its Window.
void Switch(QWidget* vBox, bool vOn);
void Switch(const frmArrangeSet& vWindow, const std::string& vBox, bool vOn);
// Only usable or not; the colour stays.
void Enable(const frmArrangeSet& vWindow, const std::string& vControl, bool vOn);
void Show(const frmArrangeSet& vWindow, const std::string& vControl, bool vShown);

// Whether the check box is ticked (a missing box is not).
bool Ticked(const frmArrangeSet& vWindow, const std::string& vName);
// The first chosen member of the option array vArray (members vArray_0, vArray_1, ...); -1 when
// none is chosen.
int ChosenMember(const frmArrangeSet& vWindow, const std::string& vArray);
// The member a rule of an option array acts on: vIndex as given, or, when the rule was run
// without one, the chosen member.
int MemberOrChosen(const frmArrangeSet& vWindow, const std::string& vArray, int vIndex);
// A list box's selected entry; none without a selection.
QListWidgetItem* SelectedEntry(const QListWidget& vList);

// Runs the rule of the control when its value changes: a check box's tick, the member of an
// option array that becomes chosen (with its index), a combo box's selection (with its index),
// a list box's selection or a click on one of its entries.
void FollowCheck(frmArrangeSet& vWindow, const std::string& vName);
void FollowOption(frmArrangeSet& vWindow, const std::string& vArray);
void FollowCombo(frmArrangeSet& vWindow, const std::string& vName);
void FollowList(frmArrangeSet& vWindow, const std::string& vName);

// Registers the rule of a check box and runs it whenever the box changes.
void CheckRule(frmArrangeSet& vWindow, const std::string& vName, std::function<void(bool)> vRule);
// Registers the rule of an option array (given the member acted on) and runs it whenever a
// member becomes chosen.
void OptionRule(frmArrangeSet& vWindow, const std::string& vArray, std::function<void(int)> vRule);

// The rules of the step pages, of the setting page, and the browse buttons.
void RegisterStepPageRules(frmArrangeSet& vWindow);
void RegisterSettingPageRules(frmArrangeSet& vWindow);
void RegisterMonitoredFolderRules(frmArrangeSet& vWindow);
void RegisterBrowseButtons(frmArrangeSet& vWindow);

}  // namespace veskolm::gui::editor::rules
