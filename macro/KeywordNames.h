// Keyword names looked up without regard to letter case, as a white list node matches its keys,
// but without the node: a pass looks up the name of every call it meets, and a node folds the
// name into a fresh key and hashes it with the library's general hash for each lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace veskolm::macro {

class KeywordNames {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // A name folded (as common::FoldCase folds it) and hashed once, for lookups in several sets.
  class Key {
   public:
    explicit Key(std::string_view vName);
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    // Whether the name is ASCII throughout, and so folds to its lower case byte for byte.
    bool Ascii() const { return ascii_; }
    std::uint64_t Hash() const { return hash_; }

   private:
    friend class KeywordNames;
    // ASCII names up to this size are folded in place, eight bytes at a time.
    static constexpr std::size_t kInPlace = 64;
    char inPlace_[kInPlace];
    std::string elsewhere_;
    // The folded name, followed by zeros up to a multiple of eight bytes.
    const char* padded_ = inPlace_;
    std::size_t size_ = 0;
    std::uint64_t hash_ = 0;
    bool ascii_ = true;
  };

  KeywordNames();
  KeywordNames(std::initializer_list<std::string_view> vNames);
  // A copy, or the names moved out of another, is another set, with a serial of its own.
  KeywordNames(const KeywordNames& vOther);
  KeywordNames(KeywordNames&& vOther) noexcept;
  KeywordNames& operator=(const KeywordNames& vOther);
  KeywordNames& operator=(KeywordNames&& vOther) noexcept;

  // A number no other set and no other state of this one had (never 0): what was looked up
  // in the set under one serial holds as long as it has that serial (RecentNames.h).
  std::uint64_t Serial() const { return serial_; }

  // Adds the name unless one equal to it without regard to letter case is there already (as
  // AddData keeps the first entry of a key). Names are not empty: a node keys such an entry
  // with a number.
  void Add(std::string_view vName);

  // The position (0 on) of the name equal to the key's without regard to letter case; kNone
  // when there is none.
  std::size_t Find(const Key& vKey) const;
  std::size_t Find(std::string_view vName) const { return Find(Key(vName)); }
  bool Contains(const Key& vKey) const { return Find(vKey) != kNone; }
  bool Contains(std::string_view vName) const { return Find(vName) != kNone; }

  // The names in the order they were added, as first spelt.
  const std::vector<std::string>& Names() const { return names_; }

 private:
  void Rehash();
  void Place(std::size_t vIndex);

  // The names as added, and their folded forms each padded with zeros to a multiple of eight
  // bytes, one after another.
  std::vector<std::string> names_;
  std::string padded_;
  struct Folded {
    std::size_t offset;
    std::size_t size;
    std::uint64_t hash;
  };
  std::vector<Folded> folded_;
  // Open addressing over folded_: position + 1, 0 for a free slot; a power of two in size.
  std::vector<std::uint16_t> slots_;
  std::uint64_t serial_;
};

}  // namespace veskolm::macro
