// One connection to one SQLite database file: the engine's input-file list and the database
// keywords of the macro vocabulary open, run statements and drive transactions through it.
// Every failure is raised as error 7000 with a text naming the method and SQLite's code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;

namespace veskolm::common {

class SQLiteStatementClass;

class SQLiteClass {
 public:
  SQLiteClass() = default;
  // Closes an open connection, ignoring a failure.
  ~SQLiteClass();
  SQLiteClass(const SQLiteClass&) = delete;
  SQLiteClass& operator=(const SQLiteClass&) = delete;

  // The open file's name; empty while closed.
  const std::string& DataBaseFileName() const { return dataBaseFileName_; }

  // Milliseconds SQLite waits for locks of other connections. Setting it runs the pragma on the
  // open connection and keeps the value only when that succeeds (raises while closed).
  std::int32_t BusyTimeout() const { return busyTimeout_; }
  void SetBusyTimeout(std::int32_t pBusyTimeout);

  // What BeginTransaction opens: 0 immediate, 1 exclusive, 2 deferred.
  std::int32_t TransactionType() const { return transactionType_; }
  void SetTransactionType(std::int32_t pTransactionType) { transactionType_ = pTransactionType; }

  // Result code of the last SQLite call made through this object, and SQLite's text for it.
  std::int32_t Result() const { return result_; }
  std::string ErrStr() const;

  // Opens the file read-write, creating it when missing, and applies BusyTimeout.
  void Open_(const std::string& pDataBaseFileName);
  // Compiles the first statement of pSql.
  std::unique_ptr<SQLiteStatementClass> Prepare(const std::string& pSql);
  // Runs the first statement of pSql once (a select up to its first row).
  void Exec(const std::string& pSql);
  void BeginTransaction();
  // Whether a transaction begun on this connection is still open (false while closed), so that
  // a caller needing one of its own can tell whether the statements already run inside one.
  bool InTransaction() const;
  void CommitTransaction();
  void RollBackTransaction();
  // Closes the connection; fails, leaving it open, while statements of it are still compiled.
  void Close_();

 private:
  void RequireOpen(const char* closedText) const;

  std::string dataBaseFileName_;
  sqlite3* handle_ = nullptr;
  std::int32_t result_ = 0;
  std::int32_t busyTimeout_ = 3000;
  std::int32_t transactionType_ = 0;
};

}  // namespace veskolm::common
