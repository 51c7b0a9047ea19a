// Shared by the macro engine's tests: the shape of a nesting tree as text, a scripted host with
// keywords of its own, the passes a host runs, and catching a raised error.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/base/CaseFold.h"
#include "common/base/RaisedError.h"
#include "common/tree/StructuredDataClass.h"
#include "macro/MacroArguments.h"
#include "macro/MacroReplaceCallback.h"
#include "macro/MacroReplaceClass.h"

namespace veskolm::macro::testing {

// DATA entries quoted, child nodes as level[...].
inline std::string Shape(const common::StructuredDataPtr& node) {
  std::string shape;
  for (std::int16_t i = 1; i <= node->Count(); ++i) {
    if (!shape.empty()) shape += " ";
    if (node->DataTypeOfNumber(i) == common::StructuredDataClass::kTypeThread) {
      const common::StructuredDataPtr child = node->ThreadOfNumber(i);
      shape.append(std::to_string(child->LevelNo())).append("[").append(Shape(child)).append("]");
    } else {
      shape.append("'").append(node->DataValueOfNumber(i)).append("'");
    }
  }
  return shape;
}

struct CaughtError {
  long number = 0;
  std::string description;
};

inline CaughtError Caught(const std::function<void()>& action) {
  try {
    action();
  } catch (const common::RaisedError& error) {
    return {error.Number(), error.Description()};
  }
  return {};
}

// A host with scripted keywords (matched by upper-case name); records every call it receives.
class FakeHost : public MacroReplaceCallback {
 public:
  using Keyword = std::function<std::string(const std::string& callText)>;

  FakeHost() {
    // The first argument, as a keyword handler takes it.
    Add("ECHO", [](const std::string& call) {
      const auto match = MatchMacroArguments(R"(/\%ECHO\(((?:.|\n)*?)\)$/k)", call);
      return HasGroups(match, 1) ? (*match)[3] : call;
    });
    // The first n characters (ASCII), as the text keyword LEFT takes them.
    Add("HLEFT", [](const std::string& call) {
      const auto match = MatchMacroArguments(R"(/\%HLEFT\((.+?),(\d+?)\)$/k)", call);
      if (!HasGroups(match, 2)) return call;
      return (*match)[3].substr(0, std::stoul((*match)[4]));
    });
    // The arguments as the handler sees them, joined by "|".
    Add("ARGS", [](const std::string& call) {
      const auto match = MatchMacroArguments(R"(/\%ARGS\((.*?),(.*?),(.*?)\)$/k)", call);
      if (!HasGroups(match, 3)) return call;
      return (*match)[3] + "|" + (*match)[4] + "|" + (*match)[5];
    });
  }

  void Add(const std::string& name, Keyword keyword) { keywords_[common::ToUpper(name)] = std::move(keyword); }
  void Returns(const std::string& name, const std::string& value) {
    Add(name, [value](const std::string&) { return value; });
  }

  std::string MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                              const std::string& vString) override {
    calls.emplace_back(vKeyword, vString);
    const auto it = keywords_.find(common::ToUpper(vKeyword));
    if (it == keywords_.end()) return "?" + vKeyword;
    return it->second(vString);
  }

  // (name as written, call text) in the order received.
  std::vector<std::pair<std::string, std::string>> calls;

 private:
  std::map<std::string, Keyword> keywords_;
};

inline void FillList(common::StructuredDataClass& list, std::initializer_list<std::string> names) {
  list.Clear();
  for (const std::string& name : names) list.AddData(name, name);
}

// One pass with the white list given.
inline std::string OnePass(const std::string& text, std::initializer_list<std::string> names,
                           FakeHost* host = nullptr,
                           std::initializer_list<std::string> loopIfNames = {}) {
  MacroReplaceClass processor;
  processor.SetCallBackObject(host);
  FillList(*processor.ExecKeyword(), names);
  FillList(*processor.LoopIfExecKeyword(), loopIfNames);
  return processor.MacroReplace(text);
}

// The three passes of the application vocabulary: LOOP, IF, then the default list and the
// host's names, with the default list and the host's names for the nested processors.
inline std::string ThreePasses(const std::string& text, FakeHost& host,
                               std::initializer_list<std::string> hostNames) {
  MacroReplaceClass processor;
  processor.SetCallBackObject(&host);
  processor.SetLoopDefaultKeyword();
  for (const std::string& name : hostNames) processor.LoopIfExecKeyword()->AddData(name, name);
  FillList(*processor.ExecKeyword(), {"LOOP"});
  std::string out = processor.MacroReplace(text);
  FillList(*processor.ExecKeyword(), {"IF"});
  out = processor.MacroReplace(out);
  processor.ExecKeyword()->Clear();
  processor.SetMainDefaultKeyword();
  for (const std::string& name : hostNames) processor.ExecKeyword()->AddData(name, name);
  return processor.MacroReplace(out);
}

}  // namespace veskolm::macro::testing
