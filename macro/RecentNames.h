// The last few names looked up in a name table that does not change, with what each lookup
// gave: a step's texts look up the same few keyword names for every file, and folding and
// hashing a name costs more than comparing it with a recent one. Each name has one place, by
// its size, its first and last bytes and the table; a name that takes another's place puts it
// out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace veskolm::macro {

template <class Value, std::size_t kEntries = 16>
class RecentNames {
  static_assert((kEntries & (kEntries - 1)) == 0, "a power of two");

 public:
  // Names longer than this are not kept.
  static constexpr std::size_t kLongestName = 39;

  // What was kept for the name in the table (vTable: a table's serial, never 0); none when
  // nothing was.
  const Value* Find(std::uint64_t vTable, std::string_view vName) const {
    const Entry& entry = entries_[PlaceOf(vTable, vName)];
    if (entry.table == vTable && entry.size == vName.size() &&
        std::memcmp(entry.name, vName.data(), vName.size()) == 0) {
      return &entry.value;
    }
    return nullptr;
  }

  // Keeps the value, in place of the name kept in the same place.
  void Add(std::uint64_t vTable, std::string_view vName, const Value& vValue) {
    if (vName.size() > kLongestName) return;
    Entry& entry = entries_[PlaceOf(vTable, vName)];
    entry.table = vTable;
    entry.size = static_cast<std::uint8_t>(vName.size());
    std::memcpy(entry.name, vName.data(), vName.size());
    entry.value = vValue;
  }

 private:
  static std::size_t PlaceOf(std::uint64_t vTable, std::string_view vName) {
    if (vName.empty()) return static_cast<std::size_t>(vTable) & (kEntries - 1);
    const auto first = static_cast<unsigned char>(vName.front());
    const auto last = static_cast<unsigned char>(vName.back());
    return static_cast<std::size_t>(vTable + vName.size() * 5 + first * 3 + last) &
           (kEntries - 1);
  }

  struct Entry {
    std::uint64_t table = 0;
    std::uint8_t size = 0;
    char name[kLongestName];
    Value value{};
  };
  std::array<Entry, kEntries> entries_{};
};

}  // namespace veskolm::macro
