// The runner: a settings text in "#--" parts, each through the processor's LOOP, IF and main
// passes with the application names on the white lists, and the run condition's reduced form.
#include "appmacro/AppMacroReplaceClass.h"

#include <initializer_list>

#include "appmacro/ServiceCaller.h"
#include "common/tree/SplitClass.h"
#include "macro/LentWhiteLists.h"
#include "macro/MacroDefaultKeywords.h"
#include "macro/MacroReplaceClass.h"

namespace veskolm::appmacro {
namespace {

constexpr std::initializer_list<const char*> kConditionKeywords = {
    "GET_GLOBAL_DATA", "GET_G", "SPLIT", "SETTING_NAME"};

void AddName(common::StructuredDataClass& list, const std::string& name) {
  list.AddData(name, name);
}

void AddDefaultKeywords(common::StructuredDataClass& list) {
  for (std::string_view name : macro::kDefaultKeywordList) AddName(list, std::string(name));
}

// The lists of every pass, built once per thread: a pass only looks names up in them, so every
// processor of the thread can share them (nested runs included) instead of filling 175 names
// into fresh lists for every part of every text.
struct PassLists {
  common::StructuredDataPtr loopOnly = common::StructuredDataClass::Create();
  common::StructuredDataPtr ifOnly = common::StructuredDataClass::Create();
  common::StructuredDataPtr full = common::StructuredDataClass::Create();       // 42 + 133
  common::StructuredDataPtr condition = common::StructuredDataClass::Create();  // 42 + 4
  common::StructuredDataPtr empty = common::StructuredDataClass::Create();

  PassLists() {
    AddName(*loopOnly, "LOOP");
    AddName(*ifOnly, "IF");
    AddDefaultKeywords(*full);
    AppMacroReplaceClass::SetAppKeyword(*full);
    AddDefaultKeywords(*condition);
    for (const char* name : kConditionKeywords) AddName(*condition, name);
  }
};

const PassLists& ThreadPassLists() {
  thread_local const PassLists lists;
  return lists;
}

void PrepareProcessor(macro::MacroReplaceClass& processor,
                      macro::MacroReplaceCallback* callBackObject) {
  if (IsServiceCaller()) processor.SetServiceMode(true);
  processor.SetCallBackObject(callBackObject);
}

// The three passes over one part: LOOP counts and IF operands may use every keyword, LOOP
// bodies are repeated with only inner LOOPs expanded, IF leaves its chosen branch as text for
// the main pass.
std::string MacroReplacePart(const std::string& part, macro::MacroReplaceCallback* callBackObject) {
  const PassLists& lists = ThreadPassLists();
  macro::MacroReplaceClass processor;
  PrepareProcessor(processor, callBackObject);
  macro::LentWhiteLists shared(processor);
  shared.Use(lists.loopOnly, lists.full);
  std::string text = processor.MacroReplace(part);
  shared.Use(lists.ifOnly, lists.full);
  text = processor.MacroReplace(text);
  shared.Use(lists.full, lists.full);
  return processor.MacroReplace(text);
}

}  // namespace

void AppMacroReplaceClass::SetAppKeyword(common::StructuredDataClass& vList) {
  for (const KeywordEntry& entry : Keywords()) AddName(vList, std::string(entry.name));
}

std::string AppMacroReplaceClass::MacroReplace(const std::string& vString,
                                               macro::MacroReplaceCallback* vCallBackObject) {
  if (vString.empty()) return {};
  common::SplitClass parts;
  parts.SplitD(vString, "#--");
  std::string result;
  const std::int16_t count = parts.ItemCount();
  for (std::int16_t i = 1; i <= count; ++i) {
    result += MacroReplacePart(parts.Item(i), vCallBackObject);
  }
  return result;
}

std::string AppMacroReplaceClass::MacroReplace2(const std::string& vString,
                                                macro::MacroReplaceCallback* vCallBackObject) {
  const PassLists& lists = ThreadPassLists();
  macro::MacroReplaceClass processor;
  PrepareProcessor(processor, vCallBackObject);
  macro::LentWhiteLists shared(processor);
  shared.Use(lists.ifOnly, lists.empty);
  const std::string text = processor.MacroReplace(vString);
  shared.Use(lists.condition, lists.empty);
  return processor.MacroReplace(text);
}

}  // namespace veskolm::appmacro
