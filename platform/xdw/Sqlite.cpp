// SQLite helpers of the container.
#include "platform/xdw/Sqlite.h"

#include <cstring>

#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {

// Wraps an in-memory SQLite connection, its statements and its savepoints, and turns SQLite
// failures into the container's result codes. A Statement takes a prepared statement of the same
// text from the Database's idle list or prepares a new one, and its destructor resets it and hands
// it back. The Database must therefore outlive its Statements and Savepoints. A Savepoint undoes
// the changes made since its construction unless Commit was reached.
void FailSqlite(int rc) {
  // Extended codes carry the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
  // 0xFF gives 10, SQLITE_IOERR.
  switch (rc & 0xFF) {
    case SQLITE_NOMEM:
    case SQLITE_TOOBIG:
      Fail(XDW_E_OUTOFMEMORY);
    case SQLITE_FULL:
      Fail(XDW_E_DISK_FULL);
    default:
      Fail(XDW_E_BAD_FORMAT);
  }
}

Database::Database() {
  int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite can hand out a connection even when opening fails, and the destructor does not run
    // for a constructor that throws.
    sqlite3_close(db_);
    db_ = nullptr;
    FailSqlite(rc);
  }
  // A container is a foreign file: no schema code of its own may run with side effects.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
}

Database::~Database() {
  // sqlite3_close refuses to close a connection that still has unfinalized statements, so these go
  // first.
  for (const auto& [sql, stmt] : idle_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

namespace {
// Enough for every query of the container several times over; beyond it statements are dropped.
constexpr std::size_t kMostIdleStatements = 64;
}  // namespace

sqlite3_stmt* Database::TakeIdleStatement(const char* sql) const {
  for (auto it = idle_.begin(); it != idle_.end(); ++it) {
    if (it->first == sql) {
      sqlite3_stmt* stmt = it->second;
      // Leaves the list while in use, so two live Statements of the same text never share a cursor
      // or bindings.
      idle_.erase(it);
      return stmt;
    }
  }
  return nullptr;
}

void Database::KeepIdleStatement(sqlite3_stmt* stmt) const {
  if (idle_.size() >= kMostIdleStatements) {
    sqlite3_finalize(stmt);
    return;
  }
  idle_.emplace_back(sqlite3_sql(stmt), stmt);
}

void Database::Exec(const char* sql) const {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) FailSqlite(rc);
}

std::string Database::Serialize(const char* schema) const {
  sqlite3_int64 size = 0;
  unsigned char* data = sqlite3_serialize(db_, schema, &size, 0);
  if (!data) Fail(XDW_E_OUTOFMEMORY);
  std::string bytes(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
  sqlite3_free(data);
  return bytes;
}

// SQLite takes over the buffer and frees it, also on failure, so it must come from SQLite's own
// allocator. The resizeable flag lets later writes grow the database.
void Database::Deserialize(const std::string& bytes, const char* schema) const {
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (!copy && !bytes.empty()) Fail(XDW_E_OUTOFMEMORY);
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  int rc = sqlite3_deserialize(db_, schema, copy, static_cast<sqlite3_int64>(bytes.size()),
                               static_cast<sqlite3_int64>(bytes.size()),
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
  if (rc != SQLITE_OK) FailSqlite(rc);
}

Statement::Statement(const Database& db, const char* sql) : owner_(db), db_(db.Handle()) {
  stmt_ = db.TakeIdleStatement(sql);
  // An idle statement was reset and its bindings cleared before it was kept, so it starts like a
  // new one.
  if (stmt_) return;
  int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    FailSqlite(rc);
  }
}

Statement::~Statement() {
  if (!stmt_) return;
  // A statement left mid-row would hold its read open; a reset one holds nothing, and its bound
  // values are dropped so that no page or text stays in memory with it.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  owner_.KeepIdleStatement(stmt_);
}

Statement& Statement::Bind(int index, std::int64_t value) {
  int rc = sqlite3_bind_int64(stmt_, index, value);
  if (rc != SQLITE_OK) FailSqlite(rc);
  return *this;
}

// The index counts from 1. SQLite copies the text, so the view may end after the call; a view with
// a null data pointer binds NULL, not an empty text.
Statement& Statement::BindText(int index, std::string_view text) {
  int rc = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
  if (rc != SQLITE_OK) FailSqlite(rc);
  return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
  int rc = sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) FailSqlite(rc);
  return *this;
}

Statement& Statement::BindNull(int index) {
  int rc = sqlite3_bind_null(stmt_, index);
  if (rc != SQLITE_OK) FailSqlite(rc);
  return *this;
}

// `from` must be on a row, that is, its last Step returned true.
Statement& Statement::BindValue(int index, const Statement& from, int column) {
  int rc = sqlite3_bind_value(stmt_, index, sqlite3_column_value(from.stmt_, column));
  if (rc != SQLITE_OK) FailSqlite(rc);
  return *this;
}

bool Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  FailSqlite(rc);
}

void Statement::Run() {
  while (Step()) {
  }
}

// Needed before binding new values to a statement that has been stepped; parameters not bound
// again are NULL.
void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::Int64(int column) const { return sqlite3_column_int64(stmt_, column); }

int Statement::Int(int column) const { return sqlite3_column_int(stmt_, column); }

// The length is asked for after the text, since fetching the text may convert the value and change
// its size. NULL gives an empty string; IsNull tells the two apart.
std::string Statement::Text(int column) const {
  const auto* text = sqlite3_column_text(stmt_, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::string Statement::Blob(int column) const {
  const void* data = sqlite3_column_blob(stmt_, column);
  if (!data) return {};
  return std::string(static_cast<const char*>(data),
                     static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Savepoint::Savepoint(const Database& db) : db_(db) { db_.Exec("SAVEPOINT change"); }

Savepoint::~Savepoint() {
  // ROLLBACK TO undoes the changes but leaves the savepoint on the stack, so RELEASE must follow.
  // The result is ignored because a destructor must not throw.
  if (open_) sqlite3_exec(db_.Handle(), "ROLLBACK TO change; RELEASE change", nullptr, nullptr, nullptr);
}

void Savepoint::Commit() {
  // If this throws, open_ is still true and the destructor rolls back.
  db_.Exec("RELEASE change");
  open_ = false;
}

std::int64_t QueryInt(const Database& db, const char* sql) {
  Statement stmt(db, sql);
  return stmt.Step() ? stmt.Int64(0) : 0;
}

}  // namespace veskolm::platform::xdw
