// AppFileListClass: the SQLite input-file list through which the main program hands a long list
// of found files to the engine for a scheduled run. The writer fills the table FileList of the
// list "InputFileList"; the engine reads it back, in stored order or through a sorted copy in
// FileListAfterEdit, and deletes the file after the run. The tables are the contract between
// the two sides. Values always travel as bound parameters, never as text inside the SQL.
// Members in the order of the class's interface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/sqlite/SQLiteClass.h"
#include "common/sqlite/SQLiteStatementClass.h"

namespace veskolm::engine {

class AppFileListClass {
 public:
  // The one list name the system uses.
  static constexpr const char* kInputFileList = "InputFileList";

  // What Sort orders by, and in which direction.
  static constexpr std::int32_t kSortByFileName = 0;
  static constexpr std::int32_t kSortByFullPath = 1;
  static constexpr std::int32_t kSortByLastWriteTime = 2;
  static constexpr std::int32_t kSortAscending = 0;
  static constexpr std::int32_t kSortDescending = 1;

  AppFileListClass();
  // Closes a database still open (statements handed out must be gone by then).
  ~AppFileListClass();
  AppFileListClass(const AppFileListClass&) = delete;
  AppFileListClass& operator=(const AppFileListClass&) = delete;

  // The path last given to CreateDatabase.
  const std::string& DbFilePath() const { return dbFilePath_; }
  // Opens (creating when missing) the file and creates the tables and indexes that are missing,
  // in one transaction; existing rows stay.
  void CreateDatabase(const std::string& vDbFilePath);
  void BeginTransaction();
  void Commit();
  // Deletes every row of FileList, FileListAfterEdit and ProcNo.
  void ClearAll();
  // The number of the named list, inserting the name when it is missing. Error 6 beyond 32767.
  std::int16_t GetProcNo(const std::string& vProcName);
  // One found file: its folder (ending in "/") and its name. Error 7000 when the list already
  // holds that folder and name.
  void AddFileList(std::int16_t vProcNo, const std::string& vPath, const std::string& vFileName,
                   std::int32_t vNo);
  std::int32_t GetFileListAfterEditRecordCount(std::int16_t vTreeLevel, std::int16_t vProcNo);
  std::int32_t GetFileListRecordCount(std::int16_t vProcNo);
  // A statement over the FileList rows of the list, in stored order; columns ProcNo, Path,
  // FileName, No. Valid while the database is open.
  std::unique_ptr<common::SQLiteStatementClass> GeteSqlOfFileListReader(std::int16_t vProcNo);
  // Rebuilds level 1 of FileListAfterEdit for "InputFileList" with the sort key in Group1 (file
  // name, full path, or the last-write time as "yyyy/mm/dd hh:nn:ss"; any other item: none) and
  // returns a statement over it ordered by Group1 (descending for any order but ascending).
  std::unique_ptr<common::SQLiteStatementClass> Sort(std::int32_t vSortItem,
                                                     std::int32_t vSortOrder);
  // Closes the database; error 7000 when none is open.
  void CloseDb();

 private:
  // The number of the list, -1 when it has none.
  std::int32_t LookupProcNo(const std::string& vProcName);
  void InsertProcName(const std::string& vProcName);
  void DeleteFileListAfterEdit(std::int16_t vTreeLevel, std::int16_t vProcNo);
  std::unique_ptr<common::SQLiteStatementClass> FileListAfterEditReader(std::int16_t vTreeLevel,
                                                                        std::int16_t vProcNo,
                                                                        const std::string& vOrder);
  std::int32_t Count(const std::string& vSql, const common::SQLiteBindParams& vParams);

  std::unique_ptr<common::SQLiteClass> db_;
  std::string dbFilePath_;
  // The insert of AddFileList, compiled at its first use on the open database.
  std::unique_ptr<common::SQLiteStatementClass> insertFileList_;
};

}  // namespace veskolm::engine
