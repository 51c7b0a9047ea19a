// The database keywords through the evaluator under the macro step's rule, on real SQLite files:
// the databases of DbList across evaluations, sequences in SeqNumberTable, transactions, the
// write lock of another connection, and count-ups of several processes on one file.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "AppMacroTestSupport.h"
#include "ChildProcesses.h"
#include "SharedMemoryDir.h"
#include "common/base/RaisedError.h"
#include "common/sqlite/SQLiteClass.h"
#include "common/sqlite/SQLiteStatementClass.h"
#include "support/TempDir.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::kRuleB;
using Texts = std::vector<std::string>;


class AppDatabaseKeywordsTest : public AppMacroTest {
 protected:
  // Under the macro step's rule, the only caller that hands DbList over.
  std::string Run(const std::string& text) { return Evaluate(text, kRuleB); }
  // "SeqNumber|ResetKey" of a row, read through a connection of its own; "none" without one.
  static std::string Row(const std::string& file, const std::string& name) {
    common::SQLiteClass db;
    db.Open_(file);
    auto statement =
        db.Prepare("select SeqNumber, ResetKey from SeqNumberTable where Name = '" + name + "'");
    if (statement->Step() != 100) return "none";
    common::SQLiteRow row = statement->Data();
    return row.Item("SeqNumber") + "|" + row.Item("ResetKey");
  }
  static void Exec(const std::string& file, const std::string& sql) {
    common::SQLiteClass db;
    db.Open_(file);
    db.Exec(sql);
  }
  std::string Db(const std::string& name) const { return dir_.File(name); }

  veskolm::testing::TempDir dir_;
};

TEST_F(AppDatabaseKeywordsTest, SequencesCountUpAndReadInTheirOwnRow) {
  const std::string file = Db("連番.db");
  EXPECT_EQ(Run("{%DB_OPEN(x," + file + ")}"), "");
  EXPECT_EQ(Run("{%GET_SEQ_NO_AND_COUNT_UP(x)}"), "1");
  EXPECT_EQ(Row(file, "x"), "2|");
  EXPECT_EQ(Run("{%GET_SEQ_NO_AND_COUNT_UP(x)},{%GET_SEQ_NO_AND_COUNT_UP(x)}"), "2,3");
  EXPECT_EQ(Run("{%GET_SEQ_NO(x)}"), "4");
  // A sequence is named by the identifier its database is open under.
  EXPECT_EQ(Run("{%DB_OPEN(y," + file + ")}{%GET_SEQ_NO(y)}{%GET_SEQ_NO(y)}"), "11");
  EXPECT_EQ(Row(file, "y"), "1|");
  EXPECT_EQ(Row(file, "x"), "4|");
  EXPECT_TRUE(messages_.All().empty());
  EXPECT_FALSE(Raised());
}

TEST_F(AppDatabaseKeywordsTest, OpenDatabasesOutliveTheEvaluationUntilTheyAreClosed) {
  const std::string first = Db("a.db");
  const std::string second = Db("b.db");
  EXPECT_EQ(Run("{%DB_OPEN(db1," + first + ")}"), "");
  // Another evaluation with the same list (the engine's, across steps and runs) finds it; the
  // identifier, matched without regard to letter case, keeps its first file.
  EXPECT_EQ(Run("{%DB_OPEN(DB1," + second + ")}{%GET_SEQ_NO_AND_COUNT_UP(Db1)}"), "1");
  EXPECT_EQ(Row(first, "Db1"), "2|");
  EXPECT_FALSE(std::filesystem::exists(second));
  EXPECT_EQ(Run("{%DB_CLOSE(db1)}"), "");
  EXPECT_EQ(context_.DbList->Count(), 0);
  EXPECT_EQ(Run("{%GET_SEQ_NO(db1)}"), "");
  EXPECT_EQ(MacroErrorDetail(), "オープンされたデータベース識別名が見つかりません。(db1)  マクロ = {%GET_SEQ_NO(db1)}");
  messages_.Clear();
  // Opened again, now on the second file.
  EXPECT_EQ(Run("{%DB_OPEN(db1," + second + ")}{%GET_SEQ_NO(db1)}"), "1");
  EXPECT_EQ(Row(second, "db1"), "1|");
  EXPECT_TRUE(messages_.All().empty());
}

TEST_F(AppDatabaseKeywordsTest, Failures) {
  const std::string file = Db("a.db");
  const std::string unreachable = Db("missing/a.db");
  struct Case {
    std::string call;
    std::string detail;  // the description before " マクロ = "
  };
  const Case cases[] = {
      {"%DB_OPEN(bad," + unreachable + ")",
       "SQLite.Open_: データベースファイル " + unreachable +
           " のオープンに失敗しました。 (14) unable to open database file"},
      {"%DB_COMIT(never)", "オープンされたデータベース識別名が見つかりません。(never) "},
      {"%DB_ROLLBACK(never)", "オープンされたデータベース識別名が見つかりません。(never) "},
      {"%DB_CLOSE(never)", "オープンされたデータベース識別名が見つかりません。(never) "},
      {"%GET_SEQ_NO_AND_COUNT_UP(never)", "オープンされたデータベース識別名が見つかりません。(never) "},
      {"%RESET_SEQ_NO(never,NUMBER,=,1,1)", "オープンされたデータベース識別名が見つかりません。(never) "},
      // A second argument that is not all digits belongs to the identifier.
      {"%DB_BEGIN_TRANS(x,abc)", "オープンされたデータベース識別名が見つかりません。(x,abc) "},
      {"%DB_COMIT(x)",
       "SQLiteStatement.Step: stepに失敗しました。 [commit transaction] (1) SQL logic error"},
      {"%RESET_SEQ_NO(x,number,=,1,1)", "比較対照はRESET_KEYまたは、NUMBERを指定してください。(number) "},
  };
  EXPECT_EQ(Run("{%DB_OPEN(x," + file + ")}"), "");
  for (const Case& c : cases) {
    messages_.Clear();
    EXPECT_EQ(Run("{" + c.call + "}"), "") << c.call;
    EXPECT_EQ(MacroErrorDetail(), c.detail + " マクロ = {" + c.call + "}");
  }
  EXPECT_EQ(context_.DbList->Count(), 1);
  // A later open under the failed identifier tries again.
  EXPECT_EQ(Run("{%DB_OPEN(bad," + file + ")}"), "");
  EXPECT_EQ(context_.DbList->Count(), 2);

  // Calls that do not fit stay in the text.
  messages_.Clear();
  for (const std::string call : {"%RESET_SEQ_NO(x,NUMBER,<>,1,1)", "%RESET_SEQ_NO(x,NUMBER,=,1,a)",
                                 "%DB_OPEN(x)", "%GET_SEQ_NO()"}) {
    EXPECT_EQ(Run("{" + call + "}"), "{" + call + "}");
  }
  EXPECT_EQ(messages_.Texts("Msg1").size(), 4u);
}

TEST_F(AppDatabaseKeywordsTest, OutsideTheMacroStepThereIsNoDatabaseList) {
  // A copy step hands no list: every keyword fails and the call stays (rule A).
  context_.DbList = nullptr;
  const std::string call = "%DB_OPEN(x," + Db("a.db") + ")";
  EXPECT_EQ(Evaluate("{" + call + "}"), "{" + call + "}");
  EXPECT_EQ(MacroErrorDetail(),
            common::RuntimeErrorText(common::kErrObjectNotSet) + " マクロ = {" + call + "}");
  EXPECT_FALSE(std::filesystem::exists(Db("a.db")));
}

TEST_F(AppDatabaseKeywordsTest, TransactionsEndByCommitRollbackOrClose) {
  const std::string file = Db("a.db");
  EXPECT_EQ(Run("{%DB_OPEN(x," + file + ")}{%GET_SEQ_NO(x)}"), "1");
  EXPECT_EQ(Run("{%DB_BEGIN_TRANS(x)}{%GET_SEQ_NO_AND_COUNT_UP(x)}{%DB_ROLLBACK(x)}"), "OK1");
  EXPECT_EQ(Row(file, "x"), "1|");
  EXPECT_EQ(Run("{%DB_BEGIN_TRANS(x)}{%GET_SEQ_NO_AND_COUNT_UP(x)}{%DB_COMIT(x)}"), "OK1");
  EXPECT_EQ(Row(file, "x"), "2|");
  // A transaction the user begins is not ended by the count-ups inside it.
  EXPECT_EQ(Run("{%DB_BEGIN_TRANS(x)}{%GET_SEQ_NO_AND_COUNT_UP(x)}{%GET_SEQ_NO_AND_COUNT_UP(x)}"),
            "OK23");
  EXPECT_EQ(Row(file, "x"), "2|");
  // Closing discards what was not committed.
  EXPECT_EQ(Run("{%DB_CLOSE(x)}"), "");
  EXPECT_EQ(Row(file, "x"), "2|");
  EXPECT_TRUE(messages_.All().empty());
}

TEST_F(AppDatabaseKeywordsTest, AnotherConnectionsWriteLockMakesTheKeywordsWaitAndFail) {
  const std::string file = Db("a.db");
  EXPECT_EQ(Run("{%DB_OPEN(x," + file + ")}{%GET_SEQ_NO_AND_COUNT_UP(x)}"), "1");
  common::SQLiteClass other;
  other.Open_(file);
  other.BeginTransaction();
  const std::string locked = " (5) database is locked";
  // The busy time-out given is set before the begin that waits for it.
  EXPECT_EQ(Run("{%DB_BEGIN_TRANS(x,50)}"), "");
  EXPECT_EQ(MacroErrorDetail(), "SQLiteStatement.Step: stepに失敗しました。 [begin immediate transaction]" +
                               locked + " マクロ = {%DB_BEGIN_TRANS(x,50)}");
  messages_.Clear();
  EXPECT_EQ(Run("{%GET_SEQ_NO_AND_COUNT_UP(x)}"), "");
  EXPECT_EQ(MacroErrorDetail(), "SQLiteStatement.Step: stepに失敗しました。 [begin immediate transaction]" +
                               locked + " マクロ = {%GET_SEQ_NO_AND_COUNT_UP(x)}");
  other.CommitTransaction();
  messages_.Clear();
  EXPECT_EQ(Run("{%GET_SEQ_NO_AND_COUNT_UP(x)}"), "2");
  EXPECT_EQ(Row(file, "x"), "3|");
}

TEST_F(AppDatabaseKeywordsTest, AFailedCountUpChangesNothingAndLeavesTheUsersTransactionOpen) {
  const std::string file = Db("a.db");
  EXPECT_EQ(Run("{%DB_OPEN(x," + file + ")}{%GET_SEQ_NO(x)}"), "1");
  for (const char* stored : {"'abc'", "2147483647"}) {
    Exec(file, std::string("update SeqNumberTable set SeqNumber = ") + stored);
    messages_.Clear();
    // Its own transaction is rolled back: a commit finds none open.
    EXPECT_EQ(Run("{%GET_SEQ_NO_AND_COUNT_UP(x)}"), "") << stored;
    EXPECT_EQ(messages_.Texts("Msg1").size(), 1u);
    messages_.Clear();
    EXPECT_EQ(Run("{%DB_COMIT(x)}"), "");
    EXPECT_EQ(MacroErrorDetail(), "SQLiteStatement.Step: stepに失敗しました。 [commit transaction] (1) SQL "
                             "logic error マクロ = {%DB_COMIT(x)}");
    // Inside the user's transaction the failure leaves the transaction to the user.
    messages_.Clear();
    EXPECT_EQ(Run("{%DB_BEGIN_TRANS(x)}{%GET_SEQ_NO_AND_COUNT_UP(x)}"), "OK");
    EXPECT_EQ(Run("{%DB_ROLLBACK(x)}"), "");
    EXPECT_EQ(messages_.Texts("Msg1").size(), 1u);
  }
  EXPECT_EQ(Row(file, "x"), "2147483647|");
}

TEST_F(AppDatabaseKeywordsTest, ResetsUnderTheirCondition) {
  const std::string file = Db("a.db");
  EXPECT_EQ(Run("{%DB_OPEN(k," + file + ")}{%DB_OPEN(n," + file + ")}"), "");
  struct Case {
    std::string call;
    std::string row;      // the row afterwards
    std::string message;  // the message to Msg1, empty for none
  };
  const std::string added = "RESET_SEQ_NOマクロ : 該当レコードが存在しないため初期データを追加します。番号初期値(";
  const Case cases[] = {
      // No row: it is made with the initial number, and for RESET_KEY with the key to store.
      {"{%RESET_SEQ_NO(k,RESET_KEY,!=,v,5)}", "5|v", added + "5)"},
      {"{%RESET_SEQ_NO(n,NUMBER,!=,v,7)}", "7|", added + "7)"},
      {"{%RESET_SEQ_NO(k,RESET_KEY,!=,v,1)}", "5|v", ""},
      {"{%RESET_SEQ_NO(k,RESET_KEY,!=,w,1)}", "1|w",
       "RESET_SEQ_NOマクロ : リセットキー条件(v!=w)を満たしたため連番をリセットしました。"},
      // A sixth argument is the key stored; the next call compares it with the value again.
      {"{%RESET_SEQ_NO(k,RESET_KEY,!=,w,3,x)}", "1|w", ""},
      {"{%RESET_SEQ_NO(k,RESET_KEY,=,w,3,x)}", "3|x",
       "RESET_SEQ_NOマクロ : リセットキー条件(w=w)を満たしたため連番をリセットしました。"},
      {"{%RESET_SEQ_NO(k,RESET_KEY,!=,w,4,x)}", "4|x",
       "RESET_SEQ_NOマクロ : リセットキー条件(x!=w)を満たしたため連番をリセットしました。"},
      // 5 >= 9 does not hold.
      {"{%GET_SEQ_NO_AND_COUNT_UP(k)}{%RESET_SEQ_NO(k,NUMBER,>=,9,1)}", "5|x", ""},
      {"{%RESET_SEQ_NO(n,NUMBER,<,10,1)}", "1|",
       "RESET_SEQ_NOマクロ : 連番条件(7<10)を満たしたため連番をリセットしました。"},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    EXPECT_EQ(Run(c.call), c.call.find("COUNT_UP") == std::string::npos ? "" : "4") << c.call;
    const std::string name = c.call.substr(c.call.rfind('(') + 1, 1);
    EXPECT_EQ(Row(file, name), c.row) << c.call;
    EXPECT_EQ(messages_.Texts("Msg1"), c.message.empty() ? Texts{} : Texts{c.message}) << c.call;
  }
  // Numbers compare as numbers (as texts "10" < "9"); a NUMBER reset keeps the stored key.
  Exec(file, "update SeqNumberTable set SeqNumber = 10, ResetKey = 'r' where Name = 'n'");
  messages_.Clear();
  EXPECT_EQ(Run("{%RESET_SEQ_NO(n,NUMBER,>=,9,1)}"), "");
  EXPECT_EQ(messages_.Texts("Msg1"),
            Texts{"RESET_SEQ_NOマクロ : 連番条件(10>=9)を満たしたため連番をリセットしました。"});
  EXPECT_EQ(Row(file, "n"), "1|r");
}

TEST_F(AppDatabaseKeywordsTest, ProcessesCountingOnOneFileNeverGetTheSameNumber) {
  // In memory where possible, so that a busy machine's slow syncs do not make the programs
  // wait on each other for long.
  testing::SharedMemoryDir memory;
  const std::string file = memory.Path().empty() ? Db("a.db") : memory.Path() + "/a.db";
  // Enough programs and rounds that a read and a count-up made apart are met by another
  // program's read between them in every run (two programs meet there only now and then).
  constexpr int kChildren = 6;
  constexpr int kRounds = 200;
  const auto numbers = testing::RunInChildren(kChildren, [&](int) {
    // Each program has its engine object, and so its own list. A long busy time-out: the
    // programs are to wait for each other, however busy the machine.
    context_.DbList = common::StructuredDataClass::Create();
    Run("{%DB_OPEN(s," + file + ")}{%DB_BEGIN_TRANS(s,60000)}{%DB_ROLLBACK(s)}");
    Texts taken;
    for (int i = 0; i < kRounds; ++i) taken.push_back(Run("{%GET_SEQ_NO_AND_COUNT_UP(s)}"));
    return taken;
  });
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kChildren));
  std::set<int> all;
  for (const Texts& taken : numbers) {
    EXPECT_EQ(taken.size(), static_cast<std::size_t>(kRounds));
    for (const std::string& n : taken) {
      EXPECT_TRUE(all.insert(std::atoi(n.c_str())).second) << "handed out twice: " << n;
    }
  }
  EXPECT_EQ(all.size(), kChildren * kRounds);
  EXPECT_EQ(*all.begin(), 1);
  EXPECT_EQ(*all.rbegin(), kChildren * kRounds);
  EXPECT_EQ(Row(file, "s"), std::to_string(kChildren * kRounds + 1) + "|");
}

}  // namespace
}  // namespace veskolm::appmacro
