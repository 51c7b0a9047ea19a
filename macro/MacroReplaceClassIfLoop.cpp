// IF and LOOP: unlike the other keywords they give back macro text (the chosen branch, the
// repeated body) without result markers, for the passes that follow to evaluate. Both evaluate
// what they need (the operands, the count) with nested processors of their own.
#include "macro/MacroReplaceClass.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/base/TrimBlanks.h"
#include "common/tree/SplitClass.h"
#include "common/vb/VbNumber.h"
#include "macro/CompareOperands.h"
#include "macro/LentWhiteLists.h"
#include "macro/LevelAnalyzeClass2.h"
#include "macro/MacroArguments.h"
#include "macro/MacroDefaultKeywords.h"

namespace veskolm::macro {
namespace {

constexpr std::string_view kIfConditionPattern =
    R"(/\%IF\(([^><=!]*?) *(>=|<=|=|<|>|!=) *([^><=!]*?)$/k)";
constexpr std::string_view kIfElsePattern = R"(/((?:.|\n)*)\)$/k)";
constexpr std::string_view kLoopPattern =
    R"(/\%LOOP +[^ ]+? +((?:.+\}|\d)+?)\(((?:.|\n)*)\)$/k)";

common::StructuredDataPtr ListOf(std::string_view name) {
  common::StructuredDataPtr list = common::StructuredDataClass::Create();
  list->AddData(std::string(name), std::string(name));
  return list;
}

void AddNames(common::StructuredDataClass& to, const common::StructuredDataClass& from) {
  for (const std::string& key : from.RefDataKey()) to.AddData(key, key);
}

void AddDefaultNames(common::StructuredDataClass& to) {
  for (std::string_view name : kDefaultKeywordList) to.AddData(std::string(name), std::string(name));
}

}  // namespace

// The white lists of the processors that evaluate this processor's IF operands, LOOP counts and
// LOOP bodies, made from its IF/LOOP list once for as long as that list stays as it is. An IF in
// a LOOP body runs once for every repetition; copying the 175 names of the lists for each one
// made a text of a hundred bytes run for seconds.
struct MacroReplaceClass::NestedLists {
  const common::StructuredDataClass* source = nullptr;
  std::vector<std::string> names;          // the IF/LOOP list's names when the lists were made
  common::StructuredDataPtr withDefaults;  // the default list, then the IF/LOOP list
  common::StructuredDataPtr loopCount;     // the IF/LOOP list, IF, then the default list
  common::StructuredDataPtr loopOnly = ListOf("LOOP");
  common::StructuredDataPtr ifOnly = ListOf("IF");

  bool MadeFrom(const common::StructuredDataClass& list) const {
    if (source != &list || static_cast<long>(names.size()) != list.Count()) return false;
    std::size_t i = 0;
    for (const std::string& key : list.RefDataKey()) {
      if (key != names[i++]) return false;
    }
    return true;
  }

  void MakeFrom(const common::StructuredDataClass& list) {
    source = &list;
    names.clear();
    for (const std::string& key : list.RefDataKey()) names.push_back(key);
    withDefaults = common::StructuredDataClass::Create();
    AddDefaultNames(*withDefaults);
    AddNames(*withDefaults, list);
    loopCount = common::StructuredDataClass::Create();
    AddNames(*loopCount, list);
    loopCount->AddData("IF", "IF");
    AddDefaultNames(*loopCount);
  }
};

const MacroReplaceClass::NestedLists& MacroReplaceClass::CurrentNestedLists() const {
  const common::StructuredDataClass& source = LoopIfList();
  if (!nestedLists_) nestedLists_ = std::make_shared<NestedLists>();
  if (!nestedLists_->MadeFrom(source)) nestedLists_->MakeFrom(source);
  return *nestedLists_;
}

std::unique_ptr<MacroReplaceClass> MacroReplaceClass::CreateNestedProcessor() const {
  auto nested = std::make_unique<MacroReplaceClass>();
  nested->SetServiceMode(serviceMode_);
  nested->SetCallBackObject(callBackObject_);
  // The host's retry time holds for the file keywords of the operands and counts as well.
  nested->SetDefaultRetrySec(defaultRetrySec_);
  return nested;
}

std::string MacroReplaceClass::NestedMacroReplace(const std::string& vString) {
  const NestedLists& lists = CurrentNestedLists();
  const std::unique_ptr<MacroReplaceClass> nested = CreateNestedProcessor();
  LentWhiteLists lent(*nested);
  lent.Use(lists.loopOnly, lists.withDefaults);
  std::string text = nested->MacroReplace(vString);
  lent.Use(lists.ifOnly, lists.withDefaults);
  text = nested->MacroReplace(text);
  lent.Use(lists.withDefaults, lists.withDefaults);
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

  const NestedLists& lists = CurrentNestedLists();
  const std::unique_ptr<MacroReplaceClass> nested = CreateNestedProcessor();
  LentWhiteLists lent(*nested);
  lent.Use(lists.loopCount, LoopIfExecKeyword());
  const std::string count = nested->MacroReplace(countText);

  lent.Use(lists.loopOnly, LoopIfExecKeyword());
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
