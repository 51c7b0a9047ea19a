// The runner: a settings text in "#--" parts, each through the processor's LOOP, IF and main
// passes with the application names on the white lists, and the run condition's reduced form.
#include "appmacro/AppMacroReplaceClass.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <unordered_map>

#include "appmacro/ServiceCaller.h"
#include "common/tree/SplitClass.h"
#include "macro/AnalyzedTexts.h"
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

// The lists of every pass, built once per thread: a pass only looks names up in them, so every
// processor of the thread can share them (nested runs included) instead of filling 175 names
// into fresh lists for every part of every text. The passes' own lists are fixed name sets; the
// full list is a node as well, for the processors of IF and LOOP, which build theirs from it.
struct PassLists {
  macro::KeywordNames loopOnly{"LOOP"};
  macro::KeywordNames ifOnly{"IF"};
  macro::KeywordNames full;       // 42 + 133
  macro::KeywordNames condition;  // 42 + 4
  common::StructuredDataPtr fullNode = common::StructuredDataClass::Create();
  common::StructuredDataPtr empty = common::StructuredDataClass::Create();

  PassLists() {
    for (std::string_view name : macro::kDefaultKeywordList) {
      full.Add(name);
      condition.Add(name);
    }
    for (const AppMacroReplaceClass::KeywordTableRow& row : AppMacroReplaceClass::KeywordTable()) {
      full.Add(row.name);
    }
    for (const char* name : kConditionKeywords) condition.Add(name);
    for (const std::string& name : full.Names()) AddName(*fullNode, name);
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

// What the LOOP and IF passes made of the parts in which they evaluated nothing, analysed for
// the main pass. Such a result depends on the text alone (the lists of these passes never
// change), and a step's folder and name texts, evaluated for every file, mostly hold neither
// keyword: their analysis twice per file was a third of a move's cost. Bounded; a thread's
// settings hold few texts.
class UnevaluatedPasses {
 public:
  using Analyzed = std::shared_ptr<const macro::AnalyzedText>;
  // The texts asked for last are compared first, which costs less than hashing a text.
  const Analyzed* Find(const std::string& part) {
    for (Entry* entry : recent_) {
      if (entry != nullptr && entry->first.size() == part.size() && entry->first == part) {
        return &entry->second;
      }
    }
    const auto found = results_.find(part);
    if (found == results_.end()) return nullptr;
    std::move_backward(recent_.begin(), recent_.end() - 1, recent_.end());
    recent_.front() = &*found;
    return &found->second;
  }
  void Add(const std::string& part, Analyzed result) {
    if (results_.size() >= kMostTexts) {
      results_.clear();
      recent_.fill(nullptr);
    }
    results_.emplace(part, std::move(result));
  }

 private:
  static constexpr std::size_t kMostTexts = 256;
  using Entry = std::pair<const std::string, Analyzed>;
  std::unordered_map<std::string, Analyzed> results_;
  std::array<Entry*, 4> recent_{};
};

UnevaluatedPasses& ThreadUnevaluatedPasses() {
  thread_local UnevaluatedPasses unevaluated;
  return unevaluated;
}

// The main pass over a part whose LOOP and IF passes evaluated nothing.
std::string MainPass(const UnevaluatedPasses::Analyzed& analyzed,
                     macro::MacroReplaceCallback* callBackObject) {
  macro::MacroReplaceClass processor;
  PrepareProcessor(processor, callBackObject);
  macro::LentWhiteLists shared(processor);
  const PassLists& lists = ThreadPassLists();
  shared.Use(lists.full, lists.fullNode);
  return processor.MacroReplace(analyzed);
}

// The three passes over one part: LOOP counts and IF operands may use every keyword, LOOP
// bodies are repeated with only inner LOOPs expanded, IF leaves its chosen branch as text for
// the main pass. vLookedUp: the caller found the part among the unevaluated ones already.
std::string MacroReplacePart(const std::string& part, macro::MacroReplaceCallback* callBackObject,
                             bool vLookedUp = false) {
  UnevaluatedPasses& unevaluated = ThreadUnevaluatedPasses();
  if (!vLookedUp) {
    if (const UnevaluatedPasses::Analyzed* known = unevaluated.Find(part)) {
      return MainPass(*known, callBackObject);
    }
  }
  const PassLists& lists = ThreadPassLists();
  macro::MacroReplaceClass processor;
  PrepareProcessor(processor, callBackObject);
  macro::LentWhiteLists shared(processor);
  shared.Use(lists.loopOnly, lists.fullNode);
  std::string text = processor.MacroReplace(part);
  shared.Use(lists.ifOnly, lists.fullNode);
  text = processor.MacroReplace(text);
  shared.Use(lists.full, lists.fullNode);
  if (processor.EvaluatedCalls() != 0) return processor.MacroReplace(text);
  std::shared_ptr<const macro::AnalyzedText> analyzed = macro::AnalyzeForPass(text, "{", "}");
  unevaluated.Add(part, analyzed);
  return processor.MacroReplace(analyzed);
}

}  // namespace

void AppMacroReplaceClass::SetAppKeyword(common::StructuredDataClass& vList) {
  for (const KeywordEntry& entry : Keywords()) AddName(vList, std::string(entry.name));
}

std::string AppMacroReplaceClass::MacroReplace(const std::string& vString,
                                               macro::MacroReplaceCallback* vCallBackObject) {
  if (vString.empty()) return {};
  // A text met before as a part is one part again (no part holds "#--"), most texts are one
  // part, and they need no list of parts.
  if (const UnevaluatedPasses::Analyzed* known = ThreadUnevaluatedPasses().Find(vString)) {
    return MainPass(*known, vCallBackObject);
  }
  if (vString.find("#--") == std::string::npos) {
    return MacroReplacePart(vString, vCallBackObject, true);
  }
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
