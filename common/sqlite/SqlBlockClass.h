// A block of SQL conditions joined by logical operators, which can hold further blocks; its
// CreateWhere gives the block's condition text for a where clause.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace veskolm::common {

class SqlBlockClass {
 public:
  // The operator ("and", "or") recorded with every later condition; a block with one also
  // wraps its text in parentheses.
  const std::string& LogicalOperator() const { return logicalOperator_; }
  void SetLogicalOperator(const std::string& vNewValue) { logicalOperator_ = vNewValue; }
  // A label for the caller; the builders neither set nor read it.
  const std::string& BlockName() const { return blockName_; }
  void SetBlockName(const std::string& vNewValue) { blockName_ = vNewValue; }
  // A word put in front of the block's parenthesised text ("not").
  const std::string& OptionValue() const { return optionValue_; }
  void SetOptionValue(const std::string& vNewValue) { optionValue_ = vNewValue; }

  // Adds the condition "(item operator value)", the value escaped by vDataType (0 text,
  // 1 number, 2 date-time); with an empty operator the item text alone is the condition.
  void Operator(const std::string& vItemName, const std::string& vOperator,
                const std::string& vValue, std::int32_t vDataType);
  // Adds a nested block; its text is taken when CreateWhere runs. Error 91 for no block.
  void Add(const std::shared_ptr<SqlBlockClass>& vSqlBlockClass);
  std::string CreateWhere() const;

  std::string SQLite_EscapeNumeric(const std::string& aValue) const;
  std::string SQLite_EscapeString(const std::string& aValue) const;
  std::string SQLite_EscapeLike(const std::string& aValue, const std::string& aLikeFormat) const;
  std::string SQLite_EscapeDateTime(const std::string& aValue) const;

 private:
  using Condition = std::variant<std::string, std::shared_ptr<SqlBlockClass>>;

  std::string logicalOperator_;
  std::string blockName_;
  std::string optionValue_;
  // One operator per condition: the LogicalOperator in force when the condition was added.
  std::vector<Condition> conditions_;
  std::vector<std::string> operators_;
};

}  // namespace veskolm::common
