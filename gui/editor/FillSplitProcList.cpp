// The split-step list.
#include "gui/editor/FillSplitProcList.h"

#include <string>

#include "gui/editor/NodeTypes.h"
#include "gui/editor/frmArrangeSet.h"

namespace veskolm::gui::editor {
namespace {

bool GivesSplitPages(const std::string& vImage) {
  for (const int type : {PROC_TYPE_QR, PROC_TYPE_OCR, PROC_TYPE_MACRO, PROC_TYPE_ANNO}) {
    if (vImage == std::to_string(type)) return true;
  }
  return false;
}

// The key of the setting whose step the tree has selected; empty when a setting, or nothing,
// is selected.
std::string SettingOfSelectedStep(frmArrangeSet& vWindow) {
  const auto selected = vWindow.trvSetView()->SelectedItem();
  if (!selected) return {};
  const auto setting = selected->Parent();
  if (!setting) return {};
  // A setting's node key is "\" + its key + "\".
  const std::string nodeKey = setting->Key();
  if (nodeKey.size() < 2) return {};
  return nodeKey.substr(1, nodeKey.size() - 2);
}

}  // namespace

void FillSplitProcList(frmArrangeSet& vWindow, QComboBox& vList) {
  vList.clear();
  vList.addItem(QString::fromUtf8(kAllReadingSteps));
  const std::string setting = SettingOfSelectedStep(vWindow);
  if (setting.empty()) return;
  const auto steps = vWindow.ProcSet()->FindThread(setting);
  if (!steps) return;
  for (const std::string& step : steps->RefDataKey()) {
    const auto node = vWindow.ProcPropertySet()->FindThread("\\" + setting + "\\" + step + "\\");
    if (node && GivesSplitPages(node->DataValue("Image"))) vList.addItem(QString::fromStdString(step));
  }
}

}  // namespace veskolm::gui::editor
