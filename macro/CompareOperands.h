// The order of the two operands of a comparison written in a macro, shared by IF and by the
// database keywords' conditions so that both read "10" and "9" alike.
#pragma once

#include <string>

#include "common/CommonLibClass.h"

namespace veskolm::macro {

// Negative, 0 or positive: as fixed-point currency numbers when both operands read as currency,
// else as texts in binary order. Raises what the conversion to currency raises.
int CompareOperands(const common::CommonLibClass& lib, const std::string& left,
                    const std::string& right);

}  // namespace veskolm::macro
