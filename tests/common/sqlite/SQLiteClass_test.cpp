// The connection on real database files: opening, closing, statements, transactions and the
// exact texts of its errors.
#include "common/sqlite/SQLiteClass.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/sqlite/SQLiteStatementClass.h"
#include "tests/common/sqlite/SqliteTestSupport.h"
#include "tests/support/TempDir.h"

namespace veskolm::common {
namespace {

using testing::TempDir;

// Exercises connections on database files in temporary folders, and this helper reads the first
// column of a query's first row, counting columns from 1. Results are SQLite's own codes: 100 for
// a row, 101 for done, and others such as 5 or 19 for failures, which Result() repeats after the
// error is raised. A compiled statement holds on to its connection, so closing depends on
// statements being released first. Tests that open a file declare the folder before the
// connection, so the connection is destroyed before its folder.
std::string QueryOne(SQLiteClass& db, const std::string& sql) {
  auto statement = db.Prepare(sql);
  EXPECT_EQ(statement->Step(), 100) << sql;
  return statement->Data().Item(1);
}

// How many descriptors of this process have the file open.
int OpenDescriptorsOf(const std::string& file) {
  // On Linux each entry of /proc/self/fd is a symbolic link to what the descriptor has open, so
  // comparing link targets with the path counts the open handles.
  int count = 0;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    // With an error code the call does not throw for an entry that has vanished; it returns an
    // empty path, which matches no file.
    std::error_code error;
    if (std::filesystem::read_symlink(fd.path(), error) == file) ++count;
  }
  return count;
}

TEST(SQLiteClassTest, OpenCreatesTheFileAndAppliesTheBusyTimeout) {
  TempDir dir;
  std::string file = dir.File("リスト.db");
  SQLiteClass db;
  EXPECT_EQ(db.BusyTimeout(), 3000);
  db.Open_(file);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(db.DataBaseFileName(), file);
  // Asks SQLite itself, which shows that the value set before opening reached the new handle and
  // not just the member behind BusyTimeout().
  EXPECT_EQ(QueryOne(db, "pragma busy_timeout"), "3000");
  db.SetBusyTimeout(250);
  EXPECT_EQ(db.BusyTimeout(), 250);
  EXPECT_EQ(QueryOne(db, "pragma busy_timeout"), "250");
  db.Close_();
  EXPECT_EQ(db.DataBaseFileName(), "");
  EXPECT_EQ(db.Result(), 0);
}

TEST(SQLiteClassTest, EveryOperationOfAClosedConnectionFailsWithItsText) {
  SQLiteClass db;
  struct Case {
    std::function<void()> action;
    std::string text;
  };
  // Setting the timeout fails with the text of Exec and has none of its own; the other operations
  // name themselves.
  const Case cases[] = {
      {[&] { db.Prepare("select 1"); }, "SQLite.Prepare: データベースファイルがオープンされていません。"},
      {[&] { db.Exec("select 1"); }, "SQLite.Exec: データベースファイルがオープンされていません。"},
      {[&] { db.SetBusyTimeout(10); }, "SQLite.Exec: データベースファイルがオープンされていません。"},
      {[&] { db.BeginTransaction(); },
       "SQLite.BeginTransaction: データベースファイルがオープンされていません。"},
      {[&] { db.CommitTransaction(); },
       "SQLite.CommitTransaction: データベースファイルがオープンされていません。"},
      {[&] { db.RollBackTransaction(); },
       "SQLite.RollBackTransaction: データベースファイルがオープンされていません。"},
      {[&] { db.Close_(); }, "SQLite.Close_: データベースファイルがオープンされていません。"},
  };
  for (const auto& c : cases) EXPECT_EQ(SqliteErrorOf(c.action), c.text);
  EXPECT_EQ(db.BusyTimeout(), 3000);  // the failed setting kept nothing
}

TEST(SQLiteClassTest, OpenFailuresLeaveTheConnectionAsItWas) {
  TempDir dir;
  SQLiteClass db;
  // SQLite creates a missing file but not a missing folder, so this path gives code 14.
  std::string unreachable = dir.File("missing/folder/a.db");
  EXPECT_EQ(SqliteErrorOf([&] { db.Open_(unreachable); }),
            "SQLite.Open_: データベースファイル " + unreachable +
                " のオープンに失敗しました。 (14) unable to open database file");
  EXPECT_EQ(db.Result(), 14);
  EXPECT_EQ(db.DataBaseFileName(), "");
  // The failed open must not leave a half-open handle behind: the connection still answers as
  // closed.
  EXPECT_EQ(SqliteErrorOf([&] { db.Prepare("select 1"); }),
            "SQLite.Prepare: データベースファイルがオープンされていません。");

  std::string first = dir.File("a.db");
  std::string second = dir.File("b.db");
  db.Open_(first);
  EXPECT_EQ(SqliteErrorOf([&] { db.Open_(second); }),
            "SQLite.Open_: データベースファイルが既にオープンされています。 "
            "オープン中のデータベースファイル: " +
                first + " オープンしようとしたデータベースファイル: " + second);
  EXPECT_EQ(db.DataBaseFileName(), first);
  // The second open is refused before SQLite is asked, otherwise the empty file would have been
  // created.
  EXPECT_FALSE(std::filesystem::exists(second));
}

TEST(SQLiteClassTest, CompileErrorsPassThroughWithTheStatementsCode) {
  TempDir dir;
  SQLiteClass db;
  db.Open_(dir.File("a.db"));
  // The error keeps the statement's own prefix, "SQLiteStatement.Initialize", and is not wrapped
  // by Prepare, while the connection still takes over the code.
  EXPECT_EQ(SqliteErrorOf([&] { db.Prepare("selec 1"); }),
            "SQLiteStatement.Initialize: SQL [selec 1] のステートメントの生成に失敗しました。 "
            "※ SQL構文エラー (1) SQL logic error");
  EXPECT_EQ(db.Result(), 1);
  // An unknown table is also code 1 to SQLite, so it carries the same syntax error wording as a
  // misspelled keyword.
  EXPECT_EQ(SqliteErrorOf([&] { db.Exec("insert into nowhere values (1)"); }),
            "SQLiteStatement.Initialize: SQL [insert into nowhere values (1)] "
            "のステートメントの生成に失敗しました。 ※ SQL構文エラー (1) SQL logic error");
  db.Exec("create table t(a unique)");
  db.Exec("insert into t values (1)");
  EXPECT_EQ(SqliteErrorOf([&] { db.Exec("insert into t values (1)"); }),
            "SQLiteStatement.Step: stepに失敗しました。 [insert into t values (1)] (19) "
            "constraint failed");
  EXPECT_EQ(db.Result(), 19);
}

TEST(SQLiteClassTest, ExecRunsTheFirstStatementOnly) {
  TempDir dir;
  SQLiteClass db;
  db.Open_(dir.File("a.db"));
  // Only the text up to the first semicolon is run, so table u is never created and the count
  // below stays 0.
  db.Exec("create table t(a); create table u(b)");
  EXPECT_EQ(db.Result(), 101);
  EXPECT_EQ(QueryOne(db, "select count(*) from sqlite_master where name = 'u'"), "0");
  db.Exec("insert into t values (1)");
  db.Exec("insert into t values (2)");
  db.Exec("select a from t");  // stops at the first row
  EXPECT_EQ(db.Result(), 100);
}

TEST(SQLiteClassTest, CloseFailsWhileAStatementIsCompiledAndSucceedsAfterwards) {
  TempDir dir;
  std::string file = dir.File("a.db");
  SQLiteClass db;
  db.Open_(file);
  // This live statement is what makes the close fail with code 5.
  auto statement = db.Prepare("select 1");
  EXPECT_EQ(SqliteErrorOf([&] { db.Close_(); }),
            "SQLite.Close_: データベースファイル " + file +
                " のクローズに失敗しました。 (5) database is locked");
  EXPECT_EQ(db.Result(), 5);
  EXPECT_EQ(db.DataBaseFileName(), file);
  EXPECT_EQ(QueryOne(db, "select 2"), "2");  // still open and usable
  // The statement has to go before the second Close_, which then succeeds.
  statement.reset();
  db.Close_();
  EXPECT_EQ(db.DataBaseFileName(), "");
}

TEST(SQLiteClassTest, ADroppedConnectionReleasesTheFileWithItsLastStatement) {
  TempDir dir;
  std::string file = dir.File("a.db");
  auto db = std::make_unique<SQLiteClass>();
  db->Open_(file);
  db->Exec("create table t(a)");
  auto statement = db->Prepare("select a from t");
  // The statement outlives its connection object and must still step. The table is empty, so it
  // answers 101 straight away.
  db.reset();
  EXPECT_EQ(statement->Step(), 101);
  statement.reset();
  // The file is let go only once the last statement is gone; a leaked handle would still be
  // counted here.
  EXPECT_EQ(OpenDescriptorsOf(file), 0);
}

TEST(SQLiteClassTest, TransactionKindsTakeTheirLocks) {
  TempDir dir;
  std::string file = dir.File("a.db");
  SQLiteClass writer;
  SQLiteClass other;
  writer.Open_(file);
  other.Open_(file);
  // Without this, each expected lock failure would first wait out the default of 3000
  // milliseconds.
  other.SetBusyTimeout(0);
  writer.Exec("create table t(a)");

  // Immediate (the default) holds the write lock from the start.
  EXPECT_FALSE(writer.InTransaction());
  writer.BeginTransaction();
  EXPECT_TRUE(writer.InTransaction());
  EXPECT_FALSE(other.InTransaction());
  EXPECT_EQ(SqliteErrorOf([&] { other.BeginTransaction(); }),
            "SQLiteStatement.Step: stepに失敗しました。 [begin immediate transaction] (5) "
            "database is locked");
  EXPECT_EQ(other.Result(), 5);
  writer.Exec("insert into t values (1)");
  writer.RollBackTransaction();
  EXPECT_FALSE(writer.InTransaction());
  // The row was inserted inside the transaction, so a count of 0 shows that the rollback took
  // effect.
  EXPECT_EQ(QueryOne(writer, "select count(*) from t"), "0");

  // Deferred takes no lock until the first write.
  writer.SetTransactionType(2);
  writer.BeginTransaction();
  other.BeginTransaction();
  // The other connection can write and commit although the writer has already begun. Under the
  // immediate kind this would fail with code 5, as above.
  other.Exec("insert into t values (2)");
  other.CommitTransaction();
  writer.CommitTransaction();

  // Exclusive shuts out readers that are not in the write-ahead log mode.
  writer.SetTransactionType(1);
  writer.BeginTransaction();
  // Even a read fails, while the immediate kind only kept out a second writer.
  EXPECT_EQ(SqliteErrorOf([&] { other.Exec("select count(*) from t"); }),
            "SQLiteStatement.Step: stepに失敗しました。 [select count(*) from t] (5) "
            "database is locked");
  writer.CommitTransaction();

  // Any other kind begins a plain transaction ("begin  transaction").
  writer.SetTransactionType(3);
  writer.BeginTransaction();
  writer.Exec("insert into t values (3)");
  writer.CommitTransaction();
  // Value 1 was rolled back, 2 came from the other connection and 3 from the plain transaction.
  EXPECT_EQ(QueryOne(other, "select group_concat(a) from t"), "2,3");

  // A closed connection has no transaction, and closing discards the one that was open.
  writer.BeginTransaction();
  writer.Exec("insert into t values (4)");
  // An open transaction does not stop the close, unlike a compiled statement. Row 4 is lost, as
  // the other connection confirms below.
  writer.Close_();
  EXPECT_FALSE(writer.InTransaction());
  EXPECT_EQ(QueryOne(other, "select group_concat(a) from t"), "2,3");
}

}  // namespace
}  // namespace veskolm::common
