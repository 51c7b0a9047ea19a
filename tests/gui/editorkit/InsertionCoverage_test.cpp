// What the insertion menu's templates call, all families together: every built-in keyword of
// the macro processor, its IF and LOOP, and every application keyword but the eight aliases;
// and nothing the processor or the application does not know.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "appmacro/AppMacroReplaceClass.h"
#include "gui/editorkit/InsertionEntries.h"
#include "gui/editorkit/StepEntries.h"
#include "macro/MacroDefaultKeywords.h"

namespace veskolm::gui::editorkit {
namespace {

// The template texts of all fixed and step families are collected, the keywords called in them are
// picked out with a pattern, and that set is compared with the keywords the macro processor and
// the application declare. The comparison runs both ways: a keyword that no template calls and a
// called name that nobody declares are each listed in the failure message. A new keyword therefore
// needs a template, or a place among the aliases.
std::vector<std::string> AllTemplates() {
  std::vector<std::string> templates;
  const FixedFamily fixed[] = {
      FixedFamily::kDate,       FixedFamily::kFileName,     FixedFamily::kControl,
      FixedFamily::kString,     FixedFamily::kMath,         FixedFamily::kExec,
      FixedFamily::kExec2,      FixedFamily::kUserData,     FixedFamily::kGlobalData,
      FixedFamily::kPluginData, FixedFamily::kDocuWorksApi, FixedFamily::kBrowserForm,
      FixedFamily::kDatabase,
  };
  for (const auto family : fixed) {
    for (const auto& entry : FixedFamilyEntries(family, common::LocalNow())) {
      templates.push_back(entry.templateText);
    }
  }
  // A setting with a step of every node type.
  std::vector<SettingStep> steps;
  std::int32_t position = 0;
  // The step families build their entries from the steps of a setting, so one step of each type is
  // supplied: S2 at position 0 up to S10 at position 8.
  for (const char* type : {"2", "3", "4", "5", "6", "7", "8", "9", "10"}) {
    steps.push_back({position++, std::string("S") + type, type});
  }
  for (const auto family : {StepFamily::kReadData, StepFamily::kFileTo, StepFamily::kResult}) {
    for (const auto& entry : StepFamilyEntries(family, steps)) templates.push_back(entry.templateText);
  }
  return templates;
}

std::set<std::string> CalledKeywords() {
  std::set<std::string> called;
  // A call opens with {% and a name in capitals, digits and underscores; the capture holds the
  // name alone, so "{%IF(" gives IF. The search goes on behind each name, so calls nested in
  // another call's arguments are found too.
  const std::regex call(R"(\{%([A-Z0-9_]+))");
  for (const auto& text : AllTemplates()) {
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
      called.insert((*it)[1]);
    }
  }
  return called;
}

TEST(InsertionCoverageTest, TemplatesCallEveryKeywordButTheAliases) {
  std::set<std::string> expected = {"IF", "LOOP"};
  for (const auto keyword : macro::kDefaultKeywordList) expected.emplace(keyword);
  // The aliases are left out of the expected names, so a template that called one would be
  // reported as unknown.
  const std::set<std::string> aliases = {"GET_G",         "GET_U",           "SET_U",
                                         "TOTAL_PAGE",    "SYNBOL_POSITION", "SYNBOL_ANGLE",
                                         "SYNBOL_COUNT",  "SYNBOL_PAGE"};
  const auto table = appmacro::AppMacroReplaceClass::KeywordTable();
  // A changed number of application keywords stops the test here, before the comparison, so that
  // the expectations are looked at again.
  ASSERT_EQ(table.size(), 133u);
  for (const auto& row : table) {
    if (!aliases.contains(std::string(row.name))) expected.emplace(row.name);
  }

  const std::set<std::string> called = CalledKeywords();
  std::vector<std::string> missing, unknown;
  for (const auto& keyword : expected) {
    if (!called.contains(keyword)) missing.push_back(keyword);
  }
  for (const auto& keyword : called) {
    if (!expected.contains(keyword)) unknown.push_back(keyword);
  }
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
  EXPECT_TRUE(unknown.empty()) << ::testing::PrintToString(unknown);
}

}  // namespace
}  // namespace veskolm::gui::editorkit
