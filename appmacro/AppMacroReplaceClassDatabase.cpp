// The database keywords: a settings text opens SQLite databases of its own under identifiers
// (DB_OPEN), drives transactions on them (DB_BEGIN_TRANS, DB_COMIT, DB_ROLLBACK), closes them
// (DB_CLOSE) and keeps numbered sequences in their SeqNumberTable (GET_SEQ_NO,
// GET_SEQ_NO_AND_COUNT_UP, RESET_SEQ_NO). The open databases live in DbList, which the engine
// object owns for its whole life and only the macro step and nested runs hand to the keywords;
// elsewhere every database keyword fails. Argument n of a call is element n + 2 of the match.
#include <cstdint>
#include <memory>
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/SeqNumberTable.h"
#include "appmacro/UserDataThread.h"
#include "common/sqlite/SQLiteClass.h"
#include "common/vb/VbNumber.h"

namespace veskolm::appmacro {
namespace {

constexpr std::string_view kDbOpenPattern = R"(/\%DB_OPEN\((.+?),(.+?)\)$/k)";
constexpr std::string_view kDbBeginTransPattern = R"(/\%DB_BEGIN_TRANS\((.+?)(?:,(\d+?))?\)$/k)";
constexpr std::string_view kDbComitPattern = R"(/\%DB_COMIT\((.+?)\)$/k)";
constexpr std::string_view kDbRollbackPattern = R"(/\%DB_ROLLBACK\((.+?)\)$/k)";
constexpr std::string_view kDbClosePattern = R"(/\%DB_CLOSE\((.+?)\)$/k)";
constexpr std::string_view kGetSeqNoAndCountUpPattern =
    R"(/\%GET_SEQ_NO_AND_COUNT_UP\((.+?)\)$/k)";
constexpr std::string_view kGetSeqNoPattern = R"(/\%GET_SEQ_NO\((.+?)\)$/k)";
constexpr std::string_view kResetSeqNoPattern =
    R"(/\%RESET_SEQ_NO\((.+?),(.+?),(>=|<=|=|<|>|!=),(.+?),(\d+?)(?:,(.+?))?\)$/k)";

const char kSource[] = "AppMacroReplaceClass";

// The connection DB_OPEN keeps under vName: error 91 when the caller handed no list (every
// caller but the macro step and nested runs), 6300 when nothing is open under the name.
std::shared_ptr<common::SQLiteClass> OpenedDatabase(const common::StructuredDataPtr& vDbList,
                                                    const std::string& vName) {
  const common::StructuredDataClass& list = RequireTree(vDbList);
  if (!list.Exists(vName)) {
    common::Raise(common::kErrValidation, kSource,
                  "オープンされたデータベース識別名が見つかりません。(" + vName + ") ");
  }
  std::shared_ptr<common::SQLiteClass> db = list.DataReference(vName).As<common::SQLiteClass>();
  if (!db) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  return db;
}

// The row vName of a new sequence: SeqNumber 1, no reset key. Its current number otherwise.
std::string SeqNumberOrNewRow(common::SQLiteClass& db, const std::string& vName) {
  std::string number = SelectSeqNumber(db, vName);
  if (!number.empty()) return number;
  InsertSeqNumber(db, vName, "1", "");
  return "1";
}

}  // namespace

std::string AppMacroReplaceClass::ExecDbOpen(const std::string& vString) {
  return RunKeyword(vString, kDbOpenPattern, 2, run::kStatusMacroError,
                    [&](const std::vector<std::string>& a) {
                      common::StructuredDataClass& list = RequireTree(context_.DbList);
                      // An identifier in use keeps its connection, whatever file is named now.
                      if (list.Exists(a[3])) return std::string();
                      // Until it is in the list the connection is only this call's: a failure
                      // drops it, which closes it.
                      auto db = std::make_shared<common::SQLiteClass>();
                      db->Open_(a[4]);
                      db->Exec(kCreateSeqNumberTable);
                      list.AddReference(db, a[3]);
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecDbBeginTrans(const std::string& vString) {
  return RunKeyword(vString, kDbBeginTransPattern, 2, run::kStatusMacroError,
                    [&](const std::vector<std::string>& a) {
                      const auto db = OpenedDatabase(context_.DbList, a[3]);
                      if (!a[4].empty()) db->SetBusyTimeout(common::CLng(a[4]));
                      // The keywords never change the connection's kind: always immediate, so
                      // the write lock is taken (or waited for) here.
                      db->BeginTransaction();
                      return std::string("OK");
                    });
}

std::string AppMacroReplaceClass::ExecDbComit(const std::string& vString) {
  return RunKeyword(vString, kDbComitPattern, 1, run::kStatusMacroError,
                    [&](const std::vector<std::string>& a) {
                      OpenedDatabase(context_.DbList, a[3])->CommitTransaction();
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecDbRollback(const std::string& vString) {
  return RunKeyword(vString, kDbRollbackPattern, 1, run::kStatusMacroError,
                    [&](const std::vector<std::string>& a) {
                      OpenedDatabase(context_.DbList, a[3])->RollBackTransaction();
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecDbClose(const std::string& vString) {
  return RunKeyword(vString, kDbClosePattern, 1, run::kStatusMacroError,
                    [&](const std::vector<std::string>& a) {
                      // No commit: SQLite discards a transaction still open at the close. A
                      // failed close leaves the connection open and in the list.
                      OpenedDatabase(context_.DbList, a[3])->Close_();
                      context_.DbList->DeleteData(a[3]);
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecGetSeqNo(const std::string& vString) {
  return RunKeyword(vString, kGetSeqNoPattern, 1, run::kStatusMacroError,
                    [&](const std::vector<std::string>& a) {
                      return SeqNumberOrNewRow(*OpenedDatabase(context_.DbList, a[3]), a[3]);
                    });
}

std::string AppMacroReplaceClass::ExecGetSeqNoAndCountup(const std::string& vString) {
  return RunKeyword(
      vString, kGetSeqNoAndCountUpPattern, 1, run::kStatusMacroError,
      [&](const std::vector<std::string>& a) {
        const auto db = OpenedDatabase(context_.DbList, a[3]);
        // Mended: read and count-up were two statements, so two programs counting on one file
        // could both read the same number and hand it out twice. Outside a transaction of the
        // user's the two run in an immediate transaction of their own, which takes the write
        // lock before the read; a transaction the user has open is the user's to end.
        const bool ownTransaction = !db->InTransaction();
        if (ownTransaction) db->BeginTransaction();
        try {
          const std::string number = SeqNumberOrNewRow(*db, a[3]);
          const std::int32_t current = common::CLng(number);
          if (current == INT32_MAX) common::RaiseRuntime(common::kErrOverflow, kSource);
          UpdateSeqNumber(*db, a[3], std::to_string(current + 1));
          if (ownTransaction) db->CommitTransaction();
          return number;
        } catch (...) {
          if (ownTransaction && db->InTransaction()) {
            // The failure that brought us here is the one to report; a rollback that fails
            // as well leaves nothing the caller could act on, and closing discards the rest.
            try {
              db->RollBackTransaction();
            } catch (const common::RaisedError&) {
            }
          }
          throw;
        }
      });
}

std::string AppMacroReplaceClass::ExecResetSeqNo(const std::string& vString) {
  return RunKeyword(
      vString, kResetSeqNoPattern, 6, run::kStatusMacroError,
      [&](const std::vector<std::string>& a) {
        const auto db = OpenedDatabase(context_.DbList, a[3]);
        const std::string& item = a[4];
        const std::string& op = a[5];
        const std::string& value = a[6];
        const std::string& initial = a[7];
        const std::string resetKey = a[8].empty() ? value : a[8];
        const auto holds = [&](const std::string& stored) {
          return CompareByOperator(op, stored, value, "True", "False", "") == "True";
        };
        const std::string newRow =
            "RESET_SEQ_NOマクロ : 該当レコードが存在しないため初期データを追加します。番号初期値(" +
            initial + ")";
        if (item == "RESET_KEY") {
          if (SelectSeqNumber(*db, a[3]).empty()) {
            InsertSeqNumber(*db, a[3], initial, resetKey);
            WriteMessage(newRow);
            return std::string();
          }
          const std::string stored = SelectResetKey(*db, a[3]);
          if (holds(stored)) {
            UpdateSeqNumberAndResetKey(*db, a[3], initial, resetKey);
            WriteMessage("RESET_SEQ_NOマクロ : リセットキー条件(" + stored + op + value +
                         ")を満たしたため連番をリセットしました。");
          }
          return std::string();
        }
        if (item == "NUMBER") {
          const std::string stored = SelectSeqNumber(*db, a[3]);
          if (stored.empty()) {
            InsertSeqNumber(*db, a[3], initial, "");
            WriteMessage(newRow);
          } else if (holds(stored)) {
            UpdateSeqNumber(*db, a[3], initial);
            WriteMessage("RESET_SEQ_NOマクロ : 連番条件(" + stored + op + value +
                         ")を満たしたため連番をリセットしました。");
          }
          return std::string();
        }
        common::Raise(common::kErrValidation, kSource,
                      "比較対照はRESET_KEYまたは、NUMBERを指定してください。(" + item + ") ");
      });
}

}  // namespace veskolm::appmacro
