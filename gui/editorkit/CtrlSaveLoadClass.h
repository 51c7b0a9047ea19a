// CtrlSaveLoadClass: copies the state of a form's input controls into a settings tree and back,
// the only writer of the per-control layout that the engine, the main program and the plug-in
// read by control name (FormControls.h says which widgets are which controls):
//
//   group (the caller's name, "DefaultGroup" for none)
//     control name        "Type" = the kind's type text, then its values; a control-array
//       [member index]    member keeps its values in a thread of its own index
//         text box        "Text" (line breaks stored as CR LF)
//         check box       "Value" "0" unchecked, "1" checked, "2" partly checked
//         option button   "Value" "True"/"False"
//         frame           "Visible" "True"/"False" (the widget's own flag)
//         tab strip       "SelectedItem.Index" (1 the first tab)
//         combo box       thread "List" ("0", "1" ... = item texts), "ListIndex" (-1 none)
//         list box        as the combo box, then "Style" and for style 1 the thread "Selected"
//         list view       thread "ColumnHeader" ("1" ... > "Key", "Text", "Width" in twips,
//                         "Alignment", "Icon"), thread "ListItem" ("1" ... > "Text", "Checked",
//                         thread "SubItem" "1" ... when there are two columns or more)
//
// Make one object per save or load: set Form and Data, group controls if the group is to hold
// only some, call SaveValue or LoadValue. Neither raises: a step that fails is passed over and
// the remaining controls are still handled (in the list and list-view rules a failure ends the
// rule of that control). Members in their declared order.
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "common/tree/StructuredDataClass.h"
#include "gui/editorkit/FormControls.h"
#include "gui/editorkit/TreeSlot.h"

namespace veskolm::gui::editorkit {

class CtrlSaveLoadClass {
 public:
  // A tree the object made itself (Data read before one was set) is emptied when it ends; a tree
  // set by the caller keeps its contents.
  CtrlSaveLoadClass() = default;
  CtrlSaveLoadClass(const CtrlSaveLoadClass&) = delete;
  CtrlSaveLoadClass& operator=(const CtrlSaveLoadClass&) = delete;

  // The form whose controls are walked.
  void SetForm(QWidget* value) { form_ = value; }
  // The tree; read before one was set, a new empty tree that the object owns.
  common::StructuredDataPtr Data() { return data_.Get(); }
  void SetData(const common::StructuredDataPtr& value) { data_.Set(value); }
  // Makes the control part of the group: creates the group thread when the tree has no entry
  // of its name, then the control thread (an existing one stays as it is). Raises the tree's
  // errors (91 when the group's entry is no thread).
  void Grouping(const std::string& vGroupName, const std::string& vControlName);
  // Writes the state of the group's controls. A group that does not exist yet is first made of
  // every text box, combo box, list box, check box, option button, frame and tab strip of the
  // form, each name once, in the form's order; a list view is saved only when it was grouped.
  void SaveValue(const std::string& vGroupName);
  // Sets the form's controls from the group; controls without a thread keep their state.
  void LoadValue(const std::string& vGroupName);

 private:
  // One control as the rules see it.
  struct Control {
    QWidget* widget;
    ControlKind kind;
    std::string name;
    std::optional<int> index;
  };

  // Runs, for each control of the form in the form's order, the rule of its kind.
  template <class SimpleRule, class ListRule, class ListViewRule>
  void ForEachControl(SimpleRule simple, ListRule list, ListViewRule listView) const;
  std::vector<std::string> GetControlList() const;
  static void AddControlThread(const common::StructuredDataPtr& vGroup, const Control& vControl);
  static void SaveSimpleValue(const common::StructuredDataPtr& vGroup, const Control& vControl);
  static void LoadSimpleValue(const common::StructuredDataPtr& vGroup, const Control& vControl);
  static void SaveListValue(const common::StructuredDataPtr& vGroup, const Control& vControl);
  static void LoadListValue(const common::StructuredDataPtr& vGroup, const Control& vControl);
  static void SaveListViewValue(const common::StructuredDataPtr& vGroup, const Control& vControl);
  static void LoadListViewValue(const common::StructuredDataPtr& vGroup, const Control& vControl);

  QPointer<QWidget> form_;
  TreeSlot data_;
};

}  // namespace veskolm::gui::editorkit
