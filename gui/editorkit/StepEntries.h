// The insertion menu's step-dependent families (読み取りデータ書式, 配信先取得書式, 処理結果書式):
// entries made for each step of the setting being edited, whose templates name the step. Such
// an entry's caption is the step's key, its access caption the kind of value, and its key the
// kind's base (read data 5000 ... 5700 and 6000, delivery 7000 and 7100, result 7200) plus the
// step's position among all steps of the setting. A new kind is one row of a table in
// StepEntries.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/tree/StructuredDataClass.h"
#include "gui/editorkit/InsertionEntries.h"
#include "gui/editorkit/TreeViewControl.h"

namespace veskolm::gui::editorkit {

enum class StepFamily {
  kReadData,  // 読み取りデータ書式: QR-code, OCR, macro and annotation-read steps, then key 5900
  kFileTo,    // 配信先取得書式: copy and move steps
  kResult,    // 処理結果書式: document-conversion steps
};

// One step of a setting as the families see it.
struct SettingStep {
  std::int32_t position = 0;  // 0 for the first step of the setting, whatever its type
  std::string key;
  std::string nodeType;  // the step's "Image" in ProcPropertySet: "2" QR code, "3" OCR ...
};

// Only this many positions fit in a kind's hundred keys.
inline constexpr std::int32_t kStepPositions = 100;

// The steps, in stored order, of the setting whose step is selected in the tree: the setting
// key is the next-to-last "\" field of the selected node's parent's key, the steps the entries
// of ProcSet's thread of that key, each step's type the "Image" of ProcPropertySet's thread
// "\" + setting key + "\" + step key + "\". None when no node is selected or the selected node
// is a setting. Raises 6000 for a setting or step that has no thread in the trees, and 91 when
// a tree is not given or an entry there is no thread.
std::optional<std::vector<SettingStep>> StepsOfSelectedSetting(
    const TreeViewControl& vTreeView, const common::StructuredDataPtr& vProcSet,
    const common::StructuredDataPtr& vProcPropertySet);

// The family's entries for the steps, in step order (read data ends with its write entry).
// Steps at position kStepPositions or later get none: their keys would be those of another kind.
std::vector<InsertionEntry> StepFamilyEntries(StepFamily vFamily,
                                              const std::vector<SettingStep>& vSteps);

// The template the entry of vKey inserts for the step key vStepKey, chosen by the key's kind;
// none for a key the family does not have.
std::optional<std::string> StepFamilyTemplate(StepFamily vFamily, std::int32_t vKey,
                                              const std::string& vStepKey);

}  // namespace veskolm::gui::editorkit
