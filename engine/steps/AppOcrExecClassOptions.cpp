// The OCR reading step: its settings as OCR options of the opened document, and the OCR areas of
// a page from the settings' list and from UserData.
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "common/base/RaisedError.h"
#include "common/tree/SplitClass.h"
#include "common/vb/VbCurrency.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "engine/SettingNodes.h"
#include "engine/steps/AppOcrExecClass.h"

namespace veskolm::engine {
namespace {

using common::StructuredDataPtr;

constexpr const char* kSource = "AppOcrExecClass";
// The first major version of the document API with the second OCR form and its areas.
constexpr double kSecondFormVersion = 7;
// The rectangle numbers of one page in UserData are 16-bit.
constexpr int kMostUserRectangles = 32767;

// The chosen option of a pair: 0 or 1, or none. Option 1 is looked at only when 0 is not chosen.
std::optional<int> ChosenOfPair(const StructuredDataPtr& vOptions, const char* vGroup) {
  const StructuredDataPtr buttons = RequiredThread(vOptions, vGroup);
  if (OptionIsTrue(buttons, "0")) return 0;
  if (OptionIsTrue(buttons, "1")) return 1;
  return std::nullopt;
}

// The keyword at the combo box's list position; none for a position the list does not have.
std::optional<std::string> ListKeyword(const StructuredDataPtr& vOptions, const char* vCombo,
                                       std::initializer_list<const char*> vKeywords) {
  const std::string index = RequiredThread(vOptions, vCombo)->DataValue("ListIndex");
  int position = 0;
  for (const char* keyword : vKeywords) {
    if (index == std::to_string(position++)) return keyword;
  }
  return std::nullopt;
}

// A length in millimetres as the area list holds it (up to four decimals) in 1/100 mm.
std::int32_t MillimetresToUnits(const std::string& vText) {
  std::int64_t hundredfold = 0;
  if (__builtin_mul_overflow(common::CCur(vText).Scaled(), 100, &hundredfold)) {
    common::RaiseRuntime(common::kErrOverflow, kSource);
  }
  // Exact: a half of a unit is a double, so it reaches the even neighbour.
  return common::CLng(static_cast<double>(hundredfold) / common::VbCurrency::kScale);
}

// The step key of "\set\step\".
std::string StepKeyOf(const std::string& vSetPath) {
  common::SplitClass items;
  items.SplitD(vSetPath, "\\");
  return items.ItemCount() >= 3 ? items.Item(3) : std::string();
}

}  // namespace

void AppOcrExecClass::LoadOcrOption() {
  docuworks::DocuWorksFileClass& file = *document_;
  file.SetOcrDisplayProcess(0);
  if (const auto chosen = ChosenOfPair(options_, "optOcrAutoDeskew")) {
    file.SetOcrAutoDeskew(*chosen == 0 ? 1 : 0);
  }
  if (const auto column = ListKeyword(options_, "cboOcrColumn",
                                      {"AUTO", "HORIZONTAL_SINGLE", "HORIZONTAL_MULTI",
                                       "VERTICAL_SINGLE", "VERTICAL_MULTI"})) {
    file.SetOcrColumn(*column);
  }
  if (const auto form = ListKeyword(options_, "cboOcrForm", {"AUTO", "TABLE", "WRITING"})) {
    file.SetOcrForm(*form);
  }
  if (const auto chosen = ChosenOfPair(options_, "optOcrInsertSpaceChar")) {
    file.SetOcrInsertSpaceCharacter(*chosen == 0 ? 1 : 0);
  }
  if (const auto chosen = ChosenOfPair(options_, "optOcrJapKnowProcess")) {
    file.SetOcrJapaneseKnowledgeProcessing(*chosen == 0 ? 1 : 0);
  }
  if (const auto chosen = ChosenOfPair(options_, "optOcrLanguage")) {
    file.SetOcrLanguage(*chosen == 0 ? "JAPANESE" : "ENGLISH");
  }
  if (const auto noise = ListKeyword(options_, "cboOcrNoiseReduction",
                                     {"NONE", "NORMAL", "WEAK", "STRONG"})) {
    file.SetOcrNoiseReduction(*noise);
  }

  // Settings of older editions have no second form; their version is never asked.
  secondForm_ = options_->Exists("optOcrPriority") &&
                common::CDbl(dw_->GetPartOfMajorVersion(dw_->DocuWorksVersion())) >=
                    kSecondFormVersion;
  if (!secondForm_) return;
  if (const auto chosen = ChosenOfPair(options_, "optOcrPriority")) file.SetOcrPriority(*chosen);
  if (const auto level =
          ListKeyword(options_, "cboOcrEngineLevel", {"SPEED", "STANDARD", "ACCURACY"})) {
    file.SetOcrEngineLevel(*level);
  }
  if (const auto rate = ListKeyword(options_, "cboOcrLanguageMixedRate",
                                    {"JAPANESE", "BALANCED", "ENGLISH"})) {
    file.SetOcrLanguageMixedRate(*rate);
  }
  if (const auto chosen = ChosenOfPair(options_, "optOcrHalfSizeChar")) {
    file.SetOcrHalfSizeChar(*chosen == 0 ? 1 : 0);
  }
}

void AppOcrExecClass::LoadOcrAreaRect(std::int16_t vPage) {
  if (!secondForm_) return;
  docuworks::DocuWorksFileClass& file = *document_;
  file.SetOcrOptionV7ClearRect();

  if (IsChecked(options_, "chkAreaRects")) {
    const StructuredDataPtr list = RequiredThread(Control(options_, "lstAreaRects"), "List");
    for (const std::string& key : list->RefDataKey()) {
      common::SplitClass fields;
      fields.SplitD(list->DataValue(key), ",");
      // "left,top,width,height"; an entry of another shape is no area.
      if (fields.ItemCount() != 4) continue;
      file.SetOcrOptionV7AddRect(MillimetresToUnits(fields.Item(1)),
                                 MillimetresToUnits(fields.Item(2)),
                                 MillimetresToUnits(fields.Item(3)),
                                 MillimetresToUnits(fields.Item(4)));
    }
  }

  const StructuredDataPtr& userData = UserData();
  const std::string threadKey = StepKeyOf(SetPath()) + "_OcrOption_Rectangle";
  if (!userData || !userData->Exists(threadKey)) return;
  const StructuredDataPtr rectangles = userData->Thread(threadKey);
  if (!rectangles) return;
  // x, y, w and h; one a rectangle leaves out is the previous rectangle's of this page.
  std::string values[4];
  const char* const suffixes[4] = {"_x", "_y", "_w", "_h"};
  for (int n = 1; n <= kMostUserRectangles; ++n) {
    const std::string prefix = std::to_string(vPage) + "_" + std::to_string(n);
    if (!rectangles->Exists(prefix + suffixes[0])) break;
    for (int k = 0; k < 4; ++k) {
      if (rectangles->Exists(prefix + suffixes[k])) {
        values[k] = rectangles->DataValue(prefix + suffixes[k]);
      }
    }
    bool numeric = true;
    for (const std::string& value : values) numeric = numeric && common::IsNumeric(value);
    if (!numeric) continue;
    file.SetOcrOptionV7AddRect(common::CLng(values[0]), common::CLng(values[1]),
                               common::CLng(values[2]), common::CLng(values[3]));
  }
}

}  // namespace veskolm::engine
