// The document copy and move pages.
#include "gui/editor/CopyMovePage.h"

#include <QGroupBox>
#include <stdexcept>
#include <utility>

#include "gui/editor/FillSplitProcList.h"
#include "gui/editor/PageControls.h"
#include "gui/editor/frmArrangeSet.h"
#include "ui_fraSetCopy.h"
#include "ui_fraSetMove.h"

namespace veskolm::gui::editor {
namespace {

// The stored names in their order, as prefix and rest around the twin's word.
constexpr std::pair<const char*, const char*> kStoredNames[] = {
    {"txt", "Folder"},         {"chk", "FileRename"},          {"txt", "FileRename"},
    {"cbo", "FileNameOption"}, {"opt", "InsertXdwPoint"},      {"chk", "SplitXdw"},
    {"cbo", "SplitProcName"},  {"chk", "SplitAfterPageCheck"}, {"txt", "SplitAfterPage"},
    {"chk", "SplitCondition"}, {"txt", "SplitCondition"},      {"chk", "RetrySec"},
    {"txt", "RetrySec"},       {"chk", "Condition"},           {"txt", "Condition"},
};

// The page's form set up in a new group box of the page area.
template <class Form>
QGroupBox& FormIn(QWidget& vPageArea) {
  // The page area is the group box's parent and deletes it, so callers hold only a reference. The
  // Form object itself ends with this statement: setupUi leaves the widgets in the frame, and
  // later code has to look them up there by object name.
  auto* frame = new QGroupBox(&vPageArea);
  Form().setupUi(frame);
  return *frame;
}

}  // namespace

// The constructor is private, which std::make_unique could not call, so the page is made with new
// inside the class.
std::unique_ptr<NodePage> CopyMovePage::MakeCopy(frmArrangeSet& vWindow, QWidget& vPageArea) {
  return std::unique_ptr<NodePage>(new CopyMovePage(vWindow, FormIn<Ui::fraSetCopy>(vPageArea), "Copy"));
}

std::unique_ptr<NodePage> CopyMovePage::MakeMove(frmArrangeSet& vWindow, QWidget& vPageArea) {
  return std::unique_ptr<NodePage>(new CopyMovePage(vWindow, FormIn<Ui::fraSetMove>(vPageArea), "Move"));
}

CopyMovePage::CopyMovePage(frmArrangeSet& vWindow, QWidget& vFrame, const std::string& vTwin)
    : NodePage(vWindow, vFrame), twin_(vTwin) {
  // Name reads twin_, which the initializer list has already set. For "Move", the first pair
  // {"txt", "Folder"} becomes txtMoveFolder; names_ keeps the table's order.
  for (const auto& [prefix, rest] : kStoredNames) names_.push_back(Name(prefix, rest));
}

std::string CopyMovePage::Name(const char* vPrefix, const char* vRest) const {
  return vPrefix + twin_ + vRest;
}

template <class Control>
Control& CopyMovePage::Find(const char* vPrefix, const char* vRest) const {
  // The search goes through nested children and matches both class and object name, so a control
  // of another class counts as absent and throws instead of giving a null reference.
  const std::string name = Name(vPrefix, vRest);
  auto* control = Frame().findChild<Control*>(QString::fromStdString(name));
  if (control == nullptr) throw std::logic_error("the page has no control " + name);
  return *control;
}

void CopyMovePage::SetDefault() {
  Find<QLineEdit>("txt", "Folder").clear();
  Find<QCheckBox>("chk", "FileRename").setChecked(false);
  Find<QLineEdit>("txt", "FileRename").clear();
  RebuildList(Find<QComboBox>("cbo", "FileNameOption"),
              {"ファイル名に連番を付加する", "上書きする", "文書にページを重ねる"}, 0);
  // The table stores this choice under the name without a number, while the button looked up here
  // carries its index: for "Copy" it is optCopyInsertXdwPoint_0.
  Find<QRadioButton>("opt", "InsertXdwPoint_0").setChecked(true);
  Find<QCheckBox>("chk", "SplitXdw").setChecked(false);
  Find<QCheckBox>("chk", "SplitAfterPageCheck").setChecked(false);
  Find<QLineEdit>("txt", "SplitAfterPage").clear();
  Find<QCheckBox>("chk", "SplitCondition").setChecked(false);
  Find<QLineEdit>("txt", "SplitCondition").clear();
  Find<QCheckBox>("chk", "RetrySec").setChecked(false);
  Find<QLineEdit>("txt", "RetrySec").clear();
  Find<QCheckBox>("chk", "Condition").setChecked(false);
  Find<QLineEdit>("txt", "Condition").clear();
  auto& steps = Find<QComboBox>("cbo", "SplitProcName");
  FillSplitProcList(Window(), steps);
  // The filling puts the item for all reading steps in first, before any early return, so index 0
  // exists even when no step is selected in the tree.
  steps.setCurrentIndex(0);
  // These handlings come last so that they meet the default values. setChecked does not emit
  // clicked, which is why they are run by name.
  for (const char* rest : {"FileRename", "SplitXdw", "SplitAfterPageCheck", "SplitCondition", "RetrySec"}) {
    Window().RunClickHandling(Name("chk", rest));
  }
}

void CopyMovePage::Complete(const std::string& /*vKey*/) {
  for (const char* rest : {"FileRename", "SplitXdw", "Condition"}) Window().RunClickHandling(Name("chk", rest));
}

}  // namespace veskolm::gui::editor
