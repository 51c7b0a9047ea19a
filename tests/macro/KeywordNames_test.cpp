// Fixed white lists: a name is on one exactly when a white list node with the same names holds
// it, and a processor lent one never lets a caller change the names other processors share.
#include "macro/KeywordNames.h"

#include <gtest/gtest.h>

#include <string>

#include "MacroTestSupport.h"
#include "common/tree/StructuredDataClass.h"
#include "macro/LentWhiteLists.h"
#include "macro/MacroReplaceClass.h"
#include "macro/RecentNames.h"

namespace veskolm::macro {
namespace {

using testing::FakeHost;

TEST(KeywordNamesTest, ANameIsFoundExactlyWhenANodeWithTheSameNamesHasIt) {
  const std::string names[] = {
      "DATE", "LEFT", "BASE_FILE_NAME", "GET_SEQUENCE_FILENAME", "IF", "A",
      "straße",                      // folds to "strasse"
      "日付", "ＤＡＴＥ",            // full-width letters fold to full-width lower case
      std::string(70, 'L'),          // past the names folded in place
      "MIXED_Case_Name_Of_Twenty_3", "k\xC3\xA9y",
  };
  KeywordNames fixed;
  const common::StructuredDataPtr node = common::StructuredDataClass::Create();
  for (const std::string& name : names) {
    fixed.Add(name);
    if (!node->Exists(name)) node->AddData(name, name);
  }
  const std::string lookups[] = {
      "date", "Date", "DATE", "DATE ", " DATE", "DAT", "DATEX", "left", "lEfT",
      "base_file_name", "BASE_FILE_NAMe", "BASE_FILE_NAM", "BASE_FILE_NAME_",
      "get_sequence_filename", "GET_SEQUENCE_FILENAMEX", "if", "iF", "a", "b", "",
      "STRASSE", "STRAẞE", "straße", "strasse",
      "\xEF\xBC\xA4\xEF\xBC\xA1\xEF\xBC\xB4\xEF\xBC\xA5",          // ＤＡＴＥ
      "\xEF\xBD\x84\xEF\xBD\x81\xEF\xBD\x94\xEF\xBD\x85",          // ｄａｔｅ
      "日付", "日付 ",
      std::string(70, 'l'), std::string(71, 'L'), std::string(69, 'L'),
      std::string(64, 'L'), "mixed_case_name_of_twenty_3", "MIXED_CASE_NAME_OF_TWENTY_",
      "K\xC3\x89Y", "KEY",
      "\xE2\x84\xAA" "EY",                                         // Kelvin sign: folds to "k"
      "\xC5\xBF" "TRASSE",                                         // long s: folds to "s"
      "\xFF" "DATE", "DATE\xFF",                                   // not UTF-8
      std::string("DA\0TE", 5), std::string("DATE\0", 5),
  };
  for (const std::string& lookup : lookups) {
    EXPECT_EQ(fixed.Contains(lookup), node->Exists(lookup)) << ::testing::PrintToString(lookup);
  }
  // Each name found is the one added, and a later spelling of a name adds nothing.
  EXPECT_EQ(fixed.Names().size(), static_cast<std::size_t>(node->Count()));
  fixed.Add("date");
  EXPECT_EQ(fixed.Names().size(), static_cast<std::size_t>(node->Count()));
  EXPECT_EQ(fixed.Find("Base_File_Name"), 2u);
  EXPECT_EQ(fixed.Find("NONE"), KeywordNames::kNone);
  EXPECT_FALSE(KeywordNames().Contains("DATE"));
}

// Letter case of a built-in name: ignored for ASCII; beyond it the name in capitals must be the
// keyword (the long s is an "S" in capitals), while the white list matches by folding.
TEST(KeywordNamesTest, BuiltInNamesBeyondAsciiAreTheKeywordInCapitals) {
  FakeHost host;
  EXPECT_EQ(testing::OnePass("{%STR_CONV(ab,1)}", {"str_conv"}, &host), "AB");
  EXPECT_EQ(testing::OnePass("{%str_conv(ab,1)}", {"STR_CONV"}, &host), "%str_conv(ab,1)");
  EXPECT_EQ(testing::OnePass("{%\xC5\xBFTR_CONV(ab,1)}", {"STR_CONV"}, &host),
            "%\xC5\xBFTR_CONV(ab,1)");  // the keyword's own pattern wants capitals
  EXPECT_TRUE(host.calls.empty());
  // The Kelvin sign folds to "k" but stays itself in capitals: a listed name, not a built-in.
  EXPECT_EQ(testing::OnePass("{%\xE2\x84\xAA" "EY(a)}", {"KEY"}, &host), "?\xE2\x84\xAA" "EY");
  ASSERT_EQ(host.calls.size(), 1u);
}

TEST(KeywordNamesTest, AProcessorLentFixedNamesGivesCallersAListOfItsOwn) {
  const KeywordNames shared{"ECHO", "X"};
  FakeHost host;
  host.Returns("X", "x");
  MacroReplaceClass processor;
  processor.SetCallBackObject(&host);
  {
    LentWhiteLists lent(processor);
    lent.Use(shared, nullptr);
    EXPECT_EQ(processor.MacroReplace("{%ECHO(a)}{%X()}{%Y()}"), "ax{%Y()}");
    // A caller changing the list it gets changes this processor's passes only.
    const common::StructuredDataPtr own = processor.ExecKeyword();
    ASSERT_EQ(own->Count(), 2);
    own->DeleteData("X");
    own->AddData("Y", "Y");
    EXPECT_EQ(processor.MacroReplace("{%ECHO(a)}{%X()}{%Y()}"), "a{%X()}?Y");
  }
  EXPECT_EQ(shared.Names().size(), 2u);
  EXPECT_TRUE(shared.Contains("X"));
  EXPECT_FALSE(shared.Contains("Y"));
  MacroReplaceClass other;
  other.SetCallBackObject(&host);
  LentWhiteLists lent(other);
  lent.Use(shared, nullptr);
  EXPECT_EQ(other.MacroReplace("{%ECHO(a)}{%X()}{%Y()}"), "ax{%Y()}");
}

// What a pass made of a name for a fixed list is kept while the list stays as it is: another
// list, one changed since, or one made where an ended one lay, is looked at afresh.
TEST(KeywordNamesTest, ANameIsLookedUpAfreshInAnotherOrAChangedList) {
  FakeHost host;
  host.Returns("X", "x");
  const auto pass = [&](const KeywordNames& list) {
    MacroReplaceClass processor;
    processor.SetCallBackObject(&host);
    LentWhiteLists lent(processor);
    lent.Use(list, nullptr);
    return processor.MacroReplace("{%X()}{%ECHO(e)}");
  };
  KeywordNames echo{"ECHO"};
  const KeywordNames both{"ECHO", "X"};
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(pass(echo), "{%X()}e");
    EXPECT_EQ(pass(both), "xe");
  }
  const std::uint64_t before = echo.Serial();
  echo.Add("x");
  EXPECT_NE(echo.Serial(), before);
  EXPECT_EQ(pass(echo), "xe");
  echo.Add("ECHO");  // nothing added, nothing changed
  EXPECT_EQ(pass(echo), "xe");
  for (int round = 0; round < 4; ++round) {
    {
      const KeywordNames scoped{"X"};
      EXPECT_EQ(pass(scoped), "x{%ECHO(e)}");
    }
    const KeywordNames other{"ECHO"};
    EXPECT_EQ(pass(other), "{%X()}e");
  }
  // Copies and sets moved from are other sets.
  KeywordNames copy = both;
  EXPECT_NE(copy.Serial(), both.Serial());
  EXPECT_EQ(pass(copy), "xe");
  KeywordNames moved = std::move(copy);
  EXPECT_EQ(pass(moved), "xe");
  EXPECT_EQ(pass(copy), "{%X()}{%ECHO(e)}");  // NOLINT(bugprone-use-after-move): emptied
  copy = KeywordNames{"X"};
  EXPECT_EQ(pass(copy), "x{%ECHO(e)}");
}

// What is kept is found under its own table and name only, whatever names share its place.
TEST(KeywordNamesTest, RecentNamesAnswerOnlyForTheirTableAndName) {
  RecentNames<int, 4> recent;
  const std::string names[] = {"DATE", "LEFT", "BASE_FILE_NAME", "D", "", "date", "DATEX",
                               std::string(39, 'N')};
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < std::size(names); ++i) {
      for (std::uint64_t table = 1; table <= 3; ++table) {
        recent.Add(table, names[i], static_cast<int>(10 * i + table));
        const int* found = recent.Find(table, names[i]);
        ASSERT_NE(found, nullptr) << names[i];
        EXPECT_EQ(*found, static_cast<int>(10 * i + table));
      }
    }
    for (std::size_t i = 0; i < std::size(names); ++i) {
      for (std::uint64_t table = 1; table <= 4; ++table) {
        if (const int* found = recent.Find(table, names[i])) {
          EXPECT_EQ(*found, static_cast<int>(10 * i + table)) << names[i] << " " << table;
        }
      }
    }
  }
  recent.Add(1, std::string(40, 'N'), 99);
  EXPECT_EQ(recent.Find(1, std::string(40, 'N')), nullptr);
  EXPECT_EQ(RecentNames<int>().Find(1, "DATE"), nullptr);
}

}  // namespace
}  // namespace veskolm::macro
