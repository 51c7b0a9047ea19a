// The statement: compile, bind, step, read, finalize.
#include "common/sqlite/SQLiteStatementClass.h"

#include <sqlite3.h>

#include <limits>

#include "common/base/RaisedError.h"
#include "common/vb/VbNumber.h"
#include "common/vb/VbNumberSyntax.h"

namespace veskolm::common {

namespace {

constexpr const char* kSource = "SQLiteStatementClass";

std::string CodeText(int code) { return std::to_string(code) + ") " + sqlite3_errstr(code); }

[[noreturn]] void RaiseSqlite(const std::string& text) { Raise(kErrSqlite, kSource, text); }

// A whole number in SQLite's 64-bit range, read exactly from its decimal digits (beyond the
// precision of a double); a fraction rounds to the nearest, a half to the even neighbour.
std::optional<std::int64_t> ToInteger64(const std::string& text) {
  auto number = ParseDecimalNumber(text);
  if (!number) return std::nullopt;
  const std::string& digits = number->digits;
  const auto length = static_cast<std::int64_t>(digits.size());
  const std::int64_t wholeLength = length + number->exponent;  // digits before the point
  if (digits.empty() || wholeLength < 0) return 0;
  if (wholeLength > 19) return std::nullopt;

  unsigned __int128 magnitude = 0;
  for (std::int64_t i = 0; i < wholeLength; ++i) {
    magnitude = magnitude * 10 + static_cast<unsigned>(i < length ? digits[i] - '0' : 0);
  }
  if (wholeLength < length) {
    // Trailing zeros are never stored, so anything after a first fraction digit 5 is above half.
    const char first = digits[static_cast<std::size_t>(wholeLength)];
    const bool aboveHalf = first > '5' || (first == '5' && wholeLength + 1 < length);
    const bool half = first == '5' && wholeLength + 1 == length;
    if (aboveHalf || (half && magnitude % 2 == 1)) ++magnitude;
  }
  const unsigned __int128 limit = static_cast<unsigned __int128>(
      std::numeric_limits<std::int64_t>::max()) + (number->negative ? 1 : 0);
  if (magnitude > limit) return std::nullopt;
  if (number->negative) return static_cast<std::int64_t>(-static_cast<__int128>(magnitude));
  return static_cast<std::int64_t>(magnitude);
}

// The parameter number behind "?": a 16-bit whole number as the run-time converts texts.
std::optional<long> ParameterNumber(const std::string& text) {
  try {
    return CInt(text);
  } catch (const RaisedError&) {
    return std::nullopt;
  }
}

std::string JoinEntries(const std::vector<std::string>& entries) {
  std::string text;
  for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? ", " : "") + entries[i];
  return text;
}

}  // namespace

SQLiteStatementClass::~SQLiteStatementClass() {
  if (handle_ != nullptr) sqlite3_finalize(handle_);
}

std::string SQLiteStatementClass::ErrStr() const { return sqlite3_errstr(result_); }

void SQLiteStatementClass::Initialize(sqlite3* phDb, const std::string& pSql) {
  sqlite3_stmt* handle = nullptr;
  result_ = sqlite3_prepare_v2(phDb, pSql.c_str(), static_cast<int>(pSql.size()), &handle,
                               nullptr);
  if (result_ != 0) {
    if (handle != nullptr) sqlite3_finalize(handle);
    handle_ = nullptr;
    RaiseSqlite("SQLiteStatement.Initialize: SQL [" + pSql +
                "] のステートメントの生成に失敗しました。 ※ SQL構文エラー (" + CodeText(result_));
  }
  handle_ = handle;
  sql_ = pSql;
}

std::string SQLiteStatementClass::ParameterPrefix(std::size_t position) const {
  return "SQLiteStatement.Bind: バインドパラメーターのインデックス " + std::to_string(position);
}

void SQLiteStatementClass::Bind(const std::optional<SQLiteBindParams>& pBindParams) {
  if (handle_ == nullptr) RaiseSqlite("SQLiteStatement.Bind: ステートメントハンドルが設定されていません。");
  boundParams_.reset();
  result_ = 0;
  if (!pBindParams || pBindParams->empty()) return;

  result_ = sqlite3_reset(handle_);
  if (result_ != 0) RaiseSqlite("SQLiteStatement.Bind: resetに失敗しました。 (" + CodeText(result_));

  for (std::size_t i = 0; i < pBindParams->size(); ++i) BindElement(i, (*pBindParams)[i]);
  boundParams_ = pBindParams;
}

void SQLiteStatementClass::BindElement(std::size_t position, const SQLiteBindElement& element) {
  // The texts of a refusal are made only when one is raised: binding runs once per value.
  const auto prefix = [&] { return ParameterPrefix(position); };
  const auto sqlPart = [&] { return " [" + sql_ + "]"; };
  if (!element) RaiseSqlite(prefix() + " の要素が Array ではありません。" + sqlPart());

  const auto& entries = *element;
  long number = static_cast<long>(position) + 1;
  std::string key;
  std::size_t first = 0;
  if (entries.size() == 3) {
    key = entries[0];
    if (key.starts_with("?")) {
      auto index = ParameterNumber(key.substr(1));
      if (!index) RaiseSqlite(prefix() + " の要素で指定されたキー " + key + " が不正です。" + sqlPart());
      number = *index;
      key.clear();
    } else {
      number = sqlite3_bind_parameter_index(handle_, key.c_str());
      if (number == 0) {
        RaiseSqlite(prefix() + " の要素で指定されたキー " + key + " は存在しません。" + sqlPart());
      }
    }
    first = 1;
  } else if (entries.size() != 2) {
    RaiseSqlite(prefix() + " の要素数が 2 または 3 ではありません。" + sqlPart());
  }
  const std::string& type = entries[first];
  const std::string& value = entries[first + 1];

  const int parameter = static_cast<int>(number);
  result_ = 0;
  auto refuseValue = [&] {
    RaiseSqlite(prefix() + " のタイプ " + type + " に値 " + value + " は指定できません。" + sqlPart());
  };
  if (type == "integer") {
    // Whole numbers bind in SQLite's own 64-bit range, not in a 16-bit one.
    auto whole = ToInteger64(value);
    if (!whole) refuseValue();
    result_ = sqlite3_bind_int64(handle_, parameter, *whole);
  } else if (type == "float") {
    auto number = ParseDouble(value);
    if (!number) refuseValue();
    result_ = sqlite3_bind_double(handle_, parameter, *number);
  } else if (type == "text") {
    // SQLite keeps its own copy: the caller's text may be gone before the statement runs.
    result_ = sqlite3_bind_text(handle_, parameter, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT);
  } else if (type == "null") {
    result_ = sqlite3_bind_null(handle_, parameter);
  } else {
    RaiseSqlite(prefix() + " のタイプ " + type + " は指定できません。" + sqlPart());
  }
  if (result_ != 0) {
    std::string detail = (key.empty() ? "" : key + ", ") + type + ", " + value;
    RaiseSqlite(prefix() + " の要素 [" + detail + "] のバインドに失敗しました。" + sqlPart() + " (" +
                std::to_string(result_) + ")" + sqlite3_errstr(result_));
  }
}

std::int32_t SQLiteStatementClass::Step(const std::optional<SQLiteBindParams>& pBindParams) {
  if (handle_ == nullptr) RaiseSqlite("SQLiteStatement.Step: ステートメントハンドルが設定されていません。");
  Bind(pBindParams);
  result_ = sqlite3_step(handle_);
  if (result_ != SQLITE_ROW && result_ != SQLITE_DONE) {
    std::string parameters;
    if (boundParams_) {
      parameters = " [";
      for (std::size_t i = 0; i < boundParams_->size(); ++i) {
        parameters += (i ? "; " : "") + JoinEntries(*(*boundParams_)[i]);
      }
      parameters += "]";
    }
    RaiseSqlite("SQLiteStatement.Step: stepに失敗しました。 [" + sql_ + "]" + parameters + " (" +
                CodeText(result_));
  }
  return result_;
}

std::string SQLiteStatementClass::ColumnText(int column) {
  switch (sqlite3_column_type(handle_, column)) {
    case SQLITE_INTEGER:
      return std::to_string(sqlite3_column_int64(handle_, column));
    case SQLITE_FLOAT:
      return DoubleToText(sqlite3_column_double(handle_, column));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
      int bytes = sqlite3_column_bytes(handle_, column);
      return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(bytes));
    }
    default:
      // A blob has no text form; its memory address is no value for anyone.
      return {};
  }
}

SQLiteRow SQLiteStatementClass::Data() {
  if (handle_ == nullptr) RaiseSqlite("SQLiteStatement.Data: ステートメントハンドルが設定されていません。");
  SQLiteRow row;
  int columns = sqlite3_column_count(handle_);
  for (int c = 0; c < columns; ++c) {
    const char* name = sqlite3_column_name(handle_, c);
    std::string key = name == nullptr ? std::string() : std::string(name);
    std::string value = ColumnText(c);
    if (row.Exists(key)) {
      RaiseSqlite("SQLiteStatement.Data: キー " + key + " 、値 " + value + " の設定に失敗しました。");
    }
    row.Add(key, std::move(value));
  }
  return row;
}

void SQLiteStatementClass::Finalize() {
  if (handle_ == nullptr) {
    RaiseSqlite("SQLiteStatement.Finalize: ステートメントハンドルが設定されていません。");
  }
  result_ = sqlite3_finalize(handle_);
  // SQLite releases the statement whatever code it returns (a failure repeats the last step's
  // error), so the handle must never be finalized a second time.
  handle_ = nullptr;
  if (result_ != 0) {
    RaiseSqlite("SQLiteStatement.Finalize: finalizeに失敗しました。 (" + CodeText(result_));
  }
}

}  // namespace veskolm::common
