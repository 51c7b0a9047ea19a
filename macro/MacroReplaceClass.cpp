// The evaluation pass and the keyword dispatcher of the macro processor.
#include "macro/MacroReplaceClass.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "common/base/RaisedError.h"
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
  const bool topNoCall = WalkAnalyzed(*analyzed, *accumulator.get());
  // The whole text is answered as flushing it would answer it; a text that is no call, nearly
  // every one, is its own answer and needs no copy.
  std::string result = accumulator->TakeLevelText(1);
  if (!topNoCall && IsCallText(result)) result = LevelEventClass_LevelEvent(result, 1);
  EraseResultMarkers(result);
  return result;
}

// The texts reach the accumulator in the order and with the levels that a walk of the nesting
// tree (Visit) gives them, without the tree being built. The levels that close are answered as
// the accumulator's pushes and flushes would answer them, but with what the analysis found of
// their calls, and each answer goes straight into the level below.
bool MacroReplaceClass::WalkAnalyzed(const AnalyzedText& vAnalyzed, LevelEventClass& vLevels) {
  const std::vector<LevelSegment>& segments = vAnalyzed.segments;
  const bool ownSites = vAnalyzed.owner == std::this_thread::get_id();
  // The markers of a result serve the call around it, and the start of the whole text when that
  // makes it a call's. Once the start of level 1, markers included, tells that it does not, the
  // results that join it need none: their markers would only be removed again at the end.
  bool topNoCall = false;
  const auto answerInto = [&](std::int16_t level, const LevelAnswer& answer) {
    std::string& below = vLevels.LevelText(static_cast<std::int16_t>(level - 1));
    if (answer.marked && level == 2 && !topNoCall) {
      topNoCall = below.empty() || below[0] != '%' || (below.size() >= 2 && below[1] == '(');
    }
    if (!answer.marked || (level == 2 && topNoCall)) {
      below.append(answer.text);
      return;
    }
    below.push_back(kResultStart);
    below.append(answer.text);
    below.push_back(kResultEnd);
  };
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const LevelSegment& segment = segments[i];
    const std::size_t siteAt = vAnalyzed.siteOf[i];
    const CallSite* site =
        ownSites && siteAt != AnalyzedText::kNoSite ? &vAnalyzed.sites[siteAt] : nullptr;
    const std::size_t whole = vAnalyzed.wholeLevelOf[i];
    if (whole != AnalyzedText::kNotWhole) {
      const std::string& call = vAnalyzed.wholeLevels[whole];
      // A walk meets a whole level after the level below it, with nothing in it yet: the call
      // is answered from the analysed text itself, as PushCall would hand it over.
      if (segment.level <= vLevels.CurrentLevel() || !vLevels.LevelText(segment.level).empty()) {
        vLevels.PushCall(call, segment.level);
        continue;
      }
      vLevels.SetCurrentLevel(segment.level);
      answerInto(segment.level, AnswerLevel(call, segment.level, site));
      vLevels.SetCurrentLevel(static_cast<std::int16_t>(segment.level - 1));
      continue;
    }
    const std::int16_t closing = vLevels.CurrentLevel();
    if (segment.level < closing) {
      if (closing != segment.level + 1) {
        vLevels.PushString(segment.text, segment.level);
        continue;
      }
      // Taken out of the level: the answer may push into this accumulator meanwhile.
      std::string text = vLevels.TakeLevelText(closing);
      // The call's first text tells what the call is unless something else was pushed first.
      if (site != nullptr && (!site->settled || !text.starts_with(site->head))) site = nullptr;
      LevelAnswer answer = AnswerLevel(text, closing, site);
      vLevels.GiveBackRoom(closing, text);
      answerInto(closing, answer);
    }
    vLevels.LevelText(segment.level).append(segment.text);
    vLevels.SetCurrentLevel(segment.level);
  }
  return topNoCall;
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
  if (dispatch.listed) dispatch.builtin = BuiltinKeyword(vName, key);
  if (execNames_ != nullptr) recent.Add(execNames_->Serial(), vName, dispatch);
  return dispatch;
}

MacroReplaceClass::NameDispatch MacroReplaceClass::DispatchOf(const CallSite& vSite) const {
  if (execNames_ == nullptr) return DispatchOf(vSite.name.name);
  const std::uint64_t list = execNames_->Serial();
  if (vSite.dispatchList != list) {
    const NameDispatch dispatch = DispatchOf(vSite.name.name);
    vSite.dispatch = !dispatch.listed ? 0 : dispatch.builtin == kNoBuiltin ? 1 : 2 + dispatch.builtin;
    vSite.dispatchList = list;
  }
  NameDispatch dispatch;
  dispatch.listed = vSite.dispatch != 0;
  if (vSite.dispatch >= 2) dispatch.builtin = vSite.dispatch - 2;
  return dispatch;
}

common::StructuredDataClass& MacroReplaceClass::LoopIfList() const {
  const auto& list = LoopIfExecKeyword();
  if (!list) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  return *list;
}

std::string MacroReplaceClass::LevelEventClass_LevelEvent(const std::string& vString,
                                                          std::int16_t vLevel) {
  LevelAnswer answer = AnswerLevel(vString, vLevel, nullptr);
  if (answer.marked) {
    answer.text.insert(answer.text.begin(), kResultStart);
    answer.text.push_back(kResultEnd);
  }
  return std::move(answer.text);
}

MacroReplaceClass::LevelAnswer MacroReplaceClass::AnswerLevel(const std::string& vString,
                                                              std::int16_t vLevel,
                                                              const CallSite* vSite) {
  if (vSite != nullptr) return AnswerCall(vString, vLevel, vSite->name, vSite);
  return AnswerCall(vString, vLevel, NameOfCall(vString), nullptr);
}

MacroReplaceClass::LevelAnswer MacroReplaceClass::AnswerCall(const std::string& vString,
                                                             std::int16_t vLevel,
                                                             const CallName& vName,
                                                             const CallSite* vSite) {
  if (!vName.call) return {PutBack(vString, vLevel)};
  const NameDispatch dispatch = vSite != nullptr ? DispatchOf(*vSite) : DispatchOf(vName.name);
  if (!dispatch.listed) return {PutBack(vString, vLevel)};

  ++evaluatedCalls_;
  if (vName.loop) return {ExecLoop(vString, vName.loopVariable)};
  if (dispatch.builtin == kNoBuiltin && callBackObject_ == nullptr) {
    common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  }
  LevelAnswer answer{dispatch.builtin != kNoBuiltin
                         ? (this->*BuiltinHandler(dispatch.builtin))(vString)
                         : callBackObject_->MacroReplaceClass_ReplaceCustom(vName.name, vString)};
  answer.marked = vName.marksResult && !answer.text.empty();
  return answer;
}

void MacroReplaceClass::SetMainDefaultKeyword() { AddDefaultList(ExecList()); }

void MacroReplaceClass::SetLoopDefaultKeyword() { AddDefaultList(LoopIfList()); }

}  // namespace veskolm::macro
