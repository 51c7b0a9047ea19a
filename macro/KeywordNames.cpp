// Folding, hashing and comparing keyword names eight bytes at a time.
#include "macro/KeywordNames.h"

#include <atomic>
#include <cstring>
#include <utility>

#include "common/base/CaseFold.h"
#include "common/base/RaisedError.h"
#include "common/base/Utf8.h"

namespace veskolm::macro {
namespace {

// Keeps a set of names that ignores letter case, as a hash table over folded text. A Key folds a
// name, pads it with zeros to whole eight-byte words and hashes its size and then those words; Add
// and Find probe the table from that hash and compare word by word. The two ways of building a Key
// must hash alike, or equal names would land in different slots. Every change to a set's contents
// takes a new serial.
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
constexpr std::uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) { return (hash ^ word) * kHashFactor; }

std::uint64_t Finish(std::uint64_t hash) { return hash ^ (hash >> 29); }

std::uint64_t WordAt(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

// The last one to seven bytes of a text, padded with zeros; two loads that may overlap, since
// the bytes they share are the same.
std::uint64_t ShortWordAt(const char* at, std::size_t bytes) {
  if (bytes >= 4) {
    std::uint32_t low;
    std::uint32_t high;
    std::memcpy(&low, at, 4);
    std::memcpy(&high, at + bytes - 4, 4);
    // For five bytes, low holds bytes 0 to 3 and high bytes 1 to 4; the shift by 8 puts each
    // shared byte on itself, in the order a little-endian load gives.
    return low | (static_cast<std::uint64_t>(high) << (8 * (bytes - 4)));
  }
  const auto byte = [&](std::size_t b) {
    return static_cast<std::uint64_t>(static_cast<unsigned char>(at[b])) << (8 * b);
  };
  // One byte reads index 0 three times, two bytes read 0, 1, 1, and three read 0, 1, 2.
  return byte(0) | byte(bytes / 2) | byte(bytes - 1);
}

// The word's bytes (all below 0x80) with 'A' to 'Z' made lower case.
std::uint64_t LowerAsciiWord(std::uint64_t word) {
  const std::uint64_t fromA = word + 0x3F3F3F3F3F3F3F3Full;  // high bit set from 'A' on
  const std::uint64_t pastZ = word + 0x2525252525252525ull;  // high bit set past 'Z'
  // 'A' (0x41) plus 0x3F gives 0x80, while 'Z' (0x5A) plus 0x25 stays at 0x7F; the surviving 0x80
  // shifted by two is 0x20, which turns 0x41 into 0x61. Bytes below 0x80 cannot carry into their
  // neighbour, and zero padding stays zero.
  return word | (((fromA & ~pastZ) & kHighBits) >> 2);
}

std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

std::size_t PaddedSize(std::size_t size) { return (size + 7) & ~std::size_t{7}; }

// The hash of a folded text padded with zeros.
std::uint64_t HashOfPadded(const char* padded, std::size_t size) {
  std::uint64_t hash = size;
  for (std::size_t i = 0; i < size; i += 8) hash = Mix(hash, WordAt(padded + i));
  return Finish(hash);
}

}  // namespace

KeywordNames::Key::Key(std::string_view vName) {
  const std::size_t size = vName.size();
  if (size <= kInPlace) {
    std::uint64_t hash = size;
    std::size_t i = 0;
    for (; i < size; i += 8) {
      std::uint64_t word =
          size - i >= 8 ? WordAt(vName.data() + i) : ShortWordAt(vName.data() + i, size - i);
      // A non-ASCII byte leaves i below size, so the partial hash is dropped and the whole name is
      // folded again below.
      if ((word & kHighBits) != 0) break;
      word = LowerAsciiWord(word);
      std::memcpy(inPlace_ + i, &word, 8);
      hash = Mix(hash, word);
    }
    if (i >= size) {
      size_ = size;
      hash_ = Finish(hash);
      return;
    }
  }
  ascii_ = common::IsAscii(vName);
  elsewhere_ = common::FoldCase(vName);
  // The size is that of the folded text, which need not equal the size of the name as given.
  size_ = elsewhere_.size();
  elsewhere_.resize(PaddedSize(size_), '\0');
  padded_ = elsewhere_.data();
  hash_ = HashOfPadded(padded_, size_);
}

KeywordNames::KeywordNames() : serial_(NextSerial()) {}

KeywordNames::KeywordNames(std::initializer_list<std::string_view> vNames) : KeywordNames() {
  for (const std::string_view name : vNames) Add(name);
}

KeywordNames::KeywordNames(const KeywordNames& vOther)
    : names_(vOther.names_),
      padded_(vOther.padded_),
      folded_(vOther.folded_),
      slots_(vOther.slots_),
      serial_(NextSerial()) {}

KeywordNames::KeywordNames(KeywordNames&& vOther) noexcept
    : names_(std::move(vOther.names_)),
      padded_(std::move(vOther.padded_)),
      folded_(std::move(vOther.folded_)),
      slots_(std::move(vOther.slots_)),
      serial_(NextSerial()) {
  // The source has lost its names, so positions remembered under its old serial must not match it
  // any more.
  vOther.serial_ = NextSerial();
}

KeywordNames& KeywordNames::operator=(const KeywordNames& vOther) {
  if (this == &vOther) return *this;
  names_ = vOther.names_;
  padded_ = vOther.padded_;
  folded_ = vOther.folded_;
  slots_ = vOther.slots_;
  serial_ = NextSerial();
  return *this;
}

KeywordNames& KeywordNames::operator=(KeywordNames&& vOther) noexcept {
  if (this == &vOther) return *this;
  names_ = std::move(vOther.names_);
  padded_ = std::move(vOther.padded_);
  folded_ = std::move(vOther.folded_);
  slots_ = std::move(vOther.slots_);
  serial_ = NextSerial();
  vOther.serial_ = NextSerial();
  return *this;
}

void KeywordNames::Add(std::string_view vName) {
  const Key key(vName);
  if (Find(key) != kNone) return;
  // Slots hold position + 1 in 16 bits, with 0 meaning free. A name already present returned
  // above, so it raises nothing even in a full set.
  if (names_.size() >= UINT16_MAX - 1) common::RaiseRuntime(common::kErrOverflow, "KeywordNames");
  serial_ = NextSerial();
  names_.emplace_back(vName);
  folded_.push_back(Folded{padded_.size(), key.size_, key.hash_});
  padded_.append(key.padded_, PaddedSize(key.size_));
  // At most a quarter full, so that the probe for a missing name ends at once nearly always.
  if (slots_.size() < 4 * folded_.size()) {
    // Rehash places the new name too. The fifth name finds 16 slots, fewer than 20, and the table
    // grows to 64.
    Rehash();
  } else {
    Place(folded_.size() - 1);
  }
}

void KeywordNames::Rehash() {
  std::size_t size = 16;
  while (size < 8 * folded_.size()) size *= 2;
  slots_.assign(size, 0);
  for (std::size_t i = 0; i < folded_.size(); ++i) Place(i);
}

void KeywordNames::Place(std::size_t vIndex) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = folded_[vIndex].hash & mask;; at = (at + 1) & mask) {
    if (slots_[at] == 0) {
      slots_[at] = static_cast<std::uint16_t>(vIndex + 1);
      return;
    }
  }
}

std::size_t KeywordNames::Find(const Key& vKey) const {
  if (slots_.empty()) return kNone;
  const std::size_t mask = slots_.size() - 1;
  // Names are never taken out singly, so the first free slot proves the name absent.
  for (std::size_t at = vKey.hash_ & mask;; at = (at + 1) & mask) {
    const std::uint16_t slot = slots_[at];
    if (slot == 0) return kNone;
    const Folded& folded = folded_[slot - 1u];
    // The size must match as well, since zero padding would otherwise hide a difference in
    // trailing zero bytes.
    if (folded.hash != vKey.hash_ || folded.size != vKey.size_) continue;
    const char* stored = padded_.data() + folded.offset;
    std::size_t i = 0;
    while (i < folded.size && WordAt(stored + i) == WordAt(vKey.padded_ + i)) i += 8;
    if (i >= folded.size) return slot - 1u;
  }
}

}  // namespace veskolm::macro
