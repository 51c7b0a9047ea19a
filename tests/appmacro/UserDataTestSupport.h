// Reading the run's user data back in the keyword tests: a table as its entries in order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::appmacro::testing {

using TableEntries = std::vector<std::pair<std::string, std::string>>;

// The entries of the thread vName of vUserData, key and value (a sub-thread's value reads as
// "<thread>"); empty when there is no such thread.
inline TableEntries Table(const common::StructuredDataPtr& vUserData, const std::string& vName) {
  TableEntries entries;
  if (vUserData->DataType(vName) != common::StructuredDataClass::kTypeThread) return entries;
  const common::StructuredDataPtr table = vUserData->Thread(vName);
  for (const std::string& key : table->RefDataKey()) {
    const bool thread = table->DataType(key) == common::StructuredDataClass::kTypeThread;
    entries.emplace_back(key, thread ? "<thread>" : table->DataValue(key));
  }
  return entries;
}

}  // namespace veskolm::appmacro::testing
