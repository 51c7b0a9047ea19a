// The paper-size file: the copy shipped beside the programs, reading a file of the test's own,
// the first paper that fits within a tolerance, and what broken entries raise.
#include "settings/PaperSizeFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/base/CodePage.h"
#include "common/base/ProgramFolder.h"
#include "common/base/RaisedError.h"
#include "support/TempDir.h"

namespace veskolm::settings {
namespace {

using common::RaisedError;
using common::StructuredDataClass;
using common::StructuredDataPtr;
using testing::TempDir;

// Checks paper sizes kept in a tree with one thread per paper and its sides as text.
// LoadPaperSizeFile gets the tree from a file, ReadPaperSize converts one paper by name, and
// FindFittingPaperSize walks the papers in order until both sides of one lie within the tolerance.
// This record feeds Papers, which builds such trees in memory, so that overlapping and broken
// entries can be tried without a file.
struct Paper {
  std::string name;
  std::string w;
  std::string h;
};

// An empty side is left out of the thread, so "" in a case means a missing entry. The papers go in
// as listed, which matters because the search takes the first that fits.
StructuredDataPtr Papers(const std::vector<Paper>& papers) {
  StructuredDataPtr tree = StructuredDataClass::Create();
  for (const Paper& paper : papers) {
    StructuredDataPtr thread = tree->CreateThread(paper.name);
    if (!paper.w.empty()) thread->AddData(paper.w, "W");
    if (!paper.h.empty()) thread->AddData(paper.h, "H");
  }
  return tree;
}

// Gives 0 when nothing was raised, which the cases below use as their expected value for success.
long RaisedNumber(const std::function<void()>& call) {
  try {
    call();
  } catch (const RaisedError& error) {
    return error.Number();
  }
  return 0;
}

TEST(PaperSizeFileTest, TheShippedFileServesBothOrientationsOfEveryPaper) {
  const std::string path = ProgramPaperSizeFilePath();
  EXPECT_EQ(path, common::ProgramFolder() + "/PaperSize.ini");
  const StructuredDataPtr papers = LoadPaperSizeFile(path);
  ASSERT_TRUE(papers) << path;
  ASSERT_GT(papers->Count(), 0);
  // The conversion step looks a paper up with "縦" or "横" appended by the image's orientation,
  // so every name ends in one of them and has its partner with the sides swapped.
  for (std::int16_t i = 1; i <= papers->Count(); ++i) {
    // Entries are numbered from 1 up to and including Count().
    const std::string name = papers->DataKeyOfNumber(i);
    const PaperSize paper = ReadPaperSize(*papers, name);
    const bool portrait = name.ends_with("縦");
    ASSERT_TRUE(portrait || name.ends_with("横")) << name;
    // Equal sides count as portrait here, so a square paper's "横" entry would fail this check.
    EXPECT_EQ(portrait, paper.H >= paper.W) << name;
    // Both endings take three bytes in UTF-8, so cutting three bytes removes exactly the one
    // character: "A4縦" becomes "A4".
    const std::string partner = name.substr(0, name.size() - 3) + (portrait ? "横" : "縦");
    const PaperSize turned = ReadPaperSize(*papers, partner);
    EXPECT_EQ(turned.W, paper.H) << name;
    EXPECT_EQ(turned.H, paper.W) << name;
  }
  // The sides are in hundredths of a millimetre: A4's 210 by 297 mm is 21000 by 29700.
  const PaperSize a4 = ReadPaperSize(*papers, "A4縦");
  EXPECT_EQ(a4.W, 21000);
  EXPECT_EQ(a4.H, 29700);
  // 29650 is 50 below 29700 and 21040 is 40 above 21000, both within 100.
  EXPECT_EQ(FindFittingPaperSize(*papers, 29650, 21040, 100), "A4横");
}

TEST(PaperSizeFileTest, AFileIsReadFromItsSectionAndAMissingOneGivesNothing) {
  TempDir dir;
  // Another section stands first with an entry of its own, so finding just the two papers shows
  // that reading keeps to the paper section.
  const std::string path = dir.Write(
      "紙.ini", common::ToAnsi("[!LABEL_Other]\t1\r\nX\t1\r\n"
                               "[!LABEL_PaperSize]\t6\r\n"
                               "[!Thread]\tはがき縦\tはがき縦\r\n\tW\t10000\r\n\tH\t14800\r\n"
                               "[!Thread]\tA4縦\tA4縦\r\n\tW\t21000\r\n\tH\t29700\r\n"));
  const StructuredDataPtr papers = LoadPaperSizeFile(path);
  ASSERT_TRUE(papers);
  EXPECT_EQ(papers->GetAllDataKey(","), "はがき縦,A4縦");
  EXPECT_EQ(ReadPaperSize(*papers, "はがき縦").H, 14800);
  // A missing file gives a null pointer and raises nothing; raising is a separate call.
  EXPECT_FALSE(LoadPaperSizeFile(dir.File("missing.ini")));
  try {
    RaisePaperSizeFileNotFound("/x/PaperSize.ini");
  } catch (const RaisedError& error) {
    EXPECT_EQ(error.Number(), common::kErrValidation);
    EXPECT_EQ(error.Description(), "/x/PaperSize.iniが見つかりません。");
  }
}

TEST(PaperSizeFileTest, TheFirstPaperWithinTheToleranceWins) {
  // The second paper lies only 50 from the first on each side, so many pages fit both and the
  // order decides.
  const StructuredDataPtr papers = Papers(
      {{"A4縦", "21000", "29700"}, {"近い紙", "21050", "29750"}, {"A4横", "29700", "21000"}});
  struct Case {
    std::int32_t width, height, tolerance;
    std::optional<std::string> paper;
  };
  // A width of 21101 is 101 from the first paper but 51 from the second; 21151 is 101 from the
  // second and fits none. Even a tolerance of 5000 does not turn a page, since 29700 and 21000 are
  // 8700 apart.
  const Case cases[] = {
      {21000, 29700, 100, "A4縦"},
      {21100, 29800, 100, "A4縦"},  // both bounds count as inside
      {20900, 29600, 100, "A4縦"},
      {21101, 29800, 100, "近い紙"},  // past the first, within the next
      {21151, 29700, 100, std::nullopt},
      {21000, 29700, 0, "A4縦"},
      {29700, 21000, 0, "A4横"},  // a landscape page needs a landscape entry
      {29700, 21000, 5000, "A4横"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindFittingPaperSize(*papers, c.width, c.height, c.tolerance), c.paper)
        << c.width << "x" << c.height << "±" << c.tolerance;
  }
  EXPECT_EQ(FindFittingPaperSize(*StructuredDataClass::Create(), 1, 1, 1), std::nullopt);
}

TEST(PaperSizeFileTest, BrokenEntriesRaiseOnlyWhenTheSearchReachesThem) {
  struct Case {
    std::vector<Paper> papers;
    long raised;  // 0: the first paper fits and nothing is raised
  };
  // A4 fits before the broken entry is reached, while A3 is 8700 too wide and lets the search go
  // on. 2147483647 is still a 32-bit value and overflows only once the tolerance of 1 is added;
  // 2147483648 is too large by itself.
  const Case cases[] = {
      {{{"A4縦", "21000", "29700"}, {"壊れ", "", "29700"}}, 0},
      {{{"A3縦", "29700", "42000"}, {"壊れ", "", "29700"}}, common::kErrTypeMismatch},
      {{{"A3縦", "29700", "42000"}, {"壊れ", "21000", "二万"}}, common::kErrTypeMismatch},
      {{{"A3縦", "29700", "42000"}, {"大きすぎ", "2147483647", "29700"}}, common::kErrOverflow},
      {{{"大きすぎ", "2147483648", "29700"}}, common::kErrOverflow},
  };
  for (const Case& c : cases) {
    const StructuredDataPtr papers = Papers(c.papers);
    EXPECT_EQ(RaisedNumber([&] { FindFittingPaperSize(*papers, 21000, 29700, 1); }), c.raised)
        << c.papers.back().name;
  }
  // An entry that is no thread.
  const StructuredDataPtr papers = Papers({{"A3縦", "29700", "42000"}});
  // This puts a plain value beside the threads; A3 does not fit, so the search gets to it.
  papers->AddData("21000", "紙");
  EXPECT_EQ(RaisedNumber([&] { FindFittingPaperSize(*papers, 21000, 29700, 1); }),
            common::kErrObjectNotSet);
  // Reading a paper by a name that is not there raises, whereas a search without a match gives an
  // empty result.
  EXPECT_EQ(RaisedNumber([&] { ReadPaperSize(*papers, "B5縦"); }), common::kErrTreeKey);
}

}  // namespace
}  // namespace veskolm::settings
