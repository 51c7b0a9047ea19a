// The statements on SeqNumberTable.
#include "appmacro/SeqNumberTable.h"

#include "common/sqlite/SQLiteStatementClass.h"
#include "common/sqlite/SqlCreateClass.h"

namespace veskolm::appmacro {
namespace {

const char kTable[] = "SeqNumberTable";
// The kind handed to the SQL builders with each value: kText for the texts, which are quoted, and
// kNumber for SeqNumber, which is written bare.
constexpr std::int32_t kText = 0;
constexpr std::int32_t kNumber = 1;

// A builder for the table with the condition "Name = vName" set.
void ForName(common::SqlCreateClass& sql, const std::string& vName) {
  // The table is set here along with the condition, so selects and updates need no SetTableName of
  // their own; InsertSeqNumber, which has no condition, sets it itself.
  sql.SetTableName(kTable);
  const auto block = sql.Block("and", "Name");
  block->Operator("Name", "=", vName, kText);
  // Without this condition an update would change the rows of all sequences.
  sql.SetWhere(block->CreateWhere());
}

// The column of the last row the select gives; empty without one.
std::string SelectColumn(common::SQLiteClass& vDb, const std::string& vName,
                         const std::string& vColumn) {
  common::SqlCreateClass sql;
  sql.PushItem(vColumn);
  ForName(sql, vName);
  const auto statement = vDb.Prepare(sql.CreateSelect());
  // Name is the primary key, so at most one row comes back; without one the value stays empty.
  std::string value;
  while (statement->Step() == 100) value = statement->Data().Item(vColumn);
  return value;
}

}  // namespace

std::string SelectSeqNumber(common::SQLiteClass& vDb, const std::string& vName) {
  return SelectColumn(vDb, vName, "SeqNumber");
}

std::string SelectResetKey(common::SQLiteClass& vDb, const std::string& vName) {
  return SelectColumn(vDb, vName, "ResetKey");
}

void InsertSeqNumber(common::SQLiteClass& vDb, const std::string& vName,
                     const std::string& vNumber, const std::string& vResetKey) {
  common::SqlCreateClass sql;
  sql.SetTableName(kTable);
  sql.PushItemAndValue("Name", vName, kText);
  sql.PushItemAndValue("SeqNumber", vNumber, kNumber);
  sql.PushItemAndValue("ResetKey", vResetKey, kText);
  // A name that already has a row violates the primary key, and the insert fails.
  vDb.Exec(sql.CreateInsert());
}

// ResetKey keeps its value. A name without a row changes nothing and raises no error, so the row
// must have been inserted before.
void UpdateSeqNumber(common::SQLiteClass& vDb, const std::string& vName,
                     const std::string& vNumber) {
  common::SqlCreateClass sql;
  sql.PushItemAndValue("SeqNumber", vNumber, kNumber);
  ForName(sql, vName);
  vDb.Exec(sql.CreateUpdate());
}

// Number and key change in one statement, so neither is ever stored without the other.
void UpdateSeqNumberAndResetKey(common::SQLiteClass& vDb, const std::string& vName,
                                const std::string& vNumber, const std::string& vResetKey) {
  common::SqlCreateClass sql;
  sql.PushItemAndValue("SeqNumber", vNumber, kNumber);
  sql.PushItemAndValue("ResetKey", vResetKey, kText);
  ForName(sql, vName);
  vDb.Exec(sql.CreateUpdate());
}

}  // namespace veskolm::appmacro
