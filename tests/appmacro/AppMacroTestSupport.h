// Shared by the application vocabulary's tests: a builder for the context a callback hands to
// its answerers, and a fixture that evaluates texts the way the engine's callers do, with the
// thread's messages recorded and its status read back.
//
//   AppMacroTest-derived test:
//     context_ = ContextBuilder().File("/in/sub/a.xdw").FileNo(3, 5).Step("S1", "P1", "移動");
//     EXPECT_EQ(Evaluate("{%FILE_NAME}"), "a.xdw");            // rule A, as a move step
//     EXPECT_EQ(Evaluate("{%CHANGE_FILE()}", kRuleB), "{%CHANGE_FILE()}");
//     EXPECT_EQ(messages_.Texts("Msg1"), ...);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "appmacro/AppKeywordCallback.h"
#include "appmacro/AppMacroContext.h"
#include "appmacro/AppMacroReplaceClass.h"
#include "common/tree/StructuredDataClass.h"
#include "run/RunThreadState.h"
#include "support/ThreadMessages.h"

namespace veskolm::appmacro::testing {

inline constexpr AppCallbackRule kRuleA = AppCallbackRule::kRuleA;
inline constexpr AppCallbackRule kRuleB = AppCallbackRule::kRuleB;

// A context with every tree present and empty; each call adds one piece.
class ContextBuilder {
 public:
  ContextBuilder() {
    c_.BasicSet = common::StructuredDataClass::Create();
    c_.DetailSet = common::StructuredDataClass::Create();
    c_.ProcPropertySet = common::StructuredDataClass::Create();
    c_.AnalyzeData = common::StructuredDataClass::Create();
    c_.UserData = common::StructuredDataClass::Create();
    c_.DbList = common::StructuredDataClass::Create();
  }

  // The file being processed.
  ContextBuilder& File(std::string path) {
    c_.PathFileName = std::move(path);
    return *this;
  }
  // The path PUT_BACK_FILE restores (only the macro step and nested runs set it).
  ContextBuilder& SavedFile(std::string path) {
    c_.SavePathFileName = std::move(path);
    return *this;
  }
  ContextBuilder& FileNo(std::int32_t number, std::int32_t count) {
    c_.NowProcFileNo = number;
    c_.TotalFileCount = count;
    return *this;
  }
  ContextBuilder& Page(std::int16_t page, std::int16_t scopeEndPage = 0) {
    c_.NowProcPage = page;
    c_.NowProcScopeEndPage = scopeEndPage;
    return *this;
  }
  // The setting evaluated for (SetName) and its display name in ProcPropertySet.
  ContextBuilder& Setting(const std::string& key, const std::string& displayName) {
    c_.SetName = "\\" + key + "\\";
    c_.ProcPropertySet->CreateThread(c_.SetName)->AddData(displayName, "Text");
    return *this;
  }
  // The setting and the step evaluated for (SetName, SetPath) and their display names.
  ContextBuilder& Step(const std::string& setKey, const std::string& stepKey,
                       const std::string& stepDisplayName, const std::string& setDisplayName = "") {
    Setting(setKey, setDisplayName.empty() ? setKey : setDisplayName);
    c_.SetPath = c_.SetName + stepKey + "\\";
    c_.ProcPropertySet->CreateThread(c_.SetPath)->AddData(stepDisplayName, "Text");
    return *this;
  }
  // A named text of the global data ("グローバルデータ" of BasicSet).
  ContextBuilder& GlobalData(const std::string& name, const std::string& text) {
    c_.BasicSet->CreateThread("グローバルデータ")->AddData(text, name);
    return *this;
  }
  ContextBuilder& Document(std::shared_ptr<docuworks::DocuWorksFileClass> document) {
    c_.RefDwFile = std::move(document);
    return *this;
  }

  AppMacroContext Build() const { return c_; }
  operator AppMacroContext() const { return c_; }  // NOLINT: reads as a context where one is due

 private:
  AppMacroContext c_;
};

// Records the thread's messages and leaves the run's per-thread block as it found it.
class AppMacroTest : public ::testing::Test {
 protected:
  void TearDown() override {
    auto& state = run::ThisRunThread();
    state.gCallProgramName.clear();
    state.gCancelFileFlag = false;
    state.gCancelFlag = false;
  }

  // The text through the runner, its keywords answered by a callback over context_ with the
  // rule given (A: the engine and most steps; B: the macro step). The callback's context,
  // PathFileName and RefDwFile as the rule left them, stays in callback_.
  std::string Evaluate(const std::string& text, AppCallbackRule rule = kRuleA) {
    callback_ = std::make_unique<AppKeywordCallback>(context_, rule);
    AppMacroReplaceClass runner;
    return runner.MacroReplace(text, callback_.get());
  }
  // The run condition's form.
  std::string EvaluateCondition(const std::string& text) {
    callback_ = std::make_unique<AppKeywordCallback>(context_, kRuleA);
    AppMacroReplaceClass runner;
    return runner.MacroReplace2(text, callback_.get());
  }

  static std::int16_t Status() { return run::ThisRunThread().gErrorCode; }
  static bool Raised() { return run::ThisRunThread().gErrorRaised; }
  // The detail of the one status-8 message written to "Msg1" (what follows the status's own
  // words); a note of how many messages there were when that is not what was written.
  std::string MacroErrorDetail() const {
    const std::string words = "マクロでエラー発生が発生しました。 ";
    const std::vector<std::string> msg1 = messages_.Texts("Msg1");
    if (msg1.size() != 1 || msg1[0].rfind(words, 0) != 0) {
      return "<" + std::to_string(msg1.size()) + " messages, not one of status 8>";
    }
    return msg1[0].substr(words.size());
  }

  veskolm::testing::ThreadMessages messages_;
  AppMacroContext context_ = ContextBuilder();
  std::unique_ptr<AppKeywordCallback> callback_;
};

}  // namespace veskolm::appmacro::testing
