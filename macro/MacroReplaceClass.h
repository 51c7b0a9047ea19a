// MacroReplaceClass: the macro processor. One MacroReplace call is one evaluation pass over a
// settings text: the calls "{%KEYWORD(arguments)}" whose names are on the white list
// ExecKeyword are replaced by their results, innermost first; every other call stays in the
// text as written, for a later pass with another white list. The processor knows 44 keywords
// itself (the 42 of the default list, IF and LOOP) and hands every other white-listed name to
// the host's MacroReplaceCallback.
//
// Built-in keywords are private handlers, one family per source file (MacroReplaceClassText.cpp,
// ...Regex, ...Dialog, ...Numeric, ...Date, ...File, ...Command, ...IfLoop); the name-to-handler
// table is in MacroReplaceClassKeywords.cpp. Every handler takes the call text ("%NAME(...)",
// without the range strings) and returns the text that replaces it; a handler whose pattern
// does not match returns the call text. Arguments come apart with MatchEx_Macro; handlers that
// report failures as their own wrap their work in RunInKeywordErrorFrame (KeywordErrorFrame.h).
//
// A processor and its lists belong to one thread. Members are declared in the class's order.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/CommonLibClass.h"
#include "common/regex/QxRegexp.h"
#include "common/tree/StructuredDataClass.h"
#include "common/tree/StructuredDataVisitor.h"
#include "macro/AnalyzedTexts.h"
#include "macro/KeywordNames.h"
#include "macro/LevelEventCallback.h"
#include "macro/LevelEventClass.h"
#include "macro/MacroReplaceCallback.h"

namespace veskolm::macro {

class MacroReplaceClass : public common::StructuredDataVisitor, public LevelEventCallback {
 public:
  MacroReplaceClass();
  // Empties both white lists, also nodes a caller handed over and still holds.
  ~MacroReplaceClass() override;
  MacroReplaceClass(const MacroReplaceClass&) = delete;
  MacroReplaceClass& operator=(const MacroReplaceClass&) = delete;

  // True where nobody watches (command line, service): the message-box, input-box and clipboard
  // keywords show nothing and leave the clipboard alone.
  bool ServiceMode() const { return serviceMode_; }
  void SetServiceMode(bool value) { serviceMode_ = value; }

  // The white list of the running pass: DATA entries keyed by keyword name (letter case
  // ignored). The getter gives the processor's own node, which callers fill in place; the
  // setter shares the caller's node.
  const common::StructuredDataPtr& ExecKeyword() const;
  void SetExecKeyword(const common::StructuredDataPtr& value) {
    execKeyword_ = value;
    execKeywordMade_ = true;
    execNames_ = nullptr;
  }
  // A white list that nobody changes, shared without a node: not owned, it must outlive the
  // passes. The getter above then gives a node of the processor's own with its names, which the
  // passes read from then on, so that a caller filling it never changes the shared names.
  void SetExecKeyword(const KeywordNames& value) {
    execKeyword_ = nullptr;
    execKeywordMade_ = true;
    execNames_ = &value;
  }
  // The names that the nested processors of IF and LOOP put on their white lists.
  const common::StructuredDataPtr& LoopIfExecKeyword() const;
  void SetLoopIfExecKeyword(const common::StructuredDataPtr& value) {
    loopIfExecKeyword_ = value;
    loopIfExecKeywordMade_ = true;
  }

  // The host that evaluates white-listed names the processor does not know; not owned, it must
  // outlive the passes. Nested processors of IF and LOOP call the same host.
  void SetCallBackObject(MacroReplaceCallback* value) { callBackObject_ = value; }

  // Seconds for which the file and folder keywords retry a failing operation.
  double DefaultRetrySec() const { return defaultRetrySec_; }
  void SetDefaultRetrySec(double value) { defaultRetrySec_ = value; }

  // The strings that open and close a call ("{" and "}" unless set).
  void SetRangeKeyword(const std::string& vStart, const std::string& vEnd);

  // The regular-expression library's match and replacement, unchanged.
  common::QxRegexpResult MatchEx_Through(const std::string& vPattern, const std::string& vString,
                                         std::int32_t vMatchMode) const;
  std::string Replace_Through(const std::string& vPattern, const std::string& vString) const;

  // One evaluation pass. Unbalanced range strings give "". Errors of handlers, of the host and
  // of the analysis (5000) end the pass and reach the caller; 91 for a white-listed name the
  // processor does not know while no host is set. No character 1 or 2 is left in the result.
  std::string MacroReplace(const std::string& vString);
  // The same for a text analysed already (AnalyzeForPass); one analysed with other range
  // strings than this processor's is analysed again.
  std::string MacroReplace(const std::shared_ptr<const AnalyzedText>& vAnalyzed);

  // Calls evaluated (by a handler, LOOP or the host) since the processor was made. What a pass
  // that evaluated none made of its text depends on the text and the white list alone.
  long EvaluatedCalls() const { return evaluatedCalls_; }

  // The walk of a pass over a nesting tree: each text goes to the running pass's level
  // accumulator with its node's level, each child node is visited in turn. A pass itself feeds
  // the accumulator the same texts straight from the analyser; 91 while no pass runs.
  void Visit(const common::StructuredDataPtr& vObj) override;

  // The keyword dispatcher: the text that replaces one closed level.
  std::string LevelEventClass_LevelEvent(const std::string& vString,
                                         std::int16_t vLevel) override;

  // Add the 42 names of the default list, in list order, without clearing first.
  void SetMainDefaultKeyword();
  void SetLoopDefaultKeyword();

  // The argument match of the keyword handlers (see MacroArguments.h).
  common::QxRegexpResult MatchEx_Macro(
      std::string_view vPattern, const std::string& vString,
      std::int32_t vMatchMode = common::kQxRegexpCaptureMode) const;

 private:
  using KeywordHandler = std::string (MacroReplaceClass::*)(const std::string& vString);

  // The built-in keywords other than LOOP, in capitals, with their handlers
  // (MacroReplaceClassKeywords.cpp).
  struct Builtin {
    std::string_view name;
    KeywordHandler handler;
  };
  static std::span<const Builtin> Builtins();
  static constexpr std::size_t kNoBuiltin = static_cast<std::size_t>(-1);
  // The position in Builtins of the keyword, by the name as written, compared with the keywords
  // in capitals; kNoBuiltin for others.
  static std::size_t BuiltinKeyword(std::string_view vName, const KeywordNames::Key& vKey);
  static KeywordHandler BuiltinHandler(std::size_t vBuiltin);
  // Whether the running pass's white list holds the name (raises 91 without a list).
  bool Listed(std::string_view vName, const KeywordNames::Key& vKey) const;
  // What a call of the name is in the running pass: on its white list or not, and its built-in
  // keyword when it is one.
  struct NameDispatch {
    bool listed = false;
    std::size_t builtin = kNoBuiltin;
  };
  NameDispatch DispatchOf(std::string_view vName) const;
  // The same for a call of an analysed text, remembered with the call while the pass's fixed
  // white list stays the one it was found under.
  NameDispatch DispatchOf(const CallSite& vSite) const;
  // A call the pass does not evaluate, as it was written.
  std::string PutBack(const std::string& vString, std::int16_t vLevel) const;
  // The answer to the text of a closed level: the text that replaces it, and whether it is a
  // call result, to be marked (characters 1 and 2 around it) in the text around it. vSite is
  // the analysed call the text is known to be, settled (CallSite::settled), else null.
  struct LevelAnswer {
    std::string text;
    bool marked = false;
  };
  LevelAnswer AnswerLevel(const std::string& vString, std::int16_t vLevel,
                          const CallSite* vSite);
  // The same with what the text says of the call (vSite's, when given).
  LevelAnswer AnswerCall(const std::string& vString, std::int16_t vLevel, const CallName& vName,
                         const CallSite* vSite);
  // The pass over an analysed text, its levels in the accumulator; true when the text of level 1
  // is known not to be a call's (its results may then lack their markers).
  bool WalkAnalyzed(const AnalyzedText& vAnalyzed, LevelEventClass& vLevels);
  // The white lists, raising 91 while a caller has set none.
  common::StructuredDataClass& ExecList() const;
  common::StructuredDataClass& LoopIfList() const;

  // IF and LOOP (MacroReplaceClassIfLoop.cpp).
  std::string ExecIf(const std::string& vString);
  std::string ExecLoop(const std::string& vString, const std::string& vLoopVariable);
  void SplitIfArgument(std::vector<std::string>& vParts, const common::StructuredDataPtr& vNode);
  std::string CompareIfCondition(const std::string& vOperator, const std::string& vLeft,
                                 const std::string& vRight, const std::string& vThen,
                                 const std::string& vElse) const;
  std::string NestedMacroReplace(const std::string& vString);
  // The lists of the processors of IF and LOOP (MacroReplaceClassIfLoop.cpp).
  struct NestedLists;
  const NestedLists& CurrentNestedLists() const;
  // A processor for an IF or LOOP of this one: same mode, host and retry time.
  std::unique_ptr<MacroReplaceClass> CreateNestedProcessor() const;

  // Text keywords (MacroReplaceClassText.cpp).
  std::string ExecTrim(const std::string& vString);
  std::string ExecLeft(const std::string& vString);
  std::string ExecRight(const std::string& vString);
  std::string ExecMid(const std::string& vString);
  std::string ExecLen(const std::string& vString);
  std::string ExecLeftB(const std::string& vString);
  std::string ExecRightB(const std::string& vString);
  std::string ExecMidB(const std::string& vString);
  std::string ExecLenB(const std::string& vString);
  std::string ExecReplace(const std::string& vString);
  std::string ExecFormat(const std::string& vString);
  std::string ExecStrConv(const std::string& vString);

  // Regular-expression keywords (MacroReplaceClassRegex.cpp).
  std::string ExecRegexCapture(const std::string& vString);
  std::string ExecRegexReplace(const std::string& vString);

  // Dialog and clipboard keywords (MacroReplaceClassDialog.cpp).
  std::string ExecMsgBox(const std::string& vString);
  std::string ExecInputBox(const std::string& vString);
  std::string ExecSetClipboardText(const std::string& vString);
  std::string ExecGetClipboardText(const std::string& vString);

  // Arithmetic keywords (MacroReplaceClassNumeric.cpp).
  std::string ExecCalc(const std::string& vString);
  std::string ExecRound(const std::string& vString);
  std::string ExecRoundDown(const std::string& vString);
  std::string ExecRoundUp(const std::string& vString);
  std::string ExecMod(const std::string& vString);

  // Date keywords (MacroReplaceClassDate.cpp).
  std::string ExecDate(const std::string& vString);
  std::string ExecDateAdd(const std::string& vString);
  std::string ExecIsDate(const std::string& vString);

  // File and folder keywords (MacroReplaceClassFile.cpp).
  std::string ExecCreateFolder(const std::string& vString);
  std::string ExecDeleteFile(const std::string& vString);
  std::string ExecDeleteFolder(const std::string& vString);
  std::string ExecExistsFile(const std::string& vString);
  std::string ExecExistsFolder(const std::string& vString);
  std::string ExecCopyFile(const std::string& vString);
  std::string ExecMultiCopyFile(const std::string& vString);
  std::string ExecMoveFile(const std::string& vString);
  std::string ExecIsFolderEmpty(const std::string& vString);
  std::string ExecGetSequenceFileName(const std::string& vString);
  std::string ExecChangeFolder(const std::string& vString);
  std::string ExecGetCreationTime(const std::string& vString);
  std::string ExecGetLastWriteTime(const std::string& vString);
  std::string ExecGetLastAccessTime(const std::string& vString);

  // SLEEP and COMMAND (MacroReplaceClassCommand.cpp).
  std::string ExecSleep(const std::string& vString);
  std::string ExecCommand(const std::string& vString);

  common::CommonLibClass commonLib_;
  // The processor's own lists are made when first asked for: most processors only ever run on
  // lists lent to them.
  mutable common::StructuredDataPtr execKeyword_;
  mutable common::StructuredDataPtr loopIfExecKeyword_;
  mutable const KeywordNames* execNames_ = nullptr;  // a fixed white list lent instead of a node
  mutable bool execKeywordMade_ = false;
  mutable bool loopIfExecKeywordMade_ = false;
  mutable std::shared_ptr<NestedLists> nestedLists_;
  LevelEventClass* levelEvent_ = nullptr;  // the running pass's accumulator, owned by the pass
  MacroReplaceCallback* callBackObject_ = nullptr;
  std::string rangeStart_ = "{";
  std::string rangeEnd_ = "}";
  double defaultRetrySec_ = 5.0;
  bool serviceMode_ = false;
  long evaluatedCalls_ = 0;
};

}  // namespace veskolm::macro
