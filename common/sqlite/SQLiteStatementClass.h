// One compiled statement of an SQLite connection: binding a parameter list, stepping through the
// rows and reading the current row as texts keyed by column name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/tree/KeyedList.h"

struct sqlite3;
struct sqlite3_stmt;

namespace veskolm::common {

// One element of a bind parameter list, its entries as texts: (type, value) binds the parameter
// numbered by the element's position; (key, type, value) names it by "?" and a number or by its
// name as the SQL writes it (":id", "@id", "$id"). The type is "integer", "float", "text" or
// "null". std::nullopt stands for an element that is not a list at all.
using SQLiteBindElement = std::optional<std::vector<std::string>>;
using SQLiteBindParams = std::vector<SQLiteBindElement>;

// A result row: the column values as texts under the column names, in column order.
using SQLiteRow = KeyedList<std::string>;

class SQLiteStatementClass {
 public:
  SQLiteStatementClass() = default;
  // Finalizes a statement still held, ignoring a failure.
  ~SQLiteStatementClass();
  SQLiteStatementClass(const SQLiteStatementClass&) = delete;
  SQLiteStatementClass& operator=(const SQLiteStatementClass&) = delete;

  // Result code of the last SQLite call of the statement (0 after a complete bind).
  std::int32_t Result() const { return result_; }
  std::string ErrStr() const;

  // Compiles the first statement of pSql on the connection.
  void Initialize(sqlite3* phDb, const std::string& pSql);
  // Resets the statement and binds the list; an absent or empty list changes nothing (no reset,
  // so the next Step goes on with the next row). Parameters the list does not name keep their
  // earlier values.
  void Bind(const std::optional<SQLiteBindParams>& pBindParams);
  // Binds (as Bind), then advances: 100 a row is ready, 101 the statement has finished.
  std::int32_t Step(const std::optional<SQLiteBindParams>& pBindParams = std::nullopt);
  // The current row. Integers read as 64-bit numbers; a blob column reads as the empty text.
  SQLiteRow Data();
  void Finalize();

 private:
  std::string ParameterPrefix(std::size_t position) const;
  void BindElement(std::size_t position, const SQLiteBindElement& element);
  std::string ColumnText(int column);

  sqlite3_stmt* handle_ = nullptr;
  std::string sql_;
  std::int32_t result_ = 0;
  std::optional<SQLiteBindParams> boundParams_;
};

}  // namespace veskolm::common
