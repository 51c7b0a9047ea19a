// The table SeqNumberTable that every keyword database holds: one row per sequence name with the
// number the next count-up hands out and the key of its last reset. The database keywords read
// and write it only through these statements, built with the SQL builders (texts quoted, numbers
// written as numbers).
#pragma once

#include <string>

#include "common/sqlite/SQLiteClass.h"

namespace veskolm::appmacro {

// Run by DB_OPEN on every database it opens.
inline constexpr const char* kCreateSeqNumberTable =
    "create table if not exists SeqNumberTable "
    "(Name text, SeqNumber integer, ResetKey text, primary key (Name))";

// SeqNumber / ResetKey of the row vName as text (an integer in decimal); the empty text when
// there is no row or the column is NULL.
std::string SelectSeqNumber(common::SQLiteClass& vDb, const std::string& vName);
std::string SelectResetKey(common::SQLiteClass& vDb, const std::string& vName);

// Each runs one statement; SQLite's failures are raised as error 7000 by the connection.
void InsertSeqNumber(common::SQLiteClass& vDb, const std::string& vName,
                     const std::string& vNumber, const std::string& vResetKey);
void UpdateSeqNumber(common::SQLiteClass& vDb, const std::string& vName,
                     const std::string& vNumber);
void UpdateSeqNumberAndResetKey(common::SQLiteClass& vDb, const std::string& vName,
                                const std::string& vNumber, const std::string& vResetKey);

}  // namespace veskolm::appmacro
