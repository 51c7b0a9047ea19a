// The statement builders.
#include "common/sqlite/SqlCreateClass.h"

#include "common/base/RaisedError.h"
#include "common/sqlite/SqlEscape.h"

namespace veskolm::common {

namespace {

// Gathers a table name, items and escaped values, then assembles them into a statement text.
// Pushing an item assigns it a lasting position key, and a value pushed with it is stored under
// the same key; the create methods, however, pair the two lists by order alone. The condition text
// is set by the caller, usually from a named block that is kept here across statements.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Counts are reported in 16 bits: 32767 passes, 32768 raises an overflow error instead of
// wrapping.
std::int16_t Count16(long count) {
  if (count > 32767) RaiseRuntime(kErrOverflow, "SqlCreateClass");
  return static_cast<std::int16_t>(count);
}

std::string Joined(const KeyedList<std::string>& list) {
  std::string text;
  for (const auto& element : list) text += (text.empty() ? "" : ",") + element.value;
  return text;
}

}  // namespace

std::string SqlCreateClass::Item(std::int16_t vIndex) const {
  if (vIndex < 1 || vIndex > items_.Count()) return {};
  return items_.Item(static_cast<long>(vIndex));
}

std::int16_t SqlCreateClass::ItemCount() const { return Count16(items_.Count()); }

std::string SqlCreateClass::Value(std::int16_t vIndex) const {
  if (vIndex < 1 || vIndex > values_.Count()) return {};
  return values_.Item(static_cast<long>(vIndex));
}

std::int16_t SqlCreateClass::ValueCount() const { return Count16(values_.Count()); }

void SqlCreateClass::AllClear() {
  tableName_.clear();
  where_.clear();
  otherOption_.clear();
  sql_.clear();
  updateFrom_.clear();
  // Items and their key table must be emptied together, because new keys are numbered from the
  // table's count.
  items_.Clear();
  values_.Clear();
  itemKeys_.Clear();
}

// Items and their keys stay, so another set of values can be pushed for the same items, in the
// items' current order.
void SqlCreateClass::ValueClear() { values_.Clear(); }

void SqlCreateClass::Put(KeyedList<std::string>& list, const std::string& key, std::string value) {
  // Removing first is what moves the entry to the end. Pushing item 1 of 1, 2, 3 again with its
  // value turns both lists into 2, 3, 1, so the pairs still match.
  if (list.Exists(key)) list.Remove(key);
  list.Add(key, std::move(value));
}

std::string SqlCreateClass::PushItemKey(const std::string& vItem) {
  // A known item keeps its first key even when its spelling changes, which lets a new value
  // replace the old one.
  if (const auto* known = itemKeys_.Find(vItem)) {
    Put(items_, known->value, vItem);
    return known->value;
  }
  std::string key = std::to_string(itemKeys_.Count() + 1);
  itemKeys_.Add(vItem, key);
  Put(items_, key, vItem);
  return key;
}

void SqlCreateClass::PushItem(const std::string& vItem) { PushItemKey(vItem); }

void SqlCreateClass::PushValue(const std::string& vValue, std::int32_t vDataType) {
  auto value = EscapeSqlValue(vValue, vDataType);
  if (!value) return;
  Put(values_, std::to_string(values_.Count() + 1), std::move(*value));
}

void SqlCreateClass::PushItemAndValue(const std::string& vItem, const std::string& vValue,
                                      std::int32_t vDataType) {
  std::string key = PushItemKey(vItem);
  auto value = EscapeSqlValue(vValue, vDataType);
  // A new item whose value type is unknown stays in the list without a value; the count comparison
  // before an insert or update is there to notice such gaps.
  if (!value) return;
  Put(values_, key, std::move(*value));
}

std::string SqlCreateClass::ValidateItemsAndValues() const {
  if (items_.Count() == 0) return "Itemに何も設定されていません";
  if (values_.Count() == 0) return "vValueに何も設定されていません";
  // Only the counts are compared, not the keys, so the order of pushes decides which value belongs
  // to which item.
  if (items_.Count() != values_.Count()) return "ItemとValueの数が一致しません";
  return {};
}

std::string SqlCreateClass::CreateInsert() {
  if (auto message = ValidateItemsAndValues(); !message.empty()) return message;
  sql_ = "insert into " + tableName_ + "(" + Joined(items_) + ") values (" + Joined(values_) + ")";
  return sql_;
}

std::string SqlCreateClass::CreateUpdate() {
  if (auto message = ValidateItemsAndValues(); !message.empty()) return message;
  std::string pairs;
  // Positions start at 1, and the check above guarantees a value for each one. Items a and b with
  // values 1 and 2 give "a = 1,b = 2".
  for (long i = 1; i <= items_.Count(); ++i) {
    pairs += (i > 1 ? "," : "") + items_.Item(i) + " = " + values_.Item(i);
  }
  sql_ = "update " + tableName_ + " set " + pairs;
  // SQLite expects the from-clause between the assignments and the condition, so this order
  // matters.
  if (!IsBlank(updateFrom_)) sql_ += " From " + updateFrom_;
  if (!IsBlank(where_)) sql_ += " where " + where_;
  return sql_;
}

std::string SqlCreateClass::CreateDelete() {
  sql_ = "delete from " + tableName_;
  // With an empty or all-space condition the statement has no where clause and covers every row of
  // the table.
  if (!IsBlank(where_)) sql_ += " where " + where_;
  return sql_;
}

std::string SqlCreateClass::CreateSelect() {
  if (items_.Count() == 0) return "Itemに何も設定されていません";
  sql_ = "select " + Joined(items_) + " from " + tableName_;
  if (!IsBlank(where_)) sql_ += " where " + where_;
  if (!IsBlank(otherOption_)) sql_ += " " + otherOption_;
  return sql_;
}

std::shared_ptr<SqlBlockClass> SqlCreateClass::Block(const std::string& vValue1,
                                                     const std::string& vValue2,
                                                     const std::string& vValue3) {
  // One argument fetches, two or more create or change: Block("and", "main") makes the block and
  // Block("main") returns it. An unknown name gives null, which SqlBlockClass::Add refuses.
  if (vValue2 == kSqlBlockClassNullString) {
    const auto* known = blocks_.Find(vValue1);
    return known ? known->value : nullptr;
  }
  std::shared_ptr<SqlBlockClass> block;
  if (const auto* known = blocks_.Find(vValue2)) {
    block = known->value;
  } else {
    block = std::make_shared<SqlBlockClass>();
    blocks_.Add(vValue2, block);
  }
  // Conditions already in the block keep their recorded operator; this one applies to those added
  // later. An empty third argument leaves an earlier option in place.
  block->SetLogicalOperator(vValue1);
  if (!vValue3.empty()) block->SetOptionValue(vValue3);
  return block;
}

std::string SqlCreateClass::SQLite_EscapeNumeric(const std::string& aValue) const {
  return EscapeSqlNumber(aValue);
}

std::string SqlCreateClass::SQLite_EscapeString(const std::string& aValue) const {
  return EscapeSqlText(aValue);
}

// The result is returned and not stored. Passing it to PushValue would escape it a second time.
std::string SqlCreateClass::SQLite_EscapeLike(const std::string& aValue,
                                              const std::string& aLikeFormat) const {
  return EscapeSqlLike(aValue, aLikeFormat);
}

std::string SqlCreateClass::SQLite_EscapeDateTime(const std::string& aValue) const {
  return EscapeSqlDateTime(aValue);
}

}  // namespace veskolm::common
