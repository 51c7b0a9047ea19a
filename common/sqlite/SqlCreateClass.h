// Builds insert, update, delete and select texts for SQLite from a table name, items, escaped
// values, a condition text and further options, and keeps named condition blocks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/sqlite/SqlBlockClass.h"
#include "common/tree/KeyedList.h"

namespace veskolm::common {

// The default of Block's second argument: "fetch the block named by the first".
inline constexpr const char* kSqlBlockClassNullString = "SqlBlockClassNullString";

class SqlCreateClass {
 public:
  SqlCreateClass() = default;
  SqlCreateClass(const SqlCreateClass&) = delete;
  SqlCreateClass& operator=(const SqlCreateClass&) = delete;

  const std::string& TableName() const { return tableName_; }
  void SetTableName(const std::string& vNewValue) { tableName_ = vNewValue; }
  // The condition text, as a rule a block's CreateWhere.
  const std::string& Where() const { return where_; }
  void SetWhere(const std::string& vNewValue) { where_ = vNewValue; }
  // Appended to a select (ordering and the like).
  const std::string& OtherOption() const { return otherOption_; }
  void SetOtherOption(const std::string& vNewValue) { otherOption_ = vNewValue; }
  // The last statement a create method produced.
  const std::string& SQL() const { return sql_; }
  void SetSQL(const std::string& vNewValue) { sql_ = vNewValue; }
  // Source of the from-clause of an update.
  const std::string& UpdateFrom() const { return updateFrom_; }
  void SetUpdateFrom(const std::string& vNewValue) { updateFrom_ = vNewValue; }

  // The item / escaped value at a position from 1; empty outside 1 to the count.
  std::string Item(std::int16_t vIndex) const;
  std::int16_t ItemCount() const;
  std::string Value(std::int16_t vIndex) const;
  std::int16_t ValueCount() const;

  // Empties everything but the block table.
  void AllClear();
  void ValueClear();
  // Adds an item; an item already present (letter case ignored) takes the new spelling and
  // moves to the end.
  void PushItem(const std::string& vItem);
  // Adds a value escaped by vDataType (0 text, 1 number, 2 date-time); other types add nothing.
  void PushValue(const std::string& vValue, std::int32_t vDataType);
  // Adds an item with its value; pushing the item again replaces both and moves them to the end.
  void PushItemAndValue(const std::string& vItem, const std::string& vValue,
                        std::int32_t vDataType);

  // Each returns the statement (and keeps it in SQL), or a validation message (SQL unchanged).
  std::string CreateInsert();
  std::string CreateUpdate();
  std::string CreateDelete();
  std::string CreateSelect();

  // With a block name in vValue2: the block of that name (created when missing) with its
  // LogicalOperator set to vValue1 and, when vValue3 is not empty, its OptionValue to vValue3.
  // With vValue2 left at its default: the block named vValue1, or none.
  std::shared_ptr<SqlBlockClass> Block(const std::string& vValue1,
                                       const std::string& vValue2 = kSqlBlockClassNullString,
                                       const std::string& vValue3 = "");

  std::string SQLite_EscapeNumeric(const std::string& aValue) const;
  std::string SQLite_EscapeString(const std::string& aValue) const;
  std::string SQLite_EscapeLike(const std::string& aValue, const std::string& aLikeFormat) const;
  std::string SQLite_EscapeDateTime(const std::string& aValue) const;

 private:
  // The validation message for an insert or update; empty when items and values pair up.
  std::string ValidateItemsAndValues() const;
  // Adds under the key, replacing (and moving to the end) an entry already there.
  static void Put(KeyedList<std::string>& list, const std::string& key, std::string value);
  // Pushes the item and returns its position key.
  std::string PushItemKey(const std::string& vItem);

  std::string tableName_;
  std::string where_;
  std::string otherOption_;
  std::string sql_;
  std::string updateFrom_;
  // Items and escaped values under position keys, paired by their order; the key table maps
  // an item (letter case ignored) to its position key.
  KeyedList<std::string> items_;
  KeyedList<std::string> values_;
  KeyedList<std::string> itemKeys_;
  KeyedList<std::shared_ptr<SqlBlockClass>> blocks_;
};

}  // namespace veskolm::common
