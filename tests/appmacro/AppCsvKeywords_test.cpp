// The CSV table keywords through the evaluator: CSV_FILE_READ's record threads beside the table
// thread, named by a key column or by record number, and EXTRACT_FOUND_DATA's list of the records
// whose column occurs in a text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppMacroTestSupport.h"
#include "UserDataTestSupport.h"
#include "common/base/CodePage.h"
#include "support/TempDir.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::kRuleB;
using testing::Table;
using testing::TableEntries;
using Texts = std::vector<std::string>;

class AppCsvKeywordsTest : public AppMacroTest {
 protected:
  TableEntries UserTable(const std::string& name) const { return Table(context_.UserData, name); }
  std::string CsvFile(const std::string& text) { return dir_.Write("t.csv", common::ToAnsi(text)); }
  std::string Read(const std::string& file, const std::string& table, const std::string& key) {
    return Evaluate("{%CSV_FILE_READ(" + file + "," + table + "," + key + ")}");
  }
  veskolm::testing::TempDir dir_;
};

TEST_F(AppCsvKeywordsTest, RecordsNamedByTheKeyColumn) {
  const std::string file = CsvFile("001,りんご\r\n002,\"梨,洋梨\"\r\n");
  EXPECT_EQ(Read(file, "M", "1"), "");
  EXPECT_EQ(UserTable("M"), (TableEntries{{"Count", "2"}}));
  EXPECT_EQ(UserTable("M_001"), (TableEntries{{"1", "001"}, {"2", "りんご"}}));
  EXPECT_EQ(UserTable("M_002"), (TableEntries{{"1", "002"}, {"2", "梨,洋梨"}}));
  EXPECT_FALSE(Raised());
}

TEST_F(AppCsvKeywordsTest, RecordsNamedByNumber) {
  // Key column 0, or a column the record does not have: the record's number. An empty line is a
  // record of one empty field.
  const std::string file = CsvFile("code,name\r\n\r\nx,y,z");
  EXPECT_EQ(Read(file, "T", "0") + Read(file, "U", "3"), "");
  EXPECT_EQ(UserTable("T"), (TableEntries{{"Count", "3"}}));
  EXPECT_EQ(UserTable("T_1"), (TableEntries{{"1", "code"}, {"2", "name"}}));
  EXPECT_EQ(UserTable("T_2"), (TableEntries{{"1", ""}}));
  EXPECT_EQ(UserTable("T_3"), (TableEntries{{"1", "x"}, {"2", "y"}, {"3", "z"}}));
  EXPECT_EQ(UserTable("U_1"), (TableEntries{{"1", "code"}, {"2", "name"}}));
  EXPECT_EQ(UserTable("U_2"), (TableEntries{{"1", ""}}));
  EXPECT_EQ(UserTable("U_z"), (TableEntries{{"1", "x"}, {"2", "y"}, {"3", "z"}}));
  // With key column 1 the empty line is named after its empty field.
  EXPECT_EQ(Read(file, "V", "1"), "");
  EXPECT_EQ(UserTable("V_"), (TableEntries{{"1", ""}}));
}

TEST_F(AppCsvKeywordsTest, RereadingReplacesRecordsOfTheSameNameAndCountsEveryRecord) {
  context_.UserData->AddData("plain", "M_k");
  EXPECT_EQ(Read(CsvFile("k,1\r\nk,2,extra\r\nold,3\r\n"), "M", "1"), "");
  EXPECT_EQ(UserTable("M"), (TableEntries{{"Count", "3"}}));
  EXPECT_EQ(UserTable("M_k"), (TableEntries{{"1", "k"}, {"2", "2"}, {"3", "extra"}}));
  EXPECT_EQ(Read(CsvFile("k,9\r\n"), "M", "1"), "");
  EXPECT_EQ(UserTable("M"), (TableEntries{{"Count", "1"}}));
  EXPECT_EQ(UserTable("M_k"), (TableEntries{{"1", "k"}, {"2", "9"}}));
  EXPECT_EQ(UserTable("M_old"), (TableEntries{{"1", "old"}, {"2", "3"}}));
}

TEST_F(AppCsvKeywordsTest, Failures) {
  const std::string file = CsvFile("a,b\r\nc,d\r\n");
  const std::string missing = dir_.File("missing.csv");
  EXPECT_EQ(Read(missing, "N", "1"), "{%CSV_FILE_READ(" + missing + ",N,1)}");
  EXPECT_EQ(Read(file, "X", "first"), "{%CSV_FILE_READ(" + file + ",X,first)}");
  EXPECT_EQ(Read(file, "Y", "02"), "{%CSV_FILE_READ(" + file + ",Y,02)}");
  EXPECT_EQ(Evaluate("{%CSV_FILE_READ(" + file + ",Z)}"), "{%CSV_FILE_READ(" + file + ",Z)}");
  const Texts msg1 = messages_.Texts("Msg1");
  ASSERT_EQ(msg1.size(), 4u);
  EXPECT_EQ(msg1[0].rfind("マクロでエラー発生が発生しました。 エラー番号 ", 0), 0u) << msg1[0];
  EXPECT_NE(msg1[0].find("ファイル名 = " + missing), std::string::npos);
  EXPECT_EQ(msg1[1].rfind("マクロでエラー発生が発生しました。 ", 0), 0u);
  EXPECT_EQ(msg1[2].rfind("マクロでエラー発生が発生しました。 ", 0), 0u);
  EXPECT_EQ(msg1[3], "文書からキーワードを取得できませんでした。マクロ = {%CSV_FILE_READ(" + file + ",Z)}");
  EXPECT_TRUE(UserTable("N").empty());
  EXPECT_TRUE(UserTable("X").empty());
  EXPECT_TRUE(UserTable("Y").empty());
  // "02" names no column of a record that has two; a record of one field is named by number.
  EXPECT_EQ(Read(CsvFile("solo\r\na,b\r\n"), "W", "02"), "{%CSV_FILE_READ(" + file + ",W,02)}");
  EXPECT_EQ(UserTable("W_1"), (TableEntries{{"1", "solo"}}));
  EXPECT_TRUE(UserTable("W").empty());
}

TEST_F(AppCsvKeywordsTest, ExtractFoundDataListsTheRecordsWhoseColumnOccursInTheText) {
  const std::string file = CsvFile("東京,tokyo\r\n大阪,osaka\r\n,none\r\n名古屋,nagoya\r\n");
  EXPECT_EQ(Read(file, "C", "0"), "");
  EXPECT_EQ(Evaluate("{%EXTRACT_FOUND_DATA(発送先は大阪と東京です,C,1,R)}"), "");
  // The empty column of record 3 occurs in every text that is not empty.
  EXPECT_EQ(UserTable("R"), (TableEntries{{"1", "1"}, {"2", "2"}, {"3", "3"}}));
  // Fewer matches leave the surplus of the earlier call; case counts.
  EXPECT_EQ(Evaluate("{%EXTRACT_FOUND_DATA(NAGOYA nagoya,C,2,R)}"), "");
  EXPECT_EQ(UserTable("R"), (TableEntries{{"1", "4"}, {"2", "2"}, {"3", "3"}}));
  // No match, an empty text: no result thread.
  EXPECT_EQ(Evaluate("{%EXTRACT_FOUND_DATA(札幌,C,2,S)}{%EXTRACT_FOUND_DATA(,C,1,E)}"), "");
  EXPECT_TRUE(UserTable("S").empty());
  EXPECT_TRUE(UserTable("E").empty());
  // The walk stops at the first record missing, or missing the column.
  EXPECT_EQ(Evaluate("{%EXTRACT_FOUND_DATA(tokyo,C,9,N)}"), "");
  EXPECT_TRUE(UserTable("N").empty());
  EXPECT_FALSE(Raised());
}

TEST_F(AppCsvKeywordsTest, ExtractFoundDataOverATableNamedByKeysFindsNothing) {
  EXPECT_EQ(Read(CsvFile("k1,v\r\n"), "K", "1"), "");
  EXPECT_EQ(Evaluate("{%EXTRACT_FOUND_DATA(k1 v,K,1,R)}"), "");
  EXPECT_TRUE(UserTable("R").empty());
}

TEST_F(AppCsvKeywordsTest, ExtractFoundDataOverAPlainRecordFails) {
  context_.UserData->AddData("x", "C_1");
  const std::string call = "%EXTRACT_FOUND_DATA(x,C,1,R)";
  EXPECT_EQ(Evaluate("{" + call + "}", kRuleB), "");
  ASSERT_EQ(messages_.Texts("Msg1").size(), 1u);
  EXPECT_EQ(messages_.Texts("Msg1")[0].rfind("マクロでエラー発生が発生しました。 ", 0), 0u);
}

}  // namespace
}  // namespace veskolm::appmacro
