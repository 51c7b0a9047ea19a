// How a form's widgets take part in the form-state store (CtrlSaveLoadClass): the eight control
// kinds the system stores, each mapped once onto Qt's widgets; the control name and, for a
// member of a control array, its index; and the form's controls in the form's own order.
//
//   kind            widget                                           type text
//   text box        QLineEdit, QPlainTextEdit                        "TextBox"
//   combo box       QComboBox                                        "ComboBox"
//   list box        QListWidget; dynamic property "Style" 1 makes    "ListBox"
//                   its items check boxes
//   check box       QCheckBox                                        "CheckBox"
//   option button   QRadioButton                                     "OptionButton"
//   frame           QGroupBox, or a plain QFrame (not a line)        "Frame"
//   tab strip       QTabWidget                                       "TabStrip"
//   list view       QTreeWidget without root decoration (a flat      "ListView"
//                   report list); dynamic property "Checkboxes"
//                   true gives its items check boxes
//
// A QTreeWidget with root decoration is a tree view and no input control; every other widget
// is passed over too. A control's name is its objectName; a member of a control array is named
// <name>_<index> and carries its index in the dynamic property "controlIndex".
#pragma once

#include <QListWidget>
#include <QTreeWidget>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

namespace veskolm::gui::editorkit {

enum class ControlKind {
  kNone,
  kTextBox,
  kComboBox,
  kListBox,
  kCheckBox,
  kOptionButton,
  kFrame,
  kTabStrip,
  kListView,
};

inline constexpr char kControlIndexProperty[] = "controlIndex";
inline constexpr char kListBoxStyleProperty[] = "Style";
inline constexpr char kListViewCheckboxesProperty[] = "Checkboxes";

ControlKind KindOf(const QWidget& vControl);

// "TextBox" ... "ListView"; empty for kNone.
const char* TypeTextOf(ControlKind vKind);

// Every named widget below the form, in the form's order (QObject::findChildren: a widget, then
// the widgets inside it, as a .ui form lists them), without Qt's own inner widgets, whose names
// begin with "qt_".
std::vector<QWidget*> FormControls(const QWidget& vForm);

// The member index of a control-array member; none for a control outside an array.
std::optional<int> ControlIndex(const QWidget& vControl);

// The control name: the objectName, without the "_<index>" of a control-array member.
std::string ControlName(const QWidget& vControl);

// 0 standard, 1 with check boxes.
int ListBoxStyle(const QListWidget& vList);

bool ListViewHasCheckboxes(const QTreeWidget& vList);

}  // namespace veskolm::gui::editorkit
