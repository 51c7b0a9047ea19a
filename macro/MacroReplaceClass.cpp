// The evaluation pass and the keyword dispatcher of the macro processor.
#include "macro/MacroReplaceClass.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/base/TrimBlanks.h"
#include "macro/AnalyzedTexts.h"
#include "macro/LevelAnalyzeClass2.h"
#include "macro/MacroArguments.h"
#include "macro/MacroDefaultKeywords.h"
#include "macro/RecentNames.h"

namespace veskolm::macro {
namespace {

constexpr const char* kSource = "MacroReplaceClass";

// Points the processor at the accumulator of the running pass and back at the one before when
// the pass ends, so that a host evaluating a text on the same processor from inside a keyword
// leaves the outer pass intact.
class RunningPass {
 public:
  RunningPass(LevelEventClass*& slot, LevelEventClass* accumulator)
      : slot_(slot), previous_(slot) {
    slot_ = accumulator;
  }
  ~RunningPass() { slot_ = previous_; }
  RunningPass(const RunningPass&) = delete;
  RunningPass& operator=(const RunningPass&) = delete;

 private:
  LevelEventClass*& slot_;
  LevelEventClass* previous_;
};

// The accumulators of the passes running on this thread, kept with the room their texts took for
// the passes after them: a step's texts are evaluated for every file. A pass nested in another
// (a host evaluating a text from inside a keyword) takes the next one.
class PassAccumulator {
 public:
  explicit PassAccumulator(LevelEventCallback* callback) : held_(ThreadHeld()) {
    if (held_.inUse == held_.accumulators.size()) {
      held_.accumulators.push_back(std::make_unique<LevelEventClass>());
    }
    accumulator_ = held_.accumulators[held_.inUse++].get();
    accumulator_->Reset();
    accumulator_->SetCallBackObject(callback);
  }
  ~PassAccumulator() { --held_.inUse; }
  PassAccumulator(const PassAccumulator&) = delete;
  PassAccumulator& operator=(const PassAccumulator&) = delete;

  LevelEventClass* operator->() const { return accumulator_; }
  LevelEventClass* get() const { return accumulator_; }

 private:
  struct Held {
    std::vector<std::unique_ptr<LevelEventClass>> accumulators;
    std::size_t inUse = 0;
  };
  // Out of line, so that a pass asks for the thread's storage once.
  [[gnu::noinline]] static Held& ThreadHeld() {
    thread_local Held held;
    return held;
  }

  Held& held_;
  LevelEventClass* accumulator_;
};

// Removes the characters 1 and 2; the stretches without them, a text's most, eight bytes at a
// time.
void EraseResultMarkers(std::string& text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  const auto hasByte = [](std::uint64_t word, std::uint64_t byte) {
    const std::uint64_t x = word ^ (byte * kOnes);
    return ((x - kOnes) & ~x & kHighs) != 0;
  };
  std::size_t first = 0;
  for (; first + 8 <= text.size(); first += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + first, 8);
    if (hasByte(word, kResultStart) || hasByte(word, kResultEnd)) break;
  }
  // Every byte is written and the markers are written over: no branch for each byte.
  char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t to = first;
  for (std::size_t from = first; from < size; ++from) {
    const char c = data[from];
    data[to] = c;
    to += static_cast<unsigned char>(c - kResultStart) > 1 ? 1 : 0;
  }
  text.resize(to);
}

// A call's text: a "%" and its name, everything up to the first "(" (or the end), at least one
// character, letter case and blanks kept.
bool IsCallText(std::string_view text) {
  return text.size() >= 2 && text[0] == '%' && text[1] != '(';
}

bool StartsWithLoop(std::string_view name) {
  if (name.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    char c = name[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != "LOOP"[i]) return false;
  }
  return true;
}

void AddDefaultList(common::StructuredDataClass& list) {
  for (std::string_view name : kDefaultKeywordList) {
    const std::string key(name);
    list.AddData(key, key);
  }
}

const common::StructuredDataPtr& MadeOnce(common::StructuredDataPtr& list, bool& made) {
  if (!made) {
    list = common::StructuredDataClass::Create();
    made = true;
  }
  return list;
}

}  // namespace

MacroReplaceClass::MacroReplaceClass() = default;

MacroReplaceClass::~MacroReplaceClass() {
  if (execKeyword_) execKeyword_->Clear();
  if (loopIfExecKeyword_) loopIfExecKeyword_->Clear();
}

void MacroReplaceClass::SetRangeKeyword(const std::string& vStart, const std::string& vEnd) {
  rangeStart_ = vStart;
  rangeEnd_ = vEnd;
}

common::QxRegexpResult MacroReplaceClass::MatchEx_Through(const std::string& vPattern,
                                                          const std::string& vString,
                                                          std::int32_t vMatchMode) const {
  return common::QxRegexpMatchEx(vPattern, vString, vMatchMode);
}

std::string MacroReplaceClass::Replace_Through(const std::string& vPattern,
                                               const std::string& vString) const {
  return common::QxRegexpReplace(vPattern, vString);
}

common::QxRegexpResult MacroReplaceClass::MatchEx_Macro(std::string_view vPattern,
                                                        const std::string& vString,
                                                        std::int32_t vMatchMode) const {
  return MatchMacroArguments(vPattern, vString, vMatchMode);
}

std::string MacroReplaceClass::MacroReplace(const std::string& vString) {
  return MacroReplace(AnalyzeForPass(vString, rangeStart_, rangeEnd_));
}

std::string MacroReplaceClass::MacroReplace(const std::shared_ptr<const AnalyzedText>& vAnalyzed) {
  if (!vAnalyzed) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  if (vAnalyzed->start != rangeStart_ || vAnalyzed->end != rangeEnd_) {
    return MacroReplace(vAnalyzed->text);
  }
  // Held for the pass: passes nested in it may analyse other texts meanwhile.
  const std::shared_ptr<const AnalyzedText> analyzed = vAnalyzed;
  PassAccumulator accumulator(this);
  RunningPass pass(levelEvent_, accumulator.get());

  // The texts reach the accumulator in the order and with the levels that a walk of the
  // nesting tree (Visit) gives them, without the tree being built: a pass needs nothing else.
  const std::vector<LevelSegment>& segments = analyzed->segments;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const std::size_t whole = analyzed->wholeLevelOf[i];
    if (whole != AnalyzedText::kNotWhole) {
      accumulator->PushCall(analyzed->wholeLevels[whole], segments[i].level);
    } else {
      accumulator->PushString(segments[i].text, segments[i].level);
    }
  }
  // The whole text is answered as flushing it would answer it; a text that is no call, nearly
  // every one, is its own answer and needs no copy.
  std::string result = accumulator->TakeLevelText(1);
  if (IsCallText(result)) result = LevelEventClass_LevelEvent(result, 1);
  EraseResultMarkers(result);
  return result;
}

void MacroReplaceClass::Visit(const common::StructuredDataPtr& vObj) {
  if (levelEvent_ == nullptr) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  const std::int16_t count = vObj->Count();
  for (std::int16_t i = 1; i <= count; ++i) {
    if (vObj->DataTypeOfNumber(i) == common::StructuredDataClass::kTypeThread) {
      vObj->ThreadOfNumber(i)->Accept(*this);
    } else {
      levelEvent_->PushString(vObj->DataValueOfNumber(i), vObj->LevelNo());
    }
  }
}

std::string MacroReplaceClass::PutBack(const std::string& vString, std::int16_t vLevel) const {
  if (vLevel >= 2) return rangeStart_ + vString + rangeEnd_;
  return vString;
}

const common::StructuredDataPtr& MacroReplaceClass::ExecKeyword() const {
  if (execNames_ != nullptr) {
    execKeyword_ = common::StructuredDataClass::Create();
    for (const std::string& name : execNames_->Names()) execKeyword_->AddData(name, name);
    execNames_ = nullptr;
  }
  return MadeOnce(execKeyword_, execKeywordMade_);
}

const common::StructuredDataPtr& MacroReplaceClass::LoopIfExecKeyword() const {
  return MadeOnce(loopIfExecKeyword_, loopIfExecKeywordMade_);
}

common::StructuredDataClass& MacroReplaceClass::ExecList() const {
  const auto& list = ExecKeyword();
  if (!list) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  return *list;
}

bool MacroReplaceClass::Listed(std::string_view vName, const KeywordNames::Key& vKey) const {
  if (execNames_ != nullptr) return execNames_->Contains(vKey);
  return ExecList().Exists(std::string(vName));
}

MacroReplaceClass::NameDispatch MacroReplaceClass::DispatchOf(std::string_view vName) const {
  // A fixed white list answers alike for as long as it keeps its serial, and the built-in table
  // never changes: the names a step's texts call for every file are looked up once.
  thread_local RecentNames<NameDispatch> recent;
  if (execNames_ != nullptr) {
    if (const NameDispatch* known = recent.Find(execNames_->Serial(), vName)) return *known;
  }
  const KeywordNames::Key key(vName);
  NameDispatch dispatch;
  dispatch.listed = Listed(vName, key);
  if (dispatch.listed) dispatch.handler = BuiltinKeyword(vName, key);
  if (execNames_ != nullptr) recent.Add(execNames_->Serial(), vName, dispatch);
  return dispatch;
}

common::StructuredDataClass& MacroReplaceClass::LoopIfList() const {
  const auto& list = LoopIfExecKeyword();
  if (!list) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  return *list;
}

std::string MacroReplaceClass::LevelEventClass_LevelEvent(const std::string& vString,
                                                          std::int16_t vLevel) {
  if (!IsCallText(vString)) return PutBack(vString, vLevel);
  const std::size_t open = vString.find('(', 1);
  std::string_view name = std::string_view(vString).substr(
      1, open == std::string::npos ? std::string::npos : open - 1);

  bool loop = false;
  std::string loopVariable;
  if (StartsWithLoop(name)) {
    const auto match = common::QxRegexpMatchEx("/LOOP (.+)? .+/k", name,
                                               common::kQxRegexpCaptureMode);
    // With more than one blank between the parts the pattern takes blanks into the variable,
    // which itself never holds one.
    if (HasGroups(match, 1)) loopVariable = common::TrimBlanks((*match)[3]);
    name = "LOOP";
    loop = true;
  }
  const NameDispatch dispatch = DispatchOf(name);
  if (!dispatch.listed) return PutBack(vString, vLevel);

  ++evaluatedCalls_;
  const KeywordHandler handler = loop ? nullptr : dispatch.handler;
  if (!loop && handler == nullptr && callBackObject_ == nullptr) {
    common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  }
  std::string result =
      loop                 ? ExecLoop(vString, loopVariable)
      : handler != nullptr ? (this->*handler)(vString)
                           : callBackObject_->MacroReplaceClass_ReplaceCustom(std::string(name), vString);
  if (!result.empty() && name != "IF" && name != "LOOP") {
    result.insert(result.begin(), kResultStart);
    result.push_back(kResultEnd);
  }
  return result;
}

void MacroReplaceClass::SetMainDefaultKeyword() { AddDefaultList(ExecList()); }

void MacroReplaceClass::SetLoopDefaultKeyword() { AddDefaultList(LoopIfList()); }

}  // namespace veskolm::macro
