// Condition blocks and their where texts.
#include "common/sqlite/SqlBlockClass.h"

#include "common/base/RaisedError.h"
#include "common/sqlite/SqlEscape.h"

namespace veskolm::common {

// Collects conditions and nested blocks in order and joins them into one text on request. Two
// lists run in parallel: entry k of the operators joins condition k to the text before it, so both
// must grow together. Values are escaped on entry, while item names and operators go in as given.
void SqlBlockClass::Operator(const std::string& vItemName, const std::string& vOperator,
                             const std::string& vValue, std::int32_t vDataType) {
  if (vOperator.empty()) {
    conditions_.emplace_back("(" + vItemName + ")");
    operators_.push_back(logicalOperator_);
    return;
  }
  auto value = EscapeSqlValue(vValue, vDataType);
  // A value of no known type gives no condition, and no operator either, so that every later
  // condition keeps the operator it was given.
  if (!value) return;
  conditions_.emplace_back("(" + vItemName + " " + vOperator + " " + *value + ")");
  operators_.push_back(logicalOperator_);
}

void SqlBlockClass::Add(const std::shared_ptr<SqlBlockClass>& vSqlBlockClass) {
  if (!vSqlBlockClass) RaiseRuntime(kErrObjectNotSet, "SqlBlockClass");
  // The block is shared, not copied, so conditions added to it later still appear in the outer
  // text. CreateWhere recurses through it, so the nesting must have no cycle.
  conditions_.emplace_back(vSqlBlockClass);
  operators_.push_back(logicalOperator_);
}

std::string SqlBlockClass::CreateWhere() const {
  std::string text;
  for (std::size_t k = 0; k < conditions_.size(); ++k) {
    const auto* condition = std::get_if<std::string>(&conditions_[k]);
    std::string part =
        condition ? *condition : std::get<std::shared_ptr<SqlBlockClass>>(conditions_[k])->CreateWhere();
    // The first condition's operator is stored but not written: items a and b under "or" give "(a)
    // or (b)".
    if (k == 0) {
      text = part;
    } else if (operators_[k].empty()) {
      text += " " + part;
    } else {
      text += " " + operators_[k] + " " + part;
    }
  }
  // Tested first because an option brings its own parentheses, as in "not ((a) or (b))", and needs
  // no second pair.
  if (!optionValue_.empty()) return optionValue_ + " (" + text + ")";
  if (!logicalOperator_.empty()) return "(" + text + ")";
  return text;
}

std::string SqlBlockClass::SQLite_EscapeNumeric(const std::string& aValue) const {
  return EscapeSqlNumber(aValue);
}

std::string SqlBlockClass::SQLite_EscapeString(const std::string& aValue) const {
  return EscapeSqlText(aValue);
}

std::string SqlBlockClass::SQLite_EscapeLike(const std::string& aValue,
                                             const std::string& aLikeFormat) const {
  return EscapeSqlLike(aValue, aLikeFormat);
}

std::string SqlBlockClass::SQLite_EscapeDateTime(const std::string& aValue) const {
  return EscapeSqlDateTime(aValue);
}

}  // namespace veskolm::common
