// KeptRead: what a reader found under one key of a data-tree node, kept while the node stays as
// it was. A run reads the same settings for every file it files, and they may change between two
// files (the settings window edits the trees a run holds while the run waits for its events, a
// step enters another setting): the reader keeps what it found with the node's address and
// Stamp, and reads again only when either differs, so a change is always seen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::common {

template <class T>
class KeptRead {
 public:
  // The value kept for vNode and vKey, or read(vNode, key) when none is kept for them, with key
  // the text of vKey. read may depend on nothing but vNode's own entries and the key. A node
  // that is none is read every time. What read raises reaches the caller, and what was kept
  // before stays.
  template <class Read>
  const T& Get(const StructuredDataPtr& vNode, std::string_view vKey, const Read& read) {
    if (vNode && vNode.get() == node_ && vNode->Stamp() == stamp_ && vKey == key_) return value_;
    return ReadAgain(vNode, vKey, read);
  }
  // The same for a reader that asks under no key (or one that never changes: the caller calls
  // Forget when it does): read(vNode).
  template <class Read>
  const T& Get(const StructuredDataPtr& vNode, const Read& read) {
    if (!vNode || vNode.get() != node_ || vNode->Stamp() != stamp_) {
      value_ = read(vNode);
      node_ = vNode.get();
      stamp_ = vNode ? vNode->Stamp() : 0;
    }
    return value_;
  }
  // Nothing is kept any more.
  void Forget() { node_ = nullptr; }

 private:
  // Out of line, so that the look at what is kept stays small enough to be inlined.
  template <class Read>
  [[gnu::noinline]] const T& ReadAgain(const StructuredDataPtr& vNode, std::string_view vKey,
                                       const Read& read) {
    std::string key(vKey);
    T value = read(vNode, key);
    key_ = std::move(key);
    value_ = std::move(value);
    node_ = vNode.get();
    stamp_ = vNode ? vNode->Stamp() : 0;
    return value_;
  }

  // Compared with the node the caller holds, never read through: the node it was may be gone.
  const StructuredDataClass* node_ = nullptr;
  std::uint64_t stamp_ = 0;
  std::string key_;
  T value_{};
};

}  // namespace veskolm::common
