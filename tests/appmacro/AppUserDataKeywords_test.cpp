// The user-data keywords through the evaluator: setting, reading, counting, testing and deleting
// entries, saving a table to the user-data file and loading it back, splitting and sorting.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "AppMacroTestSupport.h"
#include "UserDataTestSupport.h"
#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "run/RunThreadState.h"
#include "support/TempDir.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;
using testing::kRuleB;
using testing::Table;
using testing::TableEntries;
using Texts = std::vector<std::string>;

// The fixture keeps the context of its base and adds a temporary folder, a sleeper that does not
// wait, and helpers to fill and read user-data tables. Tests lay out tables with Fill, run
// keywords through Evaluate and compare the tables afterwards, including the order of their
// entries.
class AppUserDataKeywordsTest : public AppMacroTest {
 protected:
  void SetUp() override { common::ThisThread().sleeper = [](std::chrono::milliseconds) {}; }
  void TearDown() override {
    // The sleeper is state of the thread and would otherwise stay in place for the tests that
    // follow.
    common::ThisThread().sleeper = nullptr;
    AppMacroTest::TearDown();
  }
  TableEntries UserTable(const std::string& name) const { return Table(context_.UserData, name); }
  // Entries are added in the given order, which the keywords that read by number rely on.
  void Fill(const std::string& name, const TableEntries& entries) {
    auto table = context_.UserData->CreateThread(name);
    // The pairs are key and value, but AddData takes the value first.
    for (const auto& [key, value] : entries) table->AddData(value, key);
  }
  veskolm::testing::TempDir dir_;
};

struct ReadCase {
  const char* name;
  std::string text;
  std::string result;
  // Makes Google Test print the case name in place of the bytes of the struct.
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class AppUserDataReadTest : public AppUserDataKeywordsTest,
                            public ::testing::WithParamInterface<ReadCase> {};

TEST_P(AppUserDataReadTest, Reads) {
  Fill("Form", {{"Name", "山田"}, {"k,x", "comma key"}, {"Empty", ""}, {"3", "three"}});
  // Sub becomes the fifth entry of Form, after Name, "k,x", Empty and "3". Position 5 therefore
  // has a key but no value of its own, and position 6 is the first one beyond the end.
  context_.UserData->Thread("Form")->CreateThread("Sub");
  context_.UserData->AddData("plain", "Plain");
  EXPECT_EQ(Evaluate(GetParam().text), GetParam().result);
  EXPECT_FALSE(Raised());
}

// Square brackets make an empty result visible. Reading something that is not there gives empty
// text, 0 or False without an error. Numbers start at 1, so 0 finds nothing, and a sub-table
// counts as an entry: the count is 5, its key reads "Sub" and its value reads as empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppUserDataReadTest,
    ::testing::Values(
        ReadCase{"Get", "{%GET_USER_DATA(Form,Name)}", "山田"},
        ReadCase{"GetAlias", "{%GET_U(Form,Name)}", "山田"},
        ReadCase{"NamesAndKeysIgnoreCase", "{%GET_U(form,NAME)}", "山田"},
        ReadCase{"SurplusCommasBelongToTheKey", "{%GET_U(Form,k,x)}", "comma key"},
        ReadCase{"MissingKey", "[{%GET_U(Form,none)}]", "[]"},
        ReadCase{"MissingTable", "[{%GET_U(None,Name)}]", "[]"},
        ReadCase{"ByNumber", "{%GET_USER_DATA_BY_NUMBER(Form,1)}", "山田"},
        ReadCase{"ByNumberZero", "[{%GET_USER_DATA_BY_NUMBER(Form,0)}]", "[]"},
        ReadCase{"ByNumberBeyondTheCount", "[{%GET_USER_DATA_BY_NUMBER(Form,6)}]", "[]"},
        ReadCase{"ByNumberOfASubTable", "[{%GET_USER_DATA_BY_NUMBER(Form,5)}]", "[]"},
        ReadCase{"ByNumberOfAMissingTable", "[{%GET_USER_DATA_BY_NUMBER(None,1)}]", "[]"},
        ReadCase{"KeyByNumber", "{%GET_USER_DATA_KEY_BY_NUMBER(Form,2)}", "k,x"},
        ReadCase{"KeyByNumberOfASubTable", "{%GET_USER_DATA_KEY_BY_NUMBER(Form,5)}", "Sub"},
        ReadCase{"Count", "{%GET_USER_DATA_COUNT(Form)}", "5"},
        ReadCase{"CountOfAMissingTable", "{%GET_USER_DATA_COUNT(None)}", "0"},
        ReadCase{"Exists", "{%GET_USER_DATA_EXISTS(FORM,empty)}", "True"},
        ReadCase{"ExistsMissingKey", "{%GET_USER_DATA_EXISTS(Form,none)}", "False"},
        ReadCase{"ExistsMissingTable", "{%GET_USER_DATA_EXISTS(None,Name)}", "False"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST_F(AppUserDataKeywordsTest, SetUserData) {
  // An empty key stands for the current count plus one, so the two calls store under "1" and "2".
  // SET_U is the short name of the same keyword.
  EXPECT_EQ(Evaluate("{%SET_USER_DATA(T,,x)}{%SET_U(T,,x)}"), "");
  EXPECT_EQ(UserTable("T"), (TableEntries{{"1", "x"}, {"2", "x"}}));
  // After the first is deleted the count is 1 again, so the empty key "2" replaces the second.
  EXPECT_EQ(Evaluate("{%DELETE_USER_DATA(T,1)}{%SET_U(T,,y)}"), "");
  EXPECT_EQ(UserTable("T"), (TableEntries{{"2", "y"}}));
  // The value takes the surplus commas and line breaks; a key set again keeps its place.
  EXPECT_EQ(Evaluate("{%SET_U(t,k,a,b)}{%SET_U(T,m,一\r\n二)}{%SET_U(T,K,c)}"), "");
  // "t" and "T" are the same table, and "k" and "K" the same key. The second call replaces the
  // value "a,b" and the spelling of the key, but the entry stays ahead of "m".
  EXPECT_EQ(UserTable("T"), (TableEntries{{"2", "y"}, {"K", "c"}, {"m", "一\r\n二"}}));
  // Set from inner results, commas and all; an empty value.
  EXPECT_EQ(Evaluate("{%SET_U(T,copy,{%GET_U(T,k)}\\,{%GET_U(T,m)})}{%SET_U(T,none,)}"), "");
  // An entry with an empty value exists; only the EXISTS keyword can tell it from a missing one,
  // as reading gives empty text for both.
  EXPECT_EQ(Evaluate("{%GET_U(T,copy)}|{%GET_USER_DATA_EXISTS(T,none)}"), "c,一\r\n二|True");
  // A plain entry of the name becomes a table.
  context_.UserData->AddData("v", "P");
  EXPECT_EQ(Evaluate("{%SET_U(P,a,1)}"), "");
  EXPECT_EQ(UserTable("P"), (TableEntries{{"a", "1"}}));
  EXPECT_FALSE(Raised());
}

TEST_F(AppUserDataKeywordsTest, DeleteUserData) {
  Fill("T", {{"a", "1"}, {"b", "2"}});
  Fill("U", {{"a", "1"}});
  // Two arguments delete one entry, one argument the whole table, both without regard to case. A
  // missing key or table is passed over without an error.
  EXPECT_EQ(Evaluate("{%DELETE_USER_DATA(T,A)}{%DELETE_USER_DATA(T,none)}{%DELETE_USER_DATA(u)}"
                     "{%DELETE_USER_DATA(None)}{%DELETE_USER_DATA(None,a)}"),
            "");
  EXPECT_EQ(UserTable("T"), (TableEntries{{"b", "2"}}));
  EXPECT_FALSE(context_.UserData->Exists("U"));
  EXPECT_EQ(Status(), 0);
  EXPECT_FALSE(Raised());
}

// These calls lack an argument or have a letter where a number belongs, so they are not taken as
// calls of the keyword. Each one is reported once, and the evaluation goes on to the next.
TEST_F(AppUserDataKeywordsTest, CallsThatDoNotFitStayInTheText) {
  EXPECT_EQ(Evaluate("{%GET_U(T)}{%GET_USER_DATA_BY_NUMBER(T,x)}{%SET_U(T)}"),
            "{%GET_U(T)}{%GET_USER_DATA_BY_NUMBER(T,x)}{%SET_U(T)}");
  EXPECT_EQ(messages_.Texts("Msg1").size(), 3u);
}

// These errors leave Evaluate as exceptions, so no rule decides what replaces the call. Four of
// the texts use the plain entry "Plain" where a table is needed.
TEST_F(AppUserDataKeywordsTest, ErrorsOfTheUntrappedKeywordsEndTheEvaluation) {
  Fill("T", {{"a", "1"}});
  context_.UserData->AddData("v", "Plain");
  for (const std::string text :
       {"{%GET_U(Plain,a)}", "{%GET_USER_DATA_BY_NUMBER(T,40000)}", "{%GET_USER_DATA_COUNT(Plain)}",
        "{%GET_USER_DATA_EXISTS(Plain,a)}", "{%DELETE_USER_DATA(Plain)}"}) {
    EXPECT_THROW(Evaluate(text), common::RaisedError) << text;
  }
}

TEST_F(AppUserDataKeywordsTest, SaveAndLoadRoundTripTheValues) {
  Fill("Src", {{"改行", "一\r\n二\n三\r"}, {"tab", "a\tb"}, {"key\twith tab", "v"}, {"空", ""}});
  const std::string file = dir_.File("user.txt");
  EXPECT_EQ(Evaluate("{%SAVE_USER_DATA(" + file + ",Src)}"), "True");
  // Tab separates key from value and CR LF ends a line, so both are written as marks inside the
  // data, in keys as well as values. CR LF becomes the single mark [!CrLf] and not one mark for
  // each half, which lets the three kinds of break come back unchanged.
  EXPECT_EQ(veskolm::testing::TempDir::Read(file),
            common::ToAnsi("改行\t一[!CrLf]二[!Lf]三[!Cr]\r\ntab\ta[!Tab]b\r\n"
                           "key[!Tab]with tab\tv\r\n空\t\r\n"));
  Fill("Dst", {{"tab", "old"}, {"keep", "k"}});
  EXPECT_EQ(Evaluate("{%LOAD_USER_DATA(" + file + ",Dst)}"), "True");
  // Loading merges into the table: "tab" gets the new value at its old place, "keep" is untouched,
  // and the other keys follow in file order.
  EXPECT_EQ(UserTable("Dst"), (TableEntries{{"tab", "a\tb"},
                                            {"keep", "k"},
                                            {"改行", "一\r\n二\n三\r"},
                                            {"key\twith tab", "v"},
                                            {"空", ""}}));
  // Without a third argument the file stays after loading.
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(Raised());
}

// Of the six lines three are used: "a", "b" with an empty value, and "A". The line with three
// fields, the one without a tab and the empty one are skipped, and the load still answers True.
TEST_F(AppUserDataKeywordsTest, LoadSkipsLinesThatAreNotKeyTabValue) {
  const std::string file = dir_.Write(
      "in.txt", common::ToAnsi("a\t1\r\nthree\tfields\there\r\nno tab\r\n\r\nb\t\r\nA\t2\r\n"));
  // The third argument is a word other than "Delete", so the file must still be there afterwards.
  EXPECT_EQ(Evaluate("{%LOAD_USER_DATA(" + file + ",New,Leave)}"), "True");
  // A key met twice: the later value at the first one's place.
  EXPECT_EQ(UserTable("New"), (TableEntries{{"A", "2"}, {"b", ""}}));
  EXPECT_TRUE(std::filesystem::exists(file));
  // "Delete" in any letter case removes the file after loading.
  EXPECT_EQ(Evaluate("{%LOAD_USER_DATA(" + file + ",New,delete)}"), "True");
  EXPECT_FALSE(std::filesystem::exists(file));
}

// A path that does not exist and a path that exists but cannot be read take different ways and
// give different messages; the folder stands in for the second kind.
TEST_F(AppUserDataKeywordsTest, LoadFailures) {
  Fill("Kept", {{"a", "1"}});
  const std::string missing = dir_.File("missing.txt");
  const std::string folder = dir_.Str();
  EXPECT_EQ(Evaluate("{%LOAD_USER_DATA(" + missing + ",Kept)}"),
            "{%LOAD_USER_DATA(" + missing + ",Kept)}");
  EXPECT_EQ(Evaluate("{%LOAD_USER_DATA(" + folder + ",Kept)}", kRuleB), "");
  EXPECT_EQ(Evaluate("{%LOAD_USER_DATA(" + folder + ",New)}"),
            "{%LOAD_USER_DATA(" + folder + ",New)}");
  const Texts msg1 = messages_.Texts("Msg1");
  ASSERT_EQ(msg1.size(), 3u);
  EXPECT_EQ(msg1[0], "ファイルが見つかりません。 FileName = " + missing +
                         " マクロ = {%LOAD_USER_DATA(" + missing + ",Kept)}");
  // A file that is there but cannot be read: status 8 with the reader's error, nothing loaded.
  EXPECT_EQ(msg1[1].rfind("マクロでエラー発生が発生しました。 エラー番号 ", 0), 0u) << msg1[1];
  EXPECT_NE(msg1[1].find("ファイル名 = " + folder), std::string::npos);
  EXPECT_NE(msg1[1].find(" マクロ = {%LOAD_USER_DATA(" + folder + ",Kept)}"), std::string::npos);
  // A failed load leaves an existing table as it was and does not create the one it was meant to
  // fill.
  EXPECT_EQ(UserTable("Kept"), (TableEntries{{"a", "1"}}));
  EXPECT_FALSE(context_.UserData->Exists("New"));
}

TEST_F(AppUserDataKeywordsTest, LoadOfAnUnreadableFileAnswersFalse) {
  // ReplaceCustom is called directly because Evaluate puts the call itself or empty text in place
  // of a failed call, which would hide the answer "False".
  AppMacroReplaceClass answerer(context_);
  const std::string call = "%LOAD_USER_DATA(" + dir_.Str() + ",T)";
  EXPECT_EQ(answerer.ReplaceCustom("LOAD_USER_DATA", call), "False");
  // Status 8 is a file that is there but cannot be read, status 6 below a file that is not found.
  // The successful load at the end sets the status back to 0.
  EXPECT_EQ(Status(), 8);
  EXPECT_EQ(answerer.ReplaceCustom("LOAD_USER_DATA", "%LOAD_USER_DATA(" + dir_.File("x") + ",T)"),
            "False");
  EXPECT_EQ(Status(), 6);
  const std::string file = dir_.Write("ok.txt", "k\tv\r\n");
  EXPECT_EQ(answerer.ReplaceCustom("LOAD_USER_DATA", "%LOAD_USER_DATA(" + file + ",T)"), "True");
  EXPECT_EQ(Status(), 0);
  // The error code and its detail are kept per thread and outlive this test, so they are cleared
  // by hand before the next test runs here.
  run::ThisRunThread().gErrorCode = 0;
  run::ThisRunThread().gErrorDetail.clear();
}

TEST_F(AppUserDataKeywordsTest, SaveFailures) {
  Fill("T", {{"a", "1"}});
  context_.UserData->AddData("v", "Plain");
  // The file exists beforehand so that the test can tell whether a failing save touches it.
  const std::string file = dir_.Write("keep.txt", "old");
  const std::string noFolder = dir_.File("no/such/u.txt");
  EXPECT_EQ(Evaluate("{%SAVE_USER_DATA(" + file + ",None)}"), "{%SAVE_USER_DATA(" + file + ",None)}");
  EXPECT_EQ(Evaluate("{%SAVE_USER_DATA(" + noFolder + ",T)}", kRuleB), "");
  EXPECT_EQ(Evaluate("{%SAVE_USER_DATA(" + file + ",Plain)}", kRuleB), "");
  const Texts msg1 = messages_.Texts("Msg1");
  ASSERT_EQ(msg1.size(), 3u);
  EXPECT_EQ(msg1[0], "引数の名前に該当するデータが存在しません。 Name = None マクロ = {%SAVE_USER_DATA(" +
                         file + ",None)}");
  EXPECT_EQ(msg1[1], "マクロでエラー発生が発生しました。 FileWriteClass:出力ファイルがオープンできません。 "
                     "マクロ = {%SAVE_USER_DATA(" + noFolder + ",T)}");
  EXPECT_EQ(msg1[2].rfind("マクロでエラー発生が発生しました。 ", 0), 0u);
  // Neither the missing table nor the plain entry may cost the user the earlier file: its content
  // is still "old".
  EXPECT_EQ(veskolm::testing::TempDir::Read(file), "old");
}

TEST_F(AppUserDataKeywordsTest, SplitUserData) {
  // Field 2 names the output table. Entries 1 and 4 both have "A" there, entry 2 has only one
  // field, and entry 3 is empty.
  Fill("S", {{"1", "x\tA"}, {"2", "y"}, {"3", ""}, {"4", "z\tA\tmore"}});
  // O_2 and O_3 exist before the call, one as a table and one as a plain entry, to show that both
  // are replaced and not added to.
  Fill("O_2", {{"stale", "s"}});
  context_.UserData->AddData("plain", "O_3");
  EXPECT_EQ(Evaluate("{%SPLIT_USER_DATA(S,O,vbTab,2)}"), "");
  // Entries whose key field is equal fill one table, the later replacing the earlier.
  EXPECT_EQ(UserTable("O_A"), (TableEntries{{"1", "z"}, {"2", "A"}, {"3", "more"}}));
  // Too few fields, or an empty value: named by the entry's key.
  EXPECT_EQ(UserTable("O_2"), (TableEntries{{"1", "y"}}));
  // An empty value gives a table without any field, not one with an empty first field, and the
  // plain entry O_3 has become that table.
  EXPECT_EQ(UserTable("O_3"), TableEntries{});
  EXPECT_TRUE(context_.UserData->Exists("O_3"));
  // Key field 0: every table by its entry's key.
  EXPECT_EQ(Evaluate("{%SPLIT_USER_DATA(S,Q,\\,,0)}"), "");
  // The value holds no comma, so it stays one field with its tab inside, and the name is O's
  // counterpart Q with the entry's key "1".
  EXPECT_EQ(UserTable("Q_1"), (TableEntries{{"1", "x\tA"}}));
  EXPECT_FALSE(Raised());
}

TEST_F(AppUserDataKeywordsTest, SplitUserDataFailures) {
  Fill("S", {{"1", "a,b"}});
  // The three calls share one text, so the test also shows that a failure in one does not keep the
  // next from being evaluated.
  EXPECT_EQ(Evaluate("{%SPLIT_USER_DATA(None,O,vbTab,1)}{%SPLIT_USER_DATA(S,O,vbTab,x)}"
                     "{%SPLIT_USER_DATA(S,O,vbTab,99999)}"),
            "{%SPLIT_USER_DATA(None,O,vbTab,1)}{%SPLIT_USER_DATA(S,O,vbTab,x)}"
            "{%SPLIT_USER_DATA(S,O,vbTab,99999)}");
  const Texts msg1 = messages_.Texts("Msg1");
  ASSERT_EQ(msg1.size(), 3u);
  EXPECT_EQ(msg1[0], "マクロでエラー発生が発生しました。 分割対象ユーザデータが見つかりません。(None)  "
                     "マクロ = {%SPLIT_USER_DATA(None,O,vbTab,1)}");
  EXPECT_EQ(msg1[1], "マクロでエラー発生が発生しました。 キーとなる項目番号は数字で指定してください。(x)  "
                     "マクロ = {%SPLIT_USER_DATA(S,O,vbTab,x)}");
  // 99999 consists of digits and so passes the check that rejected "x", but it still fails, with
  // an error text of its own after the fixed beginning.
  EXPECT_EQ(msg1[2].rfind("マクロでエラー発生が発生しました。 ", 0), 0u);
}

// Only the order of the keys is expected; sorting moves entries, and the values serve as the sort
// criterion.
struct SortCase {
  const char* name;
  std::string arguments;
  std::vector<std::string> keys;
  friend void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }
};

class AppSortUserDataTest : public AppUserDataKeywordsTest,
                            public ::testing::WithParamInterface<SortCase> {};

TEST_P(AppSortUserDataTest, Sorts) {
  // The values are chosen so that numbers and texts sort differently: as numbers 9, 10, 100 gives
  // c, b, a, while as texts "10", "100", "9" gives b, a, c.
  Fill("T", {{"b", "10"}, {"c", "9"}, {"a", "100"}});
  EXPECT_EQ(Evaluate("{%SORT_USER_DATA(T," + GetParam().arguments + ")}"), "");
  std::vector<std::string> keys;
  // The table is sorted in place, so the new order is read from T itself.
  for (const auto& entry : UserTable("T")) keys.push_back(entry.first);
  EXPECT_EQ(keys, GetParam().keys);
  EXPECT_FALSE(Raised());
}

// The last case shows the fallback of each argument: a word other than ASC sorts descending, other
// than KEY by value, and other than STRING as numbers, so 100, 10, 9 gives a, b, c.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppSortUserDataTest,
    ::testing::Values(SortCase{"KeyAscending", "ASC,KEY,STRING", {"a", "b", "c"}},
                      // The words are compared exactly: "asc" sorts descending.
                      SortCase{"LowerCaseAscIsDescending", "asc,KEY,STRING", {"c", "b", "a"}},
                      SortCase{"ValueAsNumbers", "ASC,VALUE,INTEGER", {"c", "b", "a"}},
                      SortCase{"ValueAsTexts", "ASC,VALUE,STRING", {"b", "a", "c"}},
                      SortCase{"AnyOtherWordsSortByValueAsNumbers", "DESC,value,x", {"a", "b", "c"}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return info.param.name; });

TEST_F(AppUserDataKeywordsTest, SortUserDataFailures) {
  // "abc" cannot be read as a number, so the sort by INTEGER fails with an error and does not
  // treat the value as zero.
  Fill("T", {{"a", "1"}, {"b", "abc"}});
  EXPECT_EQ(Evaluate("{%SORT_USER_DATA(None,ASC,KEY,STRING)}{%SORT_USER_DATA(T,ASC,VALUE,INTEGER)}",
                     kRuleB),
            "");
  const Texts msg1 = messages_.Texts("Msg1");
  ASSERT_EQ(msg1.size(), 2u);
  EXPECT_EQ(msg1[0], "マクロでエラー発生が発生しました。 対象ユーザデータが見つかりません。(None)  "
                     "マクロ = {%SORT_USER_DATA(None,ASC,KEY,STRING)}");
  EXPECT_EQ(msg1[1].rfind("マクロでエラー発生が発生しました。 ", 0), 0u);
}

}  // namespace
}  // namespace veskolm::appmacro
