// IF and LOOP: unlike the other keywords they give back macro text (the chosen branch, the
// repeated body) without result markers, for the passes that follow to evaluate. Both evaluate
// what they need (the operands, the count) with nested processors of their own.
#include "macro/MacroReplaceClass.h"

#include <algorithm>
#include <string_view>

#include "common/base/TrimBlanks.h"
#include "common/tree/SplitClass.h"
#include "common/vb/VbNumber.h"
#include "macro/CompareOperands.h"
#include "macro/LevelAnalyzeClass2.h"
#include "macro/MacroArguments.h"

namespace veskolm::macro {
namespace {

constexpr std::string_view kIfConditionPattern =
    R"(/\%IF\(([^><=!]*?) *(>=|<=|=|<|>|!=) *([^><=!]*?)$/k)";
constexpr std::string_view kIfElsePattern = R"(/((?:.|\n)*)\)$/k)";
constexpr std::string_view kLoopPattern =
    R"(/\%LOOP +[^ ]+? +((?:.+\}|\d)+?)\(((?:.|\n)*)\)$/k)";

void SetList(common::StructuredDataClass& list, std::string_view name) {
  list.Clear();
  list.AddData(std::string(name), std::string(name));
}

void AddNames(common::StructuredDataClass& to, const common::StructuredDataClass& from) {
  for (const std::string& key : from.RefDataKey()) to.AddData(key, key);
}

}  // namespace

std::unique_ptr<MacroReplaceClass> MacroReplaceClass::CreateNestedProcessor() const {
  auto nested = std::make_unique<MacroReplaceClass>();
  nested->SetServiceMode(serviceMode_);
  nested->SetCallBackObject(callBackObject_);
  // The host's retry time holds for the file keywords of the operands and counts as well.
  nested->SetDefaultRetrySec(defaultRetrySec_);
  return nested;
}

std::string MacroReplaceClass::NestedMacroReplace(const std::string& vString) {
  const std::unique_ptr<MacroReplaceClass> nested = CreateNestedProcessor();
  nested->SetLoopDefaultKeyword();
  AddNames(nested->LoopIfList(), LoopIfList());

  SetList(nested->ExecList(), "LOOP");
  std::string text = nested->MacroReplace(vString);
  SetList(nested->ExecList(), "IF");
  text = nested->MacroReplace(text);
  nested->ExecList().Clear();
  nested->SetMainDefaultKeyword();
  AddNames(nested->ExecList(), LoopIfList());
  return nested->MacroReplace(text);
}

std::string MacroReplaceClass::ExecIf(const std::string& vString) {
  std::string result = vString;
  std::vector<std::string> parts(1);
  {
    LevelAnalyzeClass2 analyzer;
    analyzer.SetRegEx(false);
    analyzer.SetOmitTag(false);
    analyzer.AnalyzeString(vString, "{", "}");
    SplitIfArgument(parts, analyzer.Data());
  }
  for (std::string& part : parts) {
    std::replace(part.begin(), part.end(), kProtectedComma, ',');
    std::replace(part.begin(), part.end(), kProtectedBackslash, '\\');
  }
  if (parts.size() != 3) return result;

  const auto condition =
      common::QxRegexpMatchEx(kIfConditionPattern, parts[0], common::kQxRegexpCaptureMode);
  const auto elseText =
      common::QxRegexpMatchEx(kIfElsePattern, parts[2], common::kQxRegexpCaptureMode);
  if (!HasGroups(condition, 3) || !HasGroups(elseText, 1)) return result;
  const std::string left = NestedMacroReplace((*condition)[3]);
  const std::string right = NestedMacroReplace((*condition)[5]);
  return CompareIfCondition((*condition)[4], left, right, parts[1], (*elseText)[3]);
}

// The IF call's own text is cut at its commas ("\\" and "\," protected first); the texts of
// inner calls, braces included, join the part they stand in whole.
void MacroReplaceClass::SplitIfArgument(std::vector<std::string>& vParts,
                                        const common::StructuredDataPtr& vNode) {
  const std::int16_t count = vNode->Count();
  for (std::int16_t i = 1; i <= count; ++i) {
    if (vNode->DataTypeOfNumber(i) == common::StructuredDataClass::kTypeThread) {
      SplitIfArgument(vParts, vNode->ThreadOfNumber(i));
      continue;
    }
    std::string text = vNode->DataValueOfNumber(i);
    if (vNode->LevelNo() != 1) {
      vParts.back() += text;
      continue;
    }
    if (text.empty()) continue;
    text = commonLib_.ReplaceString(text, "\\\\", std::string(1, kProtectedBackslash), false);
    text = commonLib_.ReplaceString(text, "\\,", std::string(1, kProtectedComma), false);
    common::SplitClass split;
    split.SplitD(text, ",");
    vParts.back() += split.Item(1);
    for (std::int16_t item = 2; item <= split.ItemCount(); ++item) vParts.push_back(split.Item(item));
  }
}

std::string MacroReplaceClass::CompareIfCondition(const std::string& vOperator,
                                                  const std::string& vLeft,
                                                  const std::string& vRight,
                                                  const std::string& vThen,
                                                  const std::string& vElse) const {
  const std::string op = common::TrimBlanks(vOperator);
  const int order = CompareOperands(commonLib_, vLeft, vRight);
  bool chosen = false;
  if (op == "=") chosen = order == 0;
  else if (op == "!=") chosen = order != 0;
  else if (op == ">") chosen = order > 0;
  else if (op == "<") chosen = order < 0;
  else if (op == ">=") chosen = order >= 0;
  else if (op == "<=") chosen = order <= 0;
  return chosen ? vThen : vElse;
}

std::string MacroReplaceClass::ExecLoop(const std::string& vString,
                                        const std::string& vLoopVariable) {
  const auto match = common::QxRegexpMatchEx(kLoopPattern, vString, common::kQxRegexpCaptureMode);
  if (!HasGroups(match, 2)) return vString;
  const std::string& countText = (*match)[3];
  const std::string& body = (*match)[4];

  const std::unique_ptr<MacroReplaceClass> nested = CreateNestedProcessor();
  nested->SetLoopIfExecKeyword(LoopIfList().Clone(loopIfExecKeyword_));
  nested->SetExecKeyword(LoopIfList().Clone(loopIfExecKeyword_));
  nested->ExecList().AddData("IF", "IF");
  nested->SetMainDefaultKeyword();
  const std::string count = nested->MacroReplace(countText);

  SetList(nested->ExecList(), "LOOP");
  if (!common::IsNumeric(count)) return "";
  const std::int16_t repetitions = common::CInt(count);
  const std::string indexTag = "[L_IDX(" + vLoopVariable + ")]";
  const std::string reverseTag = "[L_IDX_R(" + vLoopVariable + ")]";
  std::string result;
  for (int i = 1; i <= repetitions; ++i) {
    std::string repetition = commonLib_.ReplaceString(body, indexTag, std::to_string(i), false);
    repetition = commonLib_.ReplaceString(repetition, reverseTag,
                                          std::to_string(repetitions + 1 - i), false);
    result += nested->MacroReplace(repetition);
  }
  return result;
}

}  // namespace veskolm::macro
