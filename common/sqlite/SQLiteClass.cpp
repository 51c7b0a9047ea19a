// The connection: open and close, statements, transactions.
#include "common/sqlite/SQLiteClass.h"

#include <sqlite3.h>

#include "common/base/RaisedError.h"
#include "common/sqlite/SQLiteStatementClass.h"

namespace veskolm::common {

namespace {

constexpr const char* kSource = "SQLiteClass";

std::string CodeText(int code) { return std::to_string(code) + ") " + sqlite3_errstr(code); }

}  // namespace

SQLiteClass::~SQLiteClass() {
  if (handle_ == nullptr) return;
  // A statement the caller still holds would keep a plain close from succeeding and leave the
  // file open for the rest of the process; this close releases the connection together with
  // its last statement.
  sqlite3_close_v2(handle_);
}

std::string SQLiteClass::ErrStr() const { return sqlite3_errstr(result_); }

void SQLiteClass::RequireOpen(const char* closedText) const {
  if (handle_ == nullptr) Raise(kErrSqlite, kSource, closedText);
}

void SQLiteClass::SetBusyTimeout(std::int32_t pBusyTimeout) {
  Exec("pragma busy_timeout = " + std::to_string(pBusyTimeout));
  busyTimeout_ = pBusyTimeout;
}

void SQLiteClass::Open_(const std::string& pDataBaseFileName) {
  if (handle_ != nullptr) {
    Raise(kErrSqlite, kSource,
          "SQLite.Open_: データベースファイルが既にオープンされています。 "
          "オープン中のデータベースファイル: " +
              dataBaseFileName_ + " オープンしようとしたデータベースファイル: " +
              pDataBaseFileName);
  }
  sqlite3* handle = nullptr;
  result_ = sqlite3_open(pDataBaseFileName.c_str(), &handle);
  if (result_ != 0) {
    // SQLite hands out a connection even when opening fails; it must be released.
    sqlite3_close(handle);
    Raise(kErrSqlite, kSource,
          "SQLite.Open_: データベースファイル " + pDataBaseFileName + " のオープンに失敗しました。 (" +
              CodeText(result_));
  }
  handle_ = handle;
  dataBaseFileName_ = pDataBaseFileName;
  SetBusyTimeout(busyTimeout_);
}

std::unique_ptr<SQLiteStatementClass> SQLiteClass::Prepare(const std::string& pSql) {
  RequireOpen("SQLite.Prepare: データベースファイルがオープンされていません。");
  auto statement = std::make_unique<SQLiteStatementClass>();
  try {
    statement->Initialize(handle_, pSql);
  } catch (...) {
    result_ = statement->Result();
    throw;
  }
  result_ = statement->Result();
  return statement;
}

void SQLiteClass::Exec(const std::string& pSql) {
  RequireOpen("SQLite.Exec: データベースファイルがオープンされていません。");
  auto statement = Prepare(pSql);
  try {
    result_ = statement->Step();
  } catch (...) {
    result_ = statement->Result();
    throw;
  }
  // Dropping the statement finalizes it; a failure there changes nothing the caller can act on.
}

void SQLiteClass::BeginTransaction() {
  RequireOpen("SQLite.BeginTransaction: データベースファイルがオープンされていません。");
  const char* kind = "";
  switch (transactionType_) {
    case 0: kind = "immediate"; break;
    case 1: kind = "exclusive"; break;
    case 2: kind = "deferred"; break;
    default: break;
  }
  Exec(std::string("begin ") + kind + " transaction");
}

bool SQLiteClass::InTransaction() const {
  return handle_ != nullptr && sqlite3_get_autocommit(handle_) == 0;
}

void SQLiteClass::CommitTransaction() {
  RequireOpen("SQLite.CommitTransaction: データベースファイルがオープンされていません。");
  Exec("commit transaction");
}

void SQLiteClass::RollBackTransaction() {
  RequireOpen("SQLite.RollBackTransaction: データベースファイルがオープンされていません。");
  Exec("rollback transaction");
}

void SQLiteClass::Close_() {
  RequireOpen("SQLite.Close_: データベースファイルがオープンされていません。");
  result_ = sqlite3_close(handle_);
  if (result_ != 0) {
    Raise(kErrSqlite, kSource,
          "SQLite.Close_: データベースファイル " + dataBaseFileName_ + " のクローズに失敗しました。 (" +
              CodeText(result_));
  }
  dataBaseFileName_.clear();
  handle_ = nullptr;
}

}  // namespace veskolm::common
