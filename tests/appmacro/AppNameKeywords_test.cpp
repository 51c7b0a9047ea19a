// PAGE_NO, SETTING_NAME and PROC_NAME through the evaluator.
#include <gtest/gtest.h>

#include <string>

#include "AppMacroTestSupport.h"
#include "common/base/RaisedError.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;

// Builds small contexts, evaluates keyword texts through the shared fixture and compares the text
// that comes back. Step and Setting fill context_ in one go, while later tests change SetPath or
// SetName on it to reach states the builder does not give.
class AppNameKeywordsTest : public AppMacroTest {};

TEST_F(AppNameKeywordsTest, NamesOfTheStep) {
  context_ = ContextBuilder().Step("設定1", "P3", "移動処理", "請求書の振り分け").Page(7);
  EXPECT_EQ(Evaluate("{%PAGE_NO}|{%SETTING_NAME}|{%PROC_NAME}|{%PROC_NAME(ignored)}"),
            "7|請求書の振り分け|P3|P3");
  EXPECT_FALSE(Raised());
}

TEST_F(AppNameKeywordsTest, WithoutAPageOrAStep) {
  context_ = ContextBuilder().Setting("S", "表示名");
  EXPECT_EQ(Evaluate("{%PAGE_NO}|{%PROC_NAME}|{%SETTING_NAME}"), "0||表示名");
  // As a condition, the same empty step name leaves the keyword as written, where Evaluate gives
  // the empty text.
  EXPECT_EQ(EvaluateCondition("{%SETTING_NAME}{%PROC_NAME}"), "表示名{%PROC_NAME}");
}

TEST_F(AppNameKeywordsTest, ProcNameIsTheThirdFieldOfTheStepPath) {
  // Splitting "\A\B\C\" at the backslashes gives "", A, B, C, "", so B is third. "\A\" has an
  // empty third field.
  for (const auto& [path, name] : std::vector<std::pair<std::string, std::string>>{
           {"\\A\\B\\", "B"}, {"\\A\\", ""}, {"", ""}, {"\\A\\B\\C\\", "B"}, {"\\A\\B", "B"}}) {
    context_.SetPath = path;
    EXPECT_EQ(Evaluate("[{%PROC_NAME}]"), "[" + name + "]") << path;
  }
}

TEST_F(AppNameKeywordsTest, SettingNameOfAnUnknownSettingEndsTheEvaluation) {
  context_ = ContextBuilder().Setting("S", "表示名");
  context_.SetName = "\\Other\\";
  try {
    Evaluate("{%SETTING_NAME}");
    // Without this line the test would pass when nothing is thrown.
    ADD_FAILURE() << "no error";
  } catch (const common::RaisedError& error) {
    EXPECT_EQ(error.Number(), common::kErrTreeKey);
  }
  // A setting without a display name gives the empty text.
  context_.ProcPropertySet->CreateThread("\\Other\\");
  EXPECT_EQ(Evaluate("[{%SETTING_NAME}]"), "[]");
}

}  // namespace
}  // namespace veskolm::appmacro
