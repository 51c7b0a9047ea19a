// Small helpers shared by the data-tree tests: build a node from key=value pairs, read its keys
// in order, and catch a raised error.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/tree/StructuredDataClass.h"

namespace veskolm::common::testing {

struct CaughtError {
  long number = 0;
  std::string description;
};

inline CaughtError Caught(const std::function<void()>& action) {
  try {
    action();
  } catch (const RaisedError& error) {
    return {error.Number(), error.Description()};
  }
  return {};
}

inline long ErrorOf(const std::function<void()>& action) { return Caught(action).number; }

// A node with DATA entries, in the given order.
inline StructuredDataPtr NodeOf(const std::vector<std::pair<std::string, std::string>>& entries) {
  StructuredDataPtr node = StructuredDataClass::Create();
  for (const auto& [key, value] : entries) node->AddData(value, key);
  return node;
}

// A prefix followed by a number ("k12"). Built by appending: GCC 12 warns falsely (-Wrestrict)
// on "literal" + std::string at -O3.
inline std::string Numbered(const std::string& prefix, long number) {
  std::string text = prefix;
  text.append(std::to_string(number));
  return text;
}

// The stored keys of a node, in order, joined by commas.
inline std::string KeysOf(const StructuredDataPtr& node) { return node->GetAllDataKey(","); }

}  // namespace veskolm::common::testing
