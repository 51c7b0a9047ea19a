// The table of step kinds.
#include "engine/StepRegistry.h"

#include <map>

#include "engine/steps/AppCommandClass.h"
#include "engine/steps/AppCreateDwClass.h"
#include "engine/steps/AppMacroClass.h"
#include "engine/steps/AppMoveCopyClass.h"
#include "engine/steps/AppOcrExecClass.h"
#include "engine/steps/AppQrExecClass.h"
#include "engine/steps/AppReadAnnoClass.h"
#include "engine/steps/AppScriptClass.h"

namespace veskolm::engine {
namespace {

// clang-format off
const StepKind kStepKinds[] = {
  // code className            stepName                docuWorksOnly endMessage                               mode    held               dbList factory
  {"2",  "AppQrExecClass",    "QRコード読み取り",       true,  "QRデコード処理終了 (",                      "",     HeldStep::kNone,    false, CreateStep<AppQrExecClass>},
  {"3",  "AppOcrExecClass",   "OCR読み取り",            true,  "OCR処理終了 (",                             "",     HeldStep::kNone,    false, CreateStep<AppOcrExecClass>},
  {"4",  "AppMoveCopyClass",  "コピー",                 false, "",                                          "COPY", HeldStep::kNone,    false, CreateStep<AppMoveCopyClass>},
  {"5",  "AppMoveCopyClass",  "移動",                   false, "",                                          "MOVE", HeldStep::kNone,    false, CreateStep<AppMoveCopyClass>},
  {"6",  "AppCommandClass",   "コマンド実行",           false, "",                                          "",     HeldStep::kCommand, false, CreateStep<AppCommandClass>},
  {"7",  "AppScriptClass",    "スクリプト実行",         false, "",                                          "",     HeldStep::kScript,  false, CreateStep<AppScriptClass>},
  {"8",  "AppMacroClass",     "マクロ実行",             false, "",                                          "",     HeldStep::kMacro,   true,  CreateStep<AppMacroClass>},
  {"9",  "AppReadAnnoClass",  "アノテーション読み取り", true,  "アノテーション読み取り処理終了 (",          "",     HeldStep::kNone,    false, CreateStep<AppReadAnnoClass>},
  {"10", "AppCreateDwClass",  "DocuWorks文書変換",      false, "",                                          "",     HeldStep::kNone,    false, CreateStep<AppCreateDwClass>},
};
// clang-format on

std::map<std::string, std::function<std::unique_ptr<StepClass>()>>& Overrides() {
  // Made on the first call and shared by all later ones, so an override installed by
  // ScopedStepOverride is the one CreateStepObject finds.
  static std::map<std::string, std::function<std::unique_ptr<StepClass>()>> overrides;
  return overrides;
}

}  // namespace

const StepKind* FindStepKind(const std::string& vCode) {
  for (const auto& kind : kStepKinds) {
    // The code must match as text, so "2" finds a row and "02" does not. The pointer leads into
    // the static table and stays valid for as long as the program runs.
    if (kind.code == vCode) return &kind;
  }
  return nullptr;
}

std::unique_ptr<StepClass> CreateStepObject(const StepKind& vKind) {
  // Looked up by code, not by class: "4" and "5" both make AppMoveCopyClass, yet each can be
  // overridden without the other.
  const auto found = Overrides().find(std::string(vKind.code));
  // An entry holding an empty function counts as no override, because ScopedStepOverride leaves
  // such an entry behind when it ends.
  if (found != Overrides().end() && found->second) return found->second();
  return vKind.create ? vKind.create() : nullptr;
}

ScopedStepOverride::ScopedStepOverride(std::string vCode,
                                       std::function<std::unique_ptr<StepClass>()> vCreate)
    : code_(std::move(vCode)) {
  // For a code without an entry, operator[] adds an empty function, and that is what previous_
  // then keeps. The old function must be moved out before the slot is overwritten, or it could not
  // be put back.
  auto& slot = Overrides()[code_];
  previous_ = std::move(slot);
  slot = std::move(vCreate);
}

// Overrides of the same code must end in reverse order. With A and then B installed for "8", the
// end of B brings A back and the end of A restores the empty function.
ScopedStepOverride::~ScopedStepOverride() { Overrides()[code_] = std::move(previous_); }

}  // namespace veskolm::engine
