// Fuzz target: the SQL text builders. Arbitrary values (the input cut at bytes 0x01) go into an
// insert, a select whose condition blocks compare and match them, an update and a delete of a
// table the builders know. Every statement built must prepare in SQLite as one whole statement,
// or be refused by the builder; and what the insert stored must read back as the very value
// given, so that no value can end its literal early or change the statement around it.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/sqlite/SqlCreateClass.h"

namespace {

using veskolm::common::SqlCreateClass;

constexpr int kText = 0;
constexpr int kNumber = 1;
constexpr int kDateTime = 2;

[[noreturn]] void Fail(const char* what, const std::string& sql) {
  std::fprintf(stderr, "%s: %s\n", what, sql.c_str());
  std::abort();
}

sqlite3* Database() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK ||
      sqlite3_exec(db, "create table t(a, b, c, d)", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Fail("no database", "");
  }
  return db;
}

// The statement the builder answered, prepared whole: nothing of the text may be left over.
sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, &tail) !=
      SQLITE_OK) {
    Fail("does not prepare", sql);
  }
  if (tail != sql.data() + sql.size()) Fail("more than one statement", sql);
  return statement;
}

// Runs a statement the builder answered (nothing when it refused); the rows of a select.
int Run(sqlite3* db, const SqlCreateClass& builder, const std::string& answer) {
  if (answer != builder.SQL()) return -1;  // a validation message: refused
  sqlite3_stmt* statement = Prepare(db, answer);
  int rows = 0;
  for (int step; (step = sqlite3_step(statement)) != SQLITE_DONE; ++rows) {
    if (step != SQLITE_ROW) Fail("does not run", answer);
  }
  sqlite3_finalize(statement);
  return rows;
}

std::string ColumnText(sqlite3* db, const char* column) {
  sqlite3_stmt* statement = nullptr;
  const std::string sql = std::string("select ") + column + " from t";
  sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
  std::string text;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    text.assign(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
  }
  sqlite3_finalize(statement);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static sqlite3* db = Database();
  std::vector<std::string> values(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0x01) {
      values.emplace_back();
    } else {
      values.back().push_back(static_cast<char>(data[i]));
    }
  }
  values.resize(4);
  sqlite3_exec(db, "delete from t", nullptr, nullptr, nullptr);

  SqlCreateClass insert;
  insert.SetTableName("t");
  insert.PushItemAndValue("a", values[0], kText);
  insert.PushItemAndValue("b", values[1], kNumber);
  insert.PushItemAndValue("c", values[2], kDateTime);
  insert.PushItemAndValue("d", values[3], kText);
  if (Run(db, insert, insert.CreateInsert()) < 0) return 0;
  if (ColumnText(db, "a") != values[0] || ColumnText(db, "d") != values[3]) {
    Fail("stored another value than was given", insert.SQL());
  }

  SqlCreateClass select;
  select.SetTableName("t");
  select.PushItem("a");
  const auto where = select.Block("and", "where");
  where->Operator("a", "=", values[0], kText);
  where->Operator("b", "<>", values[1], kNumber);
  const auto either = select.Block("or", "either", "not");
  either->Operator("c", ">=", values[2], kDateTime);
  either->Operator("d like " + where->SQLite_EscapeLike(values[3], "%{0}%"), "", "", kText);
  where->Add(either);
  select.SetWhere(where->CreateWhere());
  select.SetOtherOption("order by a");
  Run(db, select, select.CreateSelect());

  SqlCreateClass found;
  found.SetTableName("t");
  found.PushItem("a");
  const auto exact = found.Block("and", "exact");
  exact->Operator("a", "=", values[0], kText);
  exact->Operator("d like " + exact->SQLite_EscapeLike(values[3], ""), "", "", kText);
  found.SetWhere(exact->CreateWhere());
  if (Run(db, found, found.CreateSelect()) != 1) Fail("does not find what it stored", found.SQL());

  SqlCreateClass update;
  update.SetTableName("t");
  update.PushItemAndValue("d", values[0], kText);
  update.SetWhere(exact->CreateWhere());
  Run(db, update, update.CreateUpdate());

  SqlCreateClass remove;
  remove.SetTableName("t");
  remove.SetWhere(where->CreateWhere());
  Run(db, remove, remove.CreateDelete());
  return 0;
}
