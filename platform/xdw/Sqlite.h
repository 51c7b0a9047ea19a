// Thin RAII over SQLite for the container: a connection, prepared statements and savepoints.
// Every SQLite failure becomes an XdwError (out of memory, or a damaged container).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veskolm::platform::xdw {

// Throws the result code that matches an SQLite failure.
[[noreturn]] void FailSqlite(int rc);

class Database {
 public:
  // A new, empty in-memory database, hardened against what a foreign file may carry.
  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  sqlite3* Handle() const { return db_; }
  void Exec(const char* sql) const;
  // The bytes of schema `schema` as a database file.
  std::string Serialize(const char* schema = "main") const;
  // Replaces schema `schema` (an attached or the main database) with the database in `bytes`.
  void Deserialize(const std::string& bytes, const char* schema = "main") const;

  // A statement of this text prepared earlier and no longer in use, or null. The same few
  // queries run for every page and annotation a step reads, and preparing one costs more than
  // running it.
  sqlite3_stmt* TakeIdleStatement(const char* sql) const;
  // Keeps a statement that has been reset for the next one of its text.
  void KeepIdleStatement(sqlite3_stmt* stmt) const;

 private:
  sqlite3* db_ = nullptr;
  mutable std::vector<std::pair<std::string, sqlite3_stmt*>> idle_;
};

class Statement {
 public:
  Statement(const Database& db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
  Statement& BindText(int index, std::string_view text);
  Statement& BindBlob(int index, std::string_view bytes);
  Statement& BindNull(int index);
  // Binds the value of a column of another statement's current row, whatever its type.
  Statement& BindValue(int index, const Statement& from, int column);
  // True while a row is there.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();
  void Reset();

  std::int64_t Int64(int column) const;
  int Int(int column) const;
  std::string Text(int column) const;
  std::string Blob(int column) const;
  bool IsNull(int column) const;

 private:
  const Database& owner_;
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// A savepoint that is rolled back unless committed, so that a failed change leaves the
// document as it was.
class Savepoint {
 public:
  explicit Savepoint(const Database& db);
  ~Savepoint();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;
  void Commit();

 private:
  const Database& db_;
  bool open_ = true;
};

// The single integer that a query returns (0 when it returns no row).
std::int64_t QueryInt(const Database& db, const char* sql);

}  // namespace veskolm::platform::xdw
