// Statements on a real database: binding lists, stepping, reading rows, and the exact texts of
// the statement's errors.
#include "common/sqlite/SQLiteStatementClass.h"

#include <gtest/gtest.h>

#include "common/sqlite/SQLiteClass.h"
#include "tests/common/sqlite/SqliteTestSupport.h"
#include "tests/support/TempDir.h"

namespace veskolm::common {
namespace {

using testing::TempDir;
using Params = SQLiteBindParams;
using Entries = std::vector<std::string>;

// Gives each test a connection to a fresh database file, with the folder declared first so that it
// outlives the connection. A bind list is a row of entries: two strings are a type and a value for
// the parameter at the entry's own position, and three strings put a key in front. Step with a
// filled list resets the statement, binds and runs it, while Step without one moves to the next
// row, and Data reads the row that Step reached. Failures raise errors whose full text is
// compared, and Result keeps the SQLite code.
class SQLiteStatementClassTest : public ::testing::Test {
 protected:
  void SetUp() override { db.Open_(dir.File("test.db")); }

  TempDir dir;
  SQLiteClass db;
};

TEST_F(SQLiteStatementClassTest, BindsByPositionNameAndNumberAndReadsTheRowBack) {
  db.Exec("create table t(id integer, name text, price real, note, data blob)");
  auto insert = db.Prepare("insert into t values (?, :name, @price, $note, x'00ff')");
  // The first entry has no key and goes to parameter 1 by its place in the list. "$note" is the
  // fourth parameter, so "?4" reaches it, and the type null ignores the value given.
  EXPECT_EQ(insert->Step(Params{Entries{"integer", "5000000000"},
                                Entries{":name", "text", "日本語 'x' \"y\""},
                                Entries{"@price", "float", "1.5e3"},
                                Entries{"?4", "null", ""}}),
            101);
  EXPECT_EQ(insert->Result(), 101);

  auto select = db.Prepare("select id, name, price, note, data from t");
  ASSERT_EQ(select->Step(), 100);
  SQLiteRow row = select->Data();
  ASSERT_EQ(row.Count(), 5);
  EXPECT_EQ(row.Key(1), "id");
  EXPECT_EQ(row.Item("ID"), "5000000000");  // 64-bit, read back whole
  EXPECT_EQ(row.Item("Name"), "日本語 'x' \"y\"");
  // The real value 1.5e3 comes back without exponent or decimal point.
  EXPECT_EQ(row.Item("price"), "1500");
  EXPECT_EQ(row.Item("note"), "");
  EXPECT_EQ(row.Item("data"), "");  // a blob has no text form
  EXPECT_EQ(select->Step(), 101);
}

TEST_F(SQLiteStatementClassTest, ConvertsIntegerAndFloatValuesOrRefusesThem) {
  // One statement serves all the cases, since stepping with a list starts it over even when it
  // stands on a row.
  auto select = db.Prepare("select ?1");
  struct Case {
    std::string type;
    std::string value;
    std::string read;  // empty: refused
  };
  // Integers are rounded half to even, so 2.5 gives 2 and 3.5 gives 4. The two ends of the signed
  // 64-bit range pass, and one more than the largest is refused and not wrapped. "1e400" is too
  // large for a double.
  const Case cases[] = {
      {"integer", "40000", "40000"},
      {"integer", "2.5", "2"},  // a half rounds to even
      {"integer", "3.5", "4"},
      {"integer", "-2.5", "-2"},
      {"integer", " 7 ", "7"},
      {"integer", "9223372036854775807", "9223372036854775807"},
      {"integer", "-9223372036854775808", "-9223372036854775808"},
      {"integer", "9223372036854775808", ""},
      {"integer", "1e19", ""},
      {"integer", "abc", ""},
      {"integer", "", ""},
      {"float", "0.25", "0.25"},
      {"float", " -1.5E2 ", "-150"},
      {"float", "1e400", ""},
      {"float", "x1", ""},
  };
  for (const auto& c : cases) {
    Params params{Entries{c.type, c.value}};
    if (c.read.empty()) {
      // The index in the message counts list entries from 0, while SQLite numbers its parameters
      // from 1.
      EXPECT_EQ(SqliteErrorOf([&] { select->Step(params); }),
                "SQLiteStatement.Bind: バインドパラメーターのインデックス 0 のタイプ " + c.type +
                    " に値 " + c.value + " は指定できません。 [select ?1]")
          << c.value;
      continue;
    }
    ASSERT_EQ(select->Step(params), 100) << c.value;
    EXPECT_EQ(select->Data().Item(1), c.read) << c.value;
  }
}

TEST_F(SQLiteStatementClassTest, BindFailuresNameTheElementAndTheStatement) {
  // The name ":a" takes number 1, so the statement has exactly two parameters and any third
  // position is out of range.
  auto statement = db.Prepare("select :a, ?2");
  const std::string p = "SQLiteStatement.Bind: バインドパラメーターのインデックス ";
  struct Case {
    Params params;
    std::string text;
  };
  // Malformed entries, keys and types are refused with texts of their own, and type names are
  // case-sensitive. "?0" passes the key check and is refused by SQLite with code 25, as is a third
  // entry without a key, because its place in the list makes it parameter 3.
  const Case cases[] = {
      {Params{Entries{"text", "ok"}, std::nullopt},
       p + "1 の要素が Array ではありません。 [select :a, ?2]"},
      {Params{Entries{"?x", "text", "a"}},
       p + "0 の要素で指定されたキー ?x が不正です。 [select :a, ?2]"},
      {Params{Entries{"?70000", "text", "a"}},
       p + "0 の要素で指定されたキー ?70000 が不正です。 [select :a, ?2]"},
      {Params{Entries{":b", "text", "a"}},
       p + "0 の要素で指定されたキー :b は存在しません。 [select :a, ?2]"},
      {Params{Entries{"text"}}, p + "0 の要素数が 2 または 3 ではありません。 [select :a, ?2]"},
      {Params{Entries{"k", "text", "a", "b"}},
       p + "0 の要素数が 2 または 3 ではありません。 [select :a, ?2]"},
      {Params{Entries{"Text", "a"}}, p + "0 のタイプ Text は指定できません。 [select :a, ?2]"},
      {Params{Entries{"?0", "integer", "1"}},
       p + "0 の要素 [integer, 1] のバインドに失敗しました。 [select :a, ?2] (25)column index "
           "out of range"},
      {Params{Entries{"text", "a"}, Entries{"text", "b"}, Entries{"text", "c"}},
       p + "2 の要素 [text, c] のバインドに失敗しました。 [select :a, ?2] (25)column index out "
           "of range"},
      {Params{Entries{":a", "text", "a"}, Entries{"?3", "text", "b"}},
       p + "1 の要素 [text, b] のバインドに失敗しました。 [select :a, ?2] (25)column index out "
           "of range"},
  };
  // The same statement takes the whole table, so a failed Bind must leave it fit for the next one.
  for (const auto& c : cases) EXPECT_EQ(SqliteErrorOf([&] { statement->Bind(c.params); }), c.text);
  // The last case was refused by SQLite itself, and its code remains readable afterwards.
  EXPECT_EQ(statement->Result(), 25);
}

TEST_F(SQLiteStatementClassTest, StepWithAListStartsOverAndWithoutOneMovesOn) {
  db.Exec("create table t(a)");
  for (const char* value : {"1", "2", "3"}) {
    db.Prepare("insert into t values (?)")->Step(Params{Entries{"integer", value}});
  }
  auto select = db.Prepare("select a from t where a >= ? order by a");
  Params fromOne{Entries{"integer", "1"}};
  ASSERT_EQ(select->Step(fromOne), 100);
  EXPECT_EQ(select->Data().Item("a"), "1");
  ASSERT_EQ(select->Step(Params{}), 100);  // an empty list does not reset
  EXPECT_EQ(select->Data().Item("a"), "2");
  ASSERT_EQ(select->Step(fromOne), 100);   // a list starts over
  EXPECT_EQ(select->Data().Item("a"), "1");
  // A new value restarts the query too: only 3 is left with a >= 3, so the following Step is
  // already at the end.
  ASSERT_EQ(select->Step(Params{Entries{"integer", "3"}}), 100);
  EXPECT_EQ(select->Data().Item("a"), "3");
  EXPECT_EQ(select->Step(), 101);

  // A parameter the list does not name keeps its earlier value.
  auto pair = db.Prepare("select ?1 as x, ?2 as y");
  pair->Step(Params{Entries{"text", "a"}, Entries{"text", "b"}});
  pair->Step(Params{Entries{"?2", "text", "c"}});
  SQLiteRow row = pair->Data();
  EXPECT_EQ(row.Item("x"), "a");
  EXPECT_EQ(row.Item("y"), "c");
}

TEST_F(SQLiteStatementClassTest, BoundTextSurvivesTheCallersBuffer) {
  db.Exec("create table t(a)");
  auto insert = db.Prepare("insert into t values (?)");
  Params params{Entries{"text", "original value"}};
  // Binds without running, so the values have to last until the separate Step below.
  insert->Bind(params);
  (*params[0])[1].assign(14, 'x');  // the caller reuses its buffer before the statement runs
  // The buffer has been overwritten and is now freed as well; the insert can store the original
  // only if Bind had the text copied.
  params.clear();
  EXPECT_EQ(insert->Step(), 101);
  auto select = db.Prepare("select a from t");
  ASSERT_EQ(select->Step(), 100);
  EXPECT_EQ(select->Data().Item("a"), "original value");
}

TEST_F(SQLiteStatementClassTest, StepFailureShowsTheBoundListAndFinalizeReportsItOnce) {
  db.Exec("create table u(k unique, n)");
  auto insert = db.Prepare("insert into u values (?, ?)");
  Params params{Entries{"text", "a"}, Entries{"?2", "integer", "1"}};
  insert->Step(params);
  // The second run repeats the unique key "a". The message adds the bound list, with commas inside
  // an entry and semicolons between entries.
  EXPECT_EQ(SqliteErrorOf([&] { insert->Step(params); }),
            "SQLiteStatement.Step: stepに失敗しました。 [insert into u values (?, ?)] "
            "[text, a; ?2, integer, 1] (19) constraint failed");
  EXPECT_EQ(insert->Result(), 19);
  // SQLite's finalize returns the error of the last failed step again, so code 19 comes up a
  // second time although the release itself worked.
  EXPECT_EQ(SqliteErrorOf([&] { insert->Finalize(); }),
            "SQLiteStatement.Finalize: finalizeに失敗しました。 (19) constraint failed");
  // SQLite has released the statement: it is gone, never released twice.
  EXPECT_EQ(SqliteErrorOf([&] { insert->Finalize(); }),
            "SQLiteStatement.Finalize: ステートメントハンドルが設定されていません。");
  // Closing succeeds only when no statement is left compiled, which confirms that the failed
  // Finalize did release the handle.
  db.Close_();
}

TEST_F(SQLiteStatementClassTest, AStatementWithoutHandleRefusesEverything) {
  auto statement = db.Prepare("select 1");
  statement->Finalize();
  EXPECT_EQ(statement->Result(), 0);
  struct Case {
    std::function<void()> action;
    std::string text;
  };
  // The handle is checked before the arguments, so even an empty bind list is refused.
  const Case cases[] = {
      {[&] { statement->Bind(Params{}); },
       "SQLiteStatement.Bind: ステートメントハンドルが設定されていません。"},
      {[&] { statement->Step(); }, "SQLiteStatement.Step: ステートメントハンドルが設定されていません。"},
      {[&] { statement->Data(); }, "SQLiteStatement.Data: ステートメントハンドルが設定されていません。"},
      {[&] { statement->Finalize(); },
       "SQLiteStatement.Finalize: ステートメントハンドルが設定されていません。"},
  };
  for (const auto& c : cases) EXPECT_EQ(SqliteErrorOf(c.action), c.text);
  db.Close_();  // nothing of the connection is left compiled
}

TEST_F(SQLiteStatementClassTest, RowValuesAndColumnNames) {
  // Reals are shown with up to 15 significant digits: a third becomes 0.333333333333333 and 2.0
  // loses its fraction. Null and the empty string both read as "" and cannot be told apart in a
  // row.
  auto select = db.Prepare("select 0.1 as a, 1.0 / 3 as b, 1e20 as c, 2.0 as d, -0.5 as e, "
                           "1e-5 as f, null as g, '' as h");
  ASSERT_EQ(select->Step(), 100);
  SQLiteRow row = select->Data();
  std::vector<std::string> values;
  for (const auto& element : row) values.push_back(element.value);
  EXPECT_EQ(values, (std::vector<std::string>{"0.1", "0.333333333333333", "1E+20", "2", "-0.5",
                                              "0.00001", "", ""}));

  // Keys are compared without regard to letter case, so the second column collides with the first,
  // and the error names the second key and its value.
  auto twins = db.Prepare("select 1 as Path, 2 as PATH");
  ASSERT_EQ(twins->Step(), 100);
  EXPECT_EQ(SqliteErrorOf([&] { twins->Data(); }),
            "SQLiteStatement.Data: キー PATH 、値 2 の設定に失敗しました。");
}

}  // namespace
}  // namespace veskolm::common
