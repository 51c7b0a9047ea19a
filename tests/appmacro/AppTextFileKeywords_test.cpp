// The text and file keywords through the evaluator: SPLIT and JOIN, FILE_READ and FILE_WRITE,
// FILE_READ_AND_MACRO_EXECUTE, SEARCH_FILE and REMOVE_CONTROL_CHAR, with the lists they leave in
// the run's user data and the status each failure reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "AppMacroTestSupport.h"
#include "UserDataTestSupport.h"
#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "support/TempDir.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;
using testing::kRuleA;
using testing::kRuleB;
using testing::Table;
using testing::TableEntries;
using Texts = std::vector<std::string>;

// The fixture gives each test a run on one input file and a temporary folder of its own, then
// drives the keywords through Evaluate. A test checks a keyword in up to four places: the text
// Evaluate returns, the table left in the user data, the files on disk, and the status or "Msg1"
// messages.
class AppTextFileKeywordsTest : public AppMacroTest {
 protected:
  void SetUp() override {
    context_ = ContextBuilder().File("/in/a.xdw");
    // Failing opens are retried; the tests need not wait for them.
    common::ThisThread().sleeper = [](std::chrono::milliseconds) {};
  }
  void TearDown() override {
    // The sleeper belongs to the thread, not to the fixture, so it is cleared here; otherwise
    // later tests on this thread would run with the empty one.
    common::ThisThread().sleeper = nullptr;
    AppMacroTest::TearDown();
  }
  // Reads through context_ at the moment of the call, so it shows the latest Evaluate and still
  // works in a test that builds a new context.
  TableEntries UserTable(const std::string& name) const { return Table(context_.UserData, name); }
  // A text file as the system writes them: the code page, CR LF.
  std::string TextFile(const std::string& name, const std::string& text) {
    // Only the encoding is converted. Line breaks go to the file as the caller wrote them, so a
    // test must spell out CR LF itself.
    return dir_.Write(name, common::ToAnsi(text));
  }
  std::string FileText(const std::string& path) const {
    return common::FromAnsi(veskolm::testing::TempDir::Read(path));
  }
  veskolm::testing::TempDir dir_;
};

// The expected list is compared whole and in order: the "Count" entry first, then the items under
// the keys "1", "2" and so on.
struct SplitCase {
  const char* name;
  std::string call;
  TableEntries list;
  // Google Test finds this function by its argument type and prints the case name; without it a
  // failure would show the raw bytes of the struct.
  friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class AppSplitTest : public AppTextFileKeywordsTest,
                     public ::testing::WithParamInterface<SplitCase> {};

TEST_P(AppSplitTest, FillsTheList) {
  // Whatever X held before is replaced.
  context_.UserData->CreateThread("X")->AddData("old", "9");
  // The angle brackets show that a successful call leaves no text behind and that the text around
  // it is kept.
  EXPECT_EQ(Evaluate("<{" + GetParam().call + "}>"), "<>");
  // The whole table is compared, so the old entry under "9" would be noticed if SPLIT only added
  // to the table.
  EXPECT_EQ(UserTable("X"), GetParam().list);
  EXPECT_EQ(Status(), 0);
  EXPECT_FALSE(Raised());
}

// In EmptyFieldsKept each "\," is a comma inside an argument: the text is "a,b,,c" and the
// delimiter ",", which gives four items with the third empty. An empty text gives no item at all,
// whereas "p;q;" gives a third, empty one. Delimiter words can be joined, so vbCrLfvbTab stands
// for the three characters CR, LF and tab, but they must be spelled exactly: VBTAB splits at those
// five letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppSplitTest,
    ::testing::Values(
        SplitCase{"EmptyFieldsKept",
                  R"(%SPLIT(a\,b\,\,c,\,,X))",
                  {{"Count", "4"}, {"1", "a"}, {"2", "b"}, {"3", ""}, {"4", "c"}}},
        SplitCase{"EmptyText", "%SPLIT(,;,X)", {{"Count", "0"}}},
        SplitCase{"TrailingDelimiter", "%SPLIT(p;q;,;,X)", {{"Count", "3"}, {"1", "p"}, {"2", "q"}, {"3", ""}}},
        SplitCase{"LinesByWord",
                  "%SPLIT(行1\r\n行2\r\n行3,vbCrLf,X)",
                  {{"Count", "3"}, {"1", "行1"}, {"2", "行2"}, {"3", "行3"}}},
        SplitCase{"WordsJoined", "%SPLIT(a\r\n\tb,vbCrLfvbTab,X)", {{"Count", "2"}, {"1", "a"}, {"2", "b"}}},
        SplitCase{"OtherWordsAreLiteral", "%SPLIT(aVBTABb,VBTAB,X)", {{"Count", "2"}, {"1", "a"}, {"2", "b"}}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST_F(AppTextFileKeywordsTest, SplitReplacesAPlainEntryAndTakesCommasFromInnerResults) {
  context_.UserData->AddData("plain", "X");
  // AddData takes the value first and the key second, so this stores "1,2" under the key "v".
  context_.UserData->CreateThread("S")->AddData("1,2", "v");
  // The comma in the inner result "1,2" does not separate arguments; it reaches SPLIT as text and
  // is split there by the delimiter "\,".
  EXPECT_EQ(Evaluate("{%SPLIT({%GET_U(S,v)},\\,,X)}"), "");
  EXPECT_EQ(UserTable("X"), (TableEntries{{"Count", "2"}, {"1", "1"}, {"2", "2"}}));
}

TEST_F(AppTextFileKeywordsTest, JoinGluesTheCountAndTheItems) {
  // JOIN takes every plain value in table order, and "Count" is the first of them, hence the
  // leading 2. The list name ignores case, and an empty delimiter joins the values directly.
  EXPECT_EQ(Evaluate("{%SPLIT(a;b,;,X)}{%JOIN(X,-)}|{%JOIN(x,)}|{%JOIN(X,vbTab)}"),
            "2-a-b|2ab|2\ta\tb");
  // Sub-threads are skipped.
  context_.UserData->Thread("X")->CreateThread("sub")->AddData("hidden", "h");
  EXPECT_EQ(Evaluate("{%JOIN(X,\\,)}"), "2,a,b");
  EXPECT_FALSE(Raised());
}

// A failed call stays in the text by default and becomes empty under kRuleB; a message is reported
// in both cases.
TEST_F(AppTextFileKeywordsTest, JoinFailures) {
  context_.UserData->AddData("v", "Plain");
  EXPECT_EQ(Evaluate("{%JOIN(Missing,-)}"), "{%JOIN(Missing,-)}");
  EXPECT_EQ(Evaluate("{%JOIN(Plain,-)}", kRuleB), "");
  // With one argument the call does not have the form of JOIN, so it gets the general "could not
  // be obtained" message and not a JOIN error.
  EXPECT_EQ(Evaluate("{%JOIN(Plain)}"), "{%JOIN(Plain)}");
  const Texts msg1 = messages_.Texts("Msg1");
  ASSERT_EQ(msg1.size(), 3u);
  EXPECT_EQ(msg1[0],
            "マクロでエラー発生が発生しました。 指定されたユーザーデータが存在しません。(Missing) "
            "マクロ = {%JOIN(Missing,-)}");
  // Searching backwards from position 0 can only match at the start, so this checks the fixed
  // beginning of the message and leaves the error text after it open.
  EXPECT_EQ(msg1[1].rfind("マクロでエラー発生が発生しました。 ", 0), 0u);
  EXPECT_EQ(msg1[2], "文書からキーワードを取得できませんでした。マクロ = {%JOIN(Plain)}");
}

TEST_F(AppTextFileKeywordsTest, FileReadListsTheLinesOfTheFile) {
  const std::string file = TextFile("in.txt", "一行目\r\nsecond, with comma\r\n\r\nlast");
  EXPECT_EQ(Evaluate("{%FILE_READ(" + file + ",L)}"), "");
  // A comma in a line does not split it, an empty line keeps its number, and the last line counts
  // without a line break after it.
  EXPECT_EQ(UserTable("L"), (TableEntries{{"Count", "4"},
                                          {"1", "一行目"},
                                          {"2", "second, with comma"},
                                          {"3", ""},
                                          {"4", "last"}}));
  // A file that is not there, or cannot be read, gives an empty list and no message.
  EXPECT_EQ(Evaluate("{%FILE_READ(" + dir_.File("missing.txt") + ",L)}{%FILE_READ(" + dir_.Str() +
                     ",M)}"),
            "");
  // L held four lines before, so a failed read also replaces the old list and does not leave it
  // standing.
  EXPECT_EQ(UserTable("L"), (TableEntries{{"Count", "0"}}));
  EXPECT_EQ(UserTable("M"), (TableEntries{{"Count", "0"}}));
  EXPECT_TRUE(messages_.All().empty());
  // Surplus arguments belong to the data name.
  EXPECT_EQ(Evaluate("{%FILE_READ(" + file + ",a,b)}"), "");
  // Five entries are the count and the four lines, stored under the name "a,b".
  EXPECT_EQ(UserTable("a,b").size(), 5u);
  // A comma inside the path is written "\,".
  const std::string commaFile = TextFile("x,y.txt", "z");
  EXPECT_EQ(Evaluate("{%FILE_READ(" + dir_.File("x\\,y.txt") + ",C)}"), "");
  EXPECT_EQ(UserTable("C"), (TableEntries{{"Count", "1"}, {"1", "z"}}));
}

TEST_F(AppTextFileKeywordsTest, FileWriteWritesEveryValueOfTheList) {
  const std::string in = TextFile("in.txt", "α\r\nβ");
  const std::string out = dir_.File("out.txt");
  // The calls run from left to right, so L is filled before it is written. FILE_READ leaves no
  // text, and "True" comes from FILE_WRITE alone.
  EXPECT_EQ(Evaluate("{%FILE_READ(" + in + ",L)}{%FILE_WRITE(" + out + ",L,OUTPUT)}"), "True");
  EXPECT_EQ(FileText(out), "2\r\nα\r\nβ\r\n");
  // Any mode but "OUTPUT" exactly appends; a sub-thread writes an empty line.
  context_.UserData->Thread("L")->CreateThread("sub");
  EXPECT_EQ(Evaluate("{%FILE_WRITE(" + out + ",L,output)}"), "True");
  EXPECT_EQ(FileText(out), "2\r\nα\r\nβ\r\n2\r\nα\r\nβ\r\n\r\n");
  EXPECT_EQ(Evaluate("{%FILE_WRITE(" + out + ",L,OUTPUT)}"), "True");
  // OUTPUT starts the file anew: the two earlier blocks are gone and one block remains, with the
  // empty line of the sub-thread at its end.
  EXPECT_EQ(FileText(out), "2\r\nα\r\nβ\r\n\r\n");
  EXPECT_FALSE(Raised());
}

TEST_F(AppTextFileKeywordsTest, FileWriteFailures) {
  context_.UserData->CreateThread("L")->AddData("x", "1");
  context_.UserData->AddData("v", "Plain");
  const std::string out = dir_.File("out.txt");
  const std::string noFolder = dir_.File("no/such/out.txt");
  EXPECT_EQ(Evaluate("{%FILE_WRITE(" + out + ",Missing,OUTPUT)}"),
            "{%FILE_WRITE(" + out + ",Missing,OUTPUT)}");
  EXPECT_EQ(Evaluate("{%FILE_WRITE(" + noFolder + ",L,OUTPUT)}", kRuleB), "");
  EXPECT_EQ(Evaluate("{%FILE_WRITE(" + out + ",Plain,OUTPUT)}", kRuleB), "");
  const Texts msg1 = messages_.Texts("Msg1");
  ASSERT_EQ(msg1.size(), 3u);
  EXPECT_EQ(msg1[0], "引数の名前に該当するデータが存在しません。 Name = Missing マクロ = {%FILE_WRITE(" +
                         out + ",Missing,OUTPUT)}");
  EXPECT_EQ(msg1[1], "マクロでエラー発生が発生しました。 FileWriteClass:出力ファイルがオープンできません。 "
                     "マクロ = {%FILE_WRITE(" + noFolder + ",L,OUTPUT)}");
  EXPECT_EQ(msg1[2].rfind("マクロでエラー発生が発生しました。 ", 0), 0u);
  // Two of the failed calls named this path, one with a missing list and one with a plain entry;
  // neither may leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(AppTextFileKeywordsTest, FileReadAndMacroExecuteRunsTheGlobalMacroForEveryLine) {
  // The macro logs the current line, the count and the file name, so each message shows what the
  // list held while that line was being handled.
  context_ = ContextBuilder()
                 .File("/in/a.xdw")
                 .GlobalData("each", "{%LOG_OUT({%GET_U(L,1)} {%GET_U(L,Count)} {%FILE_NAME})}");
  const std::string file = TextFile("lines.txt", "一\r\n二\r\n三\r\n");
  EXPECT_EQ(Evaluate("<{%FILE_READ_AND_MACRO_EXECUTE(" + file + ",L,each)}>"), "<>");
  // The count is already 3 at the first line, so it is stored before the macro first runs. The CR
  // LF at the end of the file does not add a fourth, empty line.
  EXPECT_EQ(messages_.Texts("Msg1"), (Texts{"一 3 a.xdw", "二 3 a.xdw", "三 3 a.xdw"}));
  // The list keeps the count and the last line only.
  EXPECT_EQ(UserTable("L"), (TableEntries{{"Count", "3"}, {"1", "三"}}));
  EXPECT_FALSE(Raised());
}

TEST_F(AppTextFileKeywordsTest, FileReadAndMacroExecuteFailures) {
  const std::string file = TextFile("lines.txt", "first\r\nsecond");
  const std::string call = "%FILE_READ_AND_MACRO_EXECUTE(" + file + ",L,nothing)";
  EXPECT_EQ(Evaluate("{" + call + "}"), "{" + call + "}");
  EXPECT_EQ(messages_.Texts("Msg1"),
            Texts{"マクロでエラー発生が発生しました。 "
                  "グローバルデータに指定された名前が存在しません。(nothing) マクロ = {" + call + "}"});
  // The run stops at the first line: the count and "first" were stored before the name was looked
  // up, and "second" never took its place.
  EXPECT_EQ(UserTable("L"), (TableEntries{{"Count", "2"}, {"1", "first"}}));

  // An empty file runs nothing and asks for no global data.
  messages_.Clear();
  const std::string empty = TextFile("empty.txt", "");
  // The name "nothing" is still undefined here; with no line to handle it is not looked up, so no
  // error follows.
  EXPECT_EQ(Evaluate("{%FILE_READ_AND_MACRO_EXECUTE(" + empty + ",L,nothing)}"), "");
  EXPECT_EQ(UserTable("L"), (TableEntries{{"Count", "0"}}));
  EXPECT_TRUE(messages_.All().empty());
}

TEST_F(AppTextFileKeywordsTest, SearchFileListsHitsAfterWhatTheListHolds) {
  dir_.Write("a.xdw", "");
  dir_.Write("b.pdf", "");
  dir_.Write("c.txt", "");
  dir_.Write("sub/d.XDW", "");
  const std::string folder = dir_.Str();
  EXPECT_EQ(Evaluate("{%SEARCH_FILE(" + folder + ",*.xdw,H,CURRENT_DIR)}"), "");
  // Only the top folder was searched, so sub/d.XDW is missing, and unlike SPLIT this list has no
  // "Count" entry.
  EXPECT_EQ(UserTable("H"), (TableEntries{{"1", folder + "/a.xdw"}}));
  // The scope in any letter case; the new hits are numbered on after the old ones.
  EXPECT_EQ(Evaluate("{%SEARCH_FILE(" + folder + "/,*.xdw,H,sub_dir,FILE,NAME)}"), "");
  TableEntries hits = UserTable("H");
  // One old hit and two new ones: a.xdw is listed again although it is already there, and d.XDW
  // matches *.xdw because the pattern ignores case.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], (std::pair<std::string, std::string>{"1", folder + "/a.xdw"}));
  EXPECT_EQ(hits[1].first, "2");
  EXPECT_EQ(hits[2].first, "3");
  Texts names = {hits[1].second, hits[2].second};
  // The order in which a search returns its hits is not part of the test, so the names are sorted
  // before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Texts{"a.xdw", "d.XDW"}));
  // Several patterns; folders.
  EXPECT_EQ(Evaluate("{%SEARCH_FILE(" + folder + ",*.pdf;*.txt,P,CURRENT_DIR,,NAME)}"
                     "{%SEARCH_FILE(" + folder + ",*,F,CURRENT_DIR,FOLDER)}"),
            "");
  TableEntries patterns = UserTable("P");
  std::sort(patterns.begin(), patterns.end(),
            [](const auto& x, const auto& y) { return x.second < y.second; });
  EXPECT_EQ(patterns.size(), 2u);
  EXPECT_EQ(patterns[0].second, "b.pdf");
  EXPECT_EQ(patterns[1].second, "c.txt");
  // The pattern * fits the three files as well, but FOLDER lists folders only.
  EXPECT_EQ(UserTable("F"), (TableEntries{{"1", folder + "/sub"}}));
  EXPECT_FALSE(Raised());
}

// Unlike the failures above, this error is not turned into a message and a status; it leaves
// Evaluate as an exception.
TEST_F(AppTextFileKeywordsTest, SearchFileOfAMissingFolderEndsTheEvaluation) {
  try {
    Evaluate("{%SEARCH_FILE(" + dir_.File("missing") + ",*.xdw,H,CURRENT_DIR)}");
    ADD_FAILURE() << "no error";
  } catch (const common::RaisedError& error) {
    EXPECT_EQ(error.Number(), common::kErrFileOperation);
  }
}

TEST_F(AppTextFileKeywordsTest, RemoveControlCharCopiesWithoutControlBytes) {
  // The explicit lengths fix the byte counts, seven for the first part. The literal "\x1b" "c" is
  // written in two pieces because c is a hex digit and would otherwise be read as part of the
  // escape.
  const std::string in = dir_.Write("in.txt", std::string("a\x01\tb\x7f\r\n", 7) + common::ToAnsi("表") +
                                                  std::string("\x1b" "c", 2));
  const std::string out = dir_.Write("out.txt", "old");
  EXPECT_EQ(Evaluate("{%REMOVE_CONTROL_CHAR(" + in + "," + out + ")}"), "");
  // The bytes 01, 7F and 1B are gone while tab, CR, LF and the two-byte character stay, and the
  // earlier content "old" has been replaced.
  EXPECT_EQ(veskolm::testing::TempDir::Read(out), "a\tb\r\n" + common::ToAnsi("表") + "c");
  const std::string missing = dir_.File("missing.txt");
  EXPECT_EQ(Evaluate("{%REMOVE_CONTROL_CHAR(" + missing + "," + out + ")}"),
            "{%REMOVE_CONTROL_CHAR(" + missing + "," + out + ")}");
  ASSERT_EQ(messages_.Texts("Msg1").size(), 1u);
  EXPECT_EQ(messages_.Texts("Msg1")[0].rfind("マクロでエラー発生が発生しました。 ", 0), 0u);
}

}  // namespace
}  // namespace veskolm::appmacro
