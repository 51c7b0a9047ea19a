// The operand order of macro comparisons.
#include "macro/CompareOperands.h"

#include <cstdint>

#include "common/base/Utf8.h"
#include "common/vb/VbCurrency.h"

namespace veskolm::macro {

// Orders macro operands by their scaled 64-bit currency values, so "10" follows "9", but uses
// binary text order, where "10" precedes "9", as soon as either operand is no currency.
int CompareOperands(const common::CommonLibClass& lib, const std::string& left,
                    const std::string& right) {
  if (!lib.IsCurrency(left) || !lib.IsCurrency(right)) return common::CompareBinary(left, right);
  const std::int64_t l = common::CCur(left).Scaled();
  const std::int64_t r = common::CCur(right).Scaled();
  return l < r ? -1 : (l > r ? 1 : 0);
}

}  // namespace veskolm::macro
