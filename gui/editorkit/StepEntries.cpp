// The kinds of the step-dependent families, the steps of the setting being edited, and the
// entries and templates made of them.
#include "gui/editorkit/StepEntries.h"

#include <span>
#include <string_view>

#include "common/base/RaisedError.h"
#include "common/tree/SplitClass.h"

namespace veskolm::gui::editorkit {
namespace {

// A kind of value: the keys base to base + 99, and the call a click inserts around the step key.
struct StepKind {
  std::int32_t base;
  const char* before;
  const char* after;
};

constexpr StepKind kReadDataKinds[] = {
    {5000, "{%P_DATA(", ".1)}"},
    {5100, "{%P_EXISTS(", ".1)}"},
    {5200, "{%N_DATA(", ".キー)}"},
    {5300, "{%N_EXISTS(", ".キー)}"},
    {5400, "{%SYMBOL_POSITION(", ".1,左上,X)}"},
    {5500, "{%SYMBOL_ANGLE(", ".1)}"},
    {5600, "{%SYMBOL_COUNT(", ")}"},
    {5700, "{%SYMBOL_PAGE(", ".1)}"},
    {6000, "{%SYMBOL_CONCATENATION(", ".1,SEQ_NUMBER|TOTAL_NUMBER|CHECK_DIGIT)}"},
};
constexpr StepKind kFileToKinds[] = {
    {7000, "{%FILE_TO(", ".1)}"},
    {7100, "{%FILE_TO_COUNT(", ")}"},
};
constexpr StepKind kResultKinds[] = {
    {7200, "{%DW_CREATE_DW_RESULT(", ")}"},
};

// The read-data family's own entry after the steps' entries, the same whatever the setting.
constexpr std::int32_t kWriteKey = 5900;
constexpr char kWriteCaption[] = "検出データ書き込み";
constexpr char kWriteAccessCaption[] = "{%SET_P_DATA(,,,)}";
constexpr char kWriteTemplate[] = "{%SET_P_DATA(設定名,ページ,データ[,番号])}";

// What a step of some node types offers: its entries' kinds and access captions, in order.
struct OfferedKind {
  std::int32_t base;
  const char* accessCaption;
};
struct StepOffer {
  StepFamily family;
  std::string_view nodeTypes[3];  // the node types that offer it; empty places unused
  std::span<const OfferedKind> kinds;
};

constexpr OfferedKind kQrCodeKinds[] = {
    {5000, "検出データ"},   {5100, "検出データ存在チェック"}, {5200, "名前付きデータ"},
    {5300, "名前付きデータ存在チェック"}, {5400, "シンボル位置"}, {5500, "シンボル角度"},
    {5600, "シンボル数"},   {5700, "シンボル存在ページ"},     {6000, "シンボル連結情報"},
};
// OCR, macro and annotation reading: their count and page entries insert the symbol calls.
constexpr OfferedKind kTextReadingKinds[] = {
    {5000, "検出データ"},
    {5100, "検出データ存在チェック"},
    {5600, "検出データ数"},
    {5700, "検出データ存在ページ"},
};
constexpr OfferedKind kCopyAndMoveKinds[] = {
    {7000, "配信先フルパスファイル名"},
    {7100, "配信数"},
};
constexpr OfferedKind kConversionKinds[] = {
    {7200, "変換結果"},
};

const StepOffer kStepOffers[] = {
    {StepFamily::kReadData, {"2"}, kQrCodeKinds},
    {StepFamily::kReadData, {"3", "8", "9"}, kTextReadingKinds},
    {StepFamily::kFileTo, {"4", "5"}, kCopyAndMoveKinds},
    {StepFamily::kResult, {"10"}, kConversionKinds},
};

std::span<const StepKind> KindsOf(StepFamily family) {
  switch (family) {
    case StepFamily::kReadData: return kReadDataKinds;
    case StepFamily::kFileTo: return kFileToKinds;
    case StepFamily::kResult: return kResultKinds;
  }
  return {};
}

bool Offers(const StepOffer& offer, StepFamily family, const std::string& nodeType) {
  if (offer.family != family) return false;
  for (const auto type : offer.nodeTypes) {
    if (!type.empty() && type == nodeType) return true;
  }
  return false;
}

common::StructuredDataPtr ThreadOrRaise(const common::StructuredDataPtr& tree,
                                        const std::string& key) {
  if (!tree) common::RaiseRuntime(common::kErrObjectNotSet, "AppMenuClass");
  auto thread = tree->Thread(key);  // 6000 for a missing key
  if (!thread) common::RaiseRuntime(common::kErrObjectNotSet, "AppMenuClass");
  return thread;
}

}  // namespace

std::optional<std::vector<SettingStep>> StepsOfSelectedSetting(
    const TreeViewControl& vTreeView, const common::StructuredDataPtr& vProcSet,
    const common::StructuredDataPtr& vProcPropertySet) {
  const auto selected = vTreeView.SelectedItem();
  if (!selected) return std::nullopt;
  const auto setting = selected->Parent();
  if (!setting) return std::nullopt;
  common::SplitClass fields;
  fields.SplitD(setting->Key(), "\\");
  const std::string settingKey = fields.Item(fields.ItemCount() - 1);

  std::vector<SettingStep> steps;
  const auto stepKeys = ThreadOrRaise(vProcSet, settingKey);
  std::int32_t position = 0;
  for (stepKeys->TopData(); !stepKeys->EndOfData(); stepKeys->NextData()) {
    const std::string key = stepKeys->CurrentDataKey();
    const auto properties = ThreadOrRaise(vProcPropertySet, "\\" + settingKey + "\\" + key + "\\");
    steps.push_back({position++, key, properties->DataValue("Image")});
  }
  return steps;
}

std::vector<InsertionEntry> StepFamilyEntries(StepFamily vFamily,
                                              const std::vector<SettingStep>& vSteps) {
  std::vector<InsertionEntry> entries;
  for (const auto& step : vSteps) {
    // Mended: past the hundredth step a key would fall into the next kind's range (5000 + 100
    // is the first step's P_EXISTS entry), and choosing it would insert the wrong call.
    if (step.position >= kStepPositions) continue;
    for (const auto& offer : kStepOffers) {
      if (!Offers(offer, vFamily, step.nodeType)) continue;
      for (const auto& kind : offer.kinds) {
        const std::int32_t key = kind.base + step.position;
        entries.push_back({key, step.key, kind.accessCaption,
                           StepFamilyTemplate(vFamily, key, step.key).value_or("")});
      }
    }
  }
  if (vFamily == StepFamily::kReadData) {
    entries.push_back({kWriteKey, kWriteCaption, kWriteAccessCaption, kWriteTemplate});
  }
  return entries;
}

std::optional<std::string> StepFamilyTemplate(StepFamily vFamily, std::int32_t vKey,
                                              const std::string& vStepKey) {
  for (const auto& kind : KindsOf(vFamily)) {
    if (vKey >= kind.base && vKey < kind.base + kStepPositions) {
      return kind.before + vStepKey + kind.after;
    }
  }
  if (vFamily == StepFamily::kReadData && vKey == kWriteKey) return kWriteTemplate;
  return std::nullopt;
}

}  // namespace veskolm::gui::editorkit
