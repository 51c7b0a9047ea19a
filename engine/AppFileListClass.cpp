// The SQLite input-file list.
#include "engine/AppFileListClass.h"

#include <utility>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/vb/VbNumber.h"
#include "engine/FileTimeSortKey.h"

namespace veskolm::engine {
namespace {

using common::SQLiteBindElement;
using common::SQLiteBindParams;
using common::SQLiteStatementClass;

// Keeps named lists of files in an SQLite database. A name gets its number in ProcNo, files are
// entered in FileList under that number, and Sort copies them with a text key into
// FileListAfterEdit and leaves the ordering to SQL. CreateDatabase has to come first, since the
// other methods prepare or run their SQL on the database it opens. The insert statement kept
// between calls belongs to that open database, so opening and closing both drop it first. Reading
// loops go on while Step returns kRow.
constexpr std::int32_t kRow = 100;

const char* const kCreateStatements[] = {
    "create table if not exists ProcNo (ProcNo integer primary key AUTOINCREMENT, ProcName TEXT "
    "NOT NULL UNIQUE)",
    "create index if not exists ProcNoIdx on ProcNo(ProcNo)",
    "create table if not exists FileList (ProcNo integer,Path , FileName, No integer, primary key "
    "(ProcNo, Path, FileName))",
    "create table if not exists FileListAfterEdit (Level integer, ProcNo integer, Path , FileName, "
    "No integer, Group1, Group2, primary key (Level, ProcNo, Path , FileName))",
    "create index if not exists FileListAfterEditNo on FileListAfterEdit(No)",
    "create index if not exists FileListAfterEditGroup1Index on FileListAfterEdit(Group1)",
    "create index if not exists FileListAfterEditGroup2Index on FileListAfterEdit(Group2)",
};

// A bound value is a type word followed by the value as text, so 5 travels as {"integer", "5"}.
SQLiteBindElement Integer(std::int64_t value) {
  return std::vector<std::string>{"integer", std::to_string(value)};
}
SQLiteBindElement Text(const std::string& value) { return std::vector<std::string>{"text", value}; }
SQLiteBindElement Null() { return std::vector<std::string>{"null", ""}; }

// Runs a statement that returns no rows with its parameters.
void Run(common::SQLiteClass& db, const std::string& sql, const SQLiteBindParams& params) {
  auto statement = db.Prepare(sql);
  statement->Step(params);
}

}  // namespace

AppFileListClass::AppFileListClass() : db_(std::make_unique<common::SQLiteClass>()) {}

AppFileListClass::~AppFileListClass() = default;

void AppFileListClass::CreateDatabase(const std::string& vDbFilePath) {
  // A statement compiled on the earlier connection cannot serve the new one; AddFileList compiles
  // it again when needed.
  insertFileList_.reset();
  dbFilePath_ = vDbFilePath;
  db_->Open_(vDbFilePath);
  // A list lives for one run of this process and is written anew for each: it need not
  // survive a crash, so its writes wait for no disk.
  db_->Exec("pragma synchronous = off");
  db_->Exec("pragma journal_mode = memory");
  db_->BeginTransaction();
  try {
    for (const char* sql : kCreateStatements) db_->Exec(sql);
    db_->CommitTransaction();
  } catch (...) {
    // A failing rollback is swallowed so that the caller gets the error that stopped the creation,
    // not a later one.
    try {
      db_->RollBackTransaction();
    } catch (...) {
    }
    throw;
  }
}

void AppFileListClass::BeginTransaction() { db_->BeginTransaction(); }

void AppFileListClass::Commit() { db_->CommitTransaction(); }

// The AUTOINCREMENT counter outlives the deleted rows: a list that had number 1 gets a higher one
// when GetProcNo enters it again. Numbers fetched before this call must therefore be fetched anew.
// The three deletes are one unit only inside a transaction of the caller.
void AppFileListClass::ClearAll() {
  db_->Exec("delete from FileList");
  db_->Exec("delete from FileListAfterEdit");
  db_->Exec("delete from ProcNo");
}

std::int32_t AppFileListClass::LookupProcNo(const std::string& vProcName) {
  auto statement = db_->Prepare("select ProcNo from ProcNo where ProcName = ?");
  // -1 can stand for "no such name" because the numbers SQLite hands out here start at 1.
  std::int32_t procNo = -1;
  SQLiteBindParams params = {Text(vProcName)};
  // The parameters go in with the first Step only; the later calls carry on with the same result.
  // ProcName is unique, so at most one row comes.
  for (auto result = statement->Step(params); result == kRow; result = statement->Step()) {
    procNo = common::CLng(statement->Data().Item("ProcNo"));
  }
  return procNo;
}

void AppFileListClass::InsertProcName(const std::string& vProcName) {
  Run(*db_, "insert into ProcNo (ProcName) values (?)", {Text(vProcName)});
}

// The insert does not report the new number, so the name is looked up a second time. The range
// check has to precede the narrowing, where 32768 would turn into -32768 and name a wrong list.
std::int16_t AppFileListClass::GetProcNo(const std::string& vProcName) {
  std::int32_t procNo = LookupProcNo(vProcName);
  if (procNo == -1) {
    InsertProcName(vProcName);
    procNo = LookupProcNo(vProcName);
  }
  if (procNo > 32767 || procNo < -32768)
    common::RaiseRuntime(common::kErrOverflow, "AppFileListClass");
  return static_cast<std::int16_t>(procNo);
}

void AppFileListClass::AddFileList(std::int16_t vProcNo, const std::string& vPath,
                                   const std::string& vFileName, std::int32_t vNo) {
  // Compiled once: a monitored folder enters thousands of files one by one.
  if (!insertFileList_) {
    insertFileList_ =
        db_->Prepare("insert into FileList (ProcNo, Path, FileName, No) values (?, ?, ?, ?)");
  }
  insertFileList_->Step(SQLiteBindParams{Integer(vProcNo), Text(vPath), Text(vFileName),
                                         Integer(vNo)});
}

// The query must call its result record_count, the column read here. A count(*) gives a row even
// when nothing matches, so an empty list yields 0.
std::int32_t AppFileListClass::Count(const std::string& vSql, const SQLiteBindParams& vParams) {
  auto statement = db_->Prepare(vSql);
  std::int32_t count = 0;
  if (statement->Step(vParams) == kRow)
    count = common::CLng(statement->Data().Item("record_count"));
  return count;
}

std::int32_t AppFileListClass::GetFileListAfterEditRecordCount(std::int16_t vTreeLevel,
                                                               std::int16_t vProcNo) {
  return Count(
      "select count(*) as record_count from FileListAfterEdit where Level = ? and ProcNo = ?",
      {Integer(vTreeLevel), Integer(vProcNo)});
}

std::int32_t AppFileListClass::GetFileListRecordCount(std::int16_t vProcNo) {
  return Count("select count(*) as record_count from FileList where ProcNo = ?",
               {Integer(vProcNo)});
}

// The statement is returned bound but not yet stepped, so the caller's first Step delivers the
// first row.
std::unique_ptr<SQLiteStatementClass> AppFileListClass::GeteSqlOfFileListReader(
    std::int16_t vProcNo) {
  auto statement = db_->Prepare("select * from FileList where ProcNo = ?");
  statement->Bind(SQLiteBindParams{Integer(vProcNo)});
  return statement;
}

void AppFileListClass::DeleteFileListAfterEdit(std::int16_t vTreeLevel, std::int16_t vProcNo) {
  Run(*db_, "delete from FileListAfterEdit where Level = ? and ProcNo = ?",
      {Integer(vTreeLevel), Integer(vProcNo)});
}

// vOrder becomes part of the SQL itself, since an "order by" clause cannot be a bound parameter.
// Pass fixed text only, as Sort does, never text taken from data.
std::unique_ptr<SQLiteStatementClass> AppFileListClass::FileListAfterEditReader(
    std::int16_t vTreeLevel, std::int16_t vProcNo, const std::string& vOrder) {
  auto statement =
      db_->Prepare("select * from FileListAfterEdit where Level = ? and ProcNo = ? " + vOrder);
  statement->Bind(SQLiteBindParams{Integer(vTreeLevel), Integer(vProcNo)});
  return statement;
}

std::unique_ptr<SQLiteStatementClass> AppFileListClass::Sort(std::int32_t vSortItem,
                                                             std::int32_t vSortOrder) {
  constexpr std::int16_t kLevel = 1;
  const std::int16_t procNo = GetProcNo(kInputFileList);
  // Without this, a second Sort would fail on the primary key, as level, list, path and name would
  // repeat.
  DeleteFileListAfterEdit(kLevel, procNo);

  // The rows are gathered first and the reader is released at the end of the inner block, so no
  // select is still open on FileList while the copy is written.
  std::vector<std::pair<std::string, std::string>> rows;
  {
    auto reader = GeteSqlOfFileListReader(procNo);
    while (reader->Step() == kRow) {
      auto row = reader->Data();
      rows.emplace_back(row.Item("Path"), row.Item("FileName"));
    }
  }

  auto insert = db_->Prepare(
      "insert into FileListAfterEdit (Level, ProcNo, Path, FileName, No, Group1, Group2) "
      "values (?, ?, ?, ?, ?, ?, ?)");
  std::int64_t no = 0;
  for (const auto& [path, fileName] : rows) {
    // For "/in/" and "a.pdf" the key is "a.pdf" by name and "/in/a.pdf" by full path; no separator
    // is added, so the path must end in "/". Keys compare as text: "file10" comes before "file2",
    // and "B" before "a". The time key is read from the file itself, so a file that has gone since
    // it was listed can end the sort with an error.
    SQLiteBindElement group1 = Null();
    if (vSortItem == kSortByFileName) group1 = Text(fileName);
    if (vSortItem == kSortByFullPath) group1 = Text(path + fileName);
    if (vSortItem == kSortByLastWriteTime) group1 = Text(FileTimeSortKey(path + fileName));
    // No counts the rows in reading order, not in sorted order, and does not take over the No of
    // FileList. Files read as b, a, c get 1, 2, 3, so an ascending sort by name returns a with No
    // 2.
    insert->Step(SQLiteBindParams{Integer(kLevel), Integer(procNo), Text(path), Text(fileName),
                                  Integer(++no), group1, Text("")});
  }
  insert.reset();

  return FileListAfterEditReader(
      kLevel, procNo,
      vSortOrder == kSortAscending ? "order by Group1 ASC" : "order by Group1 DESC");
}

void AppFileListClass::CloseDb() {
  // SQLite does not fully close a connection while statements on it remain, so the kept insert
  // goes first. Readers handed out must be released by their holders before this call.
  insertFileList_.reset();
  db_->Close_();
}

}  // namespace veskolm::engine
