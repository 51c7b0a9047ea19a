// The settings editor's macro text boxes and the families each one's insertion menu offers.
#include <span>

#include "gui/editor/frmArrangeSet.h"

namespace veskolm::gui::editor {
namespace {

// The families member is a view that owns nothing, so the family array it points to must outlive
// every use of the row.
struct InsertionBox {
  const char* name;
  std::span<const char* const> families;
};

// A name must match the control's object name exactly: a misspelt one is skipped without a
// message, just like a box that was not built. The set follows the box's use rather than its
// suffix: txtCopyCondition takes the step set, but txtScheduleCondition takes the setting set.
const InsertionBox kInsertionBoxes[] = {
    {"txtMacroSource", kMacroSourceFamilySet},
    {"txtQrCondition", kStepTextFamilySet},
    {"txtOcrCondition", kStepTextFamilySet},
    {"txtAnnoCondition", kStepTextFamilySet},
    {"txtAnnoPageNo", kStepTextFamilySet},
    {"txtCopyCondition", kStepTextFamilySet},
    {"txtCopySplitCondition", kStepTextFamilySet},
    {"txtMoveCondition", kStepTextFamilySet},
    {"txtMoveSplitCondition", kStepTextFamilySet},
    {"txtCommandCondition", kStepTextFamilySet},
    {"txtCommandName", kStepTextFamilySet},
    {"txtScriptCondition", kStepTextFamilySet},
    {"txtScriptSource", kStepTextFamilySet},
    {"txtMacroCondition", kStepTextFamilySet},
    {"txtCreateDwCondition", kStepTextFamilySet},
    {"txtCopyFolder", kOutputTextFamilySet},
    {"txtCopyFileRename", kOutputTextFamilySet},
    {"txtMoveFolder", kOutputTextFamilySet},
    {"txtMoveFileRename", kOutputTextFamilySet},
    {"txtCreateDwOutputFolder", kOutputTextFamilySet},
    {"txtCreateDwFileRename", kOutputTextFamilySet},
    {"txtCreateDwPaperSize", kOutputTextFamilySet},
    {"txtScheduleCondition", kSettingTextFamilySet},
    {"txtScheduleFolder", kSettingTextFamilySet},
    {"txtLogFileName", kSettingTextFamilySet},
    {"txtErrorLogFileName", kSettingTextFamilySet},
};

}  // namespace

// The lookup by object name searches the window's whole child tree, so boxes nested in pages and
// tabs are found, but only those that exist when this runs; a page built later would get no menu
// for its boxes.
void frmArrangeSet::AddInsertionMenuBoxes() {
  for (const InsertionBox& row : kInsertionBoxes) {
    // A box of a type whose page is not built is not there.
    if (auto* box = findChild<QWidget*>(row.name)) insertionMenu_.Add(*box, row.families);
  }
}

}  // namespace veskolm::gui::editor
