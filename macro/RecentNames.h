// The last few names looked up in a name table that does not change, with what each lookup
// gave: a step's texts look up the same few keyword names for every file, and folding and
// hashing a name costs more than comparing it with a handful of recent ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace veskolm::macro {

template <class Value, std::size_t kEntries = 8>
class RecentNames {
 public:
  // Names longer than this are not kept.
  static constexpr std::size_t kLongestName = 39;

  // What was kept for the name in the table (vTable: a table's serial, never 0); none when
  // nothing was.
  const Value* Find(std::uint64_t vTable, std::string_view vName) const {
    for (const Entry& entry : entries_) {
      if (entry.table == vTable && entry.size == vName.size() &&
          std::memcmp(entry.name, vName.data(), vName.size()) == 0) {
        return &entry.value;
      }
    }
    return nullptr;
  }

  // Keeps the value, in place of the oldest kept.
  void Add(std::uint64_t vTable, std::string_view vName, const Value& vValue) {
    if (vName.size() > kLongestName) return;
    Entry& entry = entries_[next_];
    next_ = (next_ + 1) % kEntries;
    entry.table = vTable;
    entry.size = static_cast<std::uint8_t>(vName.size());
    std::memcpy(entry.name, vName.data(), vName.size());
    entry.value = vValue;
  }

 private:
  struct Entry {
    std::uint64_t table = 0;
    std::uint8_t size = 0;
    char name[kLongestName];
    Value value{};
  };
  std::array<Entry, kEntries> entries_{};
  std::size_t next_ = 0;
};

}  // namespace veskolm::macro
