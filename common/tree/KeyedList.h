// The ordered collection under unique text keys on which the data tree, the message registry and
// the SQL builders rest. Keys match without regard to letter case. A list of a few items finds a
// key by going through them; a longer one keeps a hashed index of the folded keys, so every
// lookup stays constant-time however long it grows. Every node of a data tree holds one, and
// most hold a few items (one per input file's node), so a short list costs its items alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/base/CaseFold.h"
#include "common/base/RaisedError.h"
#include "common/base/TransparentStringHash.h"
#include "common/tree/DoubleEndedVector.h"

namespace veskolm::common {

// Positions count from 1. Failures, as callers of the collection expect them: a key that is
// already present raises 457, a key (or an anchor) that matches nothing raises 5, a position
// outside 1 to Count raises 9.
template <class T>
class KeyedList {
 public:
  // One item: the key text as last given, and the value.
  class Element {
   public:
    Element(const std::string& key, T&& v) : value(std::move(v)), key_(key) {}
    const std::string& Key() const { return key_; }
    T value;

   private:
    friend class KeyedList;
    // How the folded key, by which the item is found, is held: as folded_ or, where folding
    // changes nothing, as key_ itself (kKept); as key_ with its ASCII letters lowered, compared
    // letter by letter and not kept (kLowered: most keys that fold to another text differ from
    // it only so, "To" and "to", and a short list spares a block for each); or not yet worked
    // out (kUnknown: the first item of a list needs no search, and is nearly always found again
    // by its own spelling later, so it is folded only when a search first needs it).
    enum class Fold : std::uint8_t { kKept, kLowered, kUnknown };

    // The folded key; only while kKept.
    std::string_view Folded() const { return folded_ ? std::string_view(*folded_) : key_; }
    // The same as a text, in every state.
    std::string FoldedText() const {
      Settle();
      if (fold_ == Fold::kKept) return std::string(Folded());
      std::string folded = key_;
      for (char& c : folded) c = AsciiLowered(c);
      return folded;
    }
    bool MatchesFolded(std::string_view folded) const {
      Settle();
      if (fold_ == Fold::kKept) return Folded() == folded;
      if (key_.size() != folded.size()) return false;
      for (std::size_t i = 0; i < folded.size(); ++i) {
        if (AsciiLowered(key_[i]) != folded[i]) return false;
      }
      return true;
    }
    // An index refers to the folded key by a view: it must be kept from then on.
    void KeepFolded() {
      Settle();
      if (fold_ != Fold::kLowered) return;
      folded_ = std::make_unique<std::string>(FoldedText());
      fold_ = Fold::kKept;
    }
    // Works out the folded key of a key that was stored without it. It depends on key_ alone,
    // which changes only where the state is set anew (Replace).
    void Settle() const {
      if (fold_ != Fold::kUnknown) return;
      const FoldedKey folded(key_);
      SetFold(folded);
    }
    void SetFold(const FoldedKey& folded) const {
      if (folded.View() == key_) {
        fold_ = Fold::kKept;
      } else if (folded.Lowered()) {
        fold_ = Fold::kLowered;
      } else {
        folded_ = std::make_unique<std::string>(folded.View());
        fold_ = Fold::kKept;
      }
    }

    std::string key_;
    mutable std::unique_ptr<std::string> folded_;  // only where folding changes the key
    mutable std::int64_t slot_ = 0;  // 0-based position + base_; trusted below valid_ only
    mutable Fold fold_ = Fold::kKept;
  };

  KeyedList() = default;
  KeyedList(const KeyedList&) = delete;
  KeyedList& operator=(const KeyedList&) = delete;
  KeyedList(KeyedList&&) = default;
  KeyedList& operator=(KeyedList&&) = default;

  long Count() const { return static_cast<long>(order_.size()); }

  // Appends.
  void Add(const std::string& key, T value) { Insert(order_.size(), key, std::move(value)); }

  // Inserts before / after the item of the anchor key.
  void AddBefore(const std::string& before, const std::string& key, T value) {
    if (Exists(key)) RaiseRuntime(kErrKeyAlreadyPresent, kSource);
    Insert(PositionOf(before, kErrInvalidArgument), key, std::move(value));
  }
  void AddAfter(const std::string& after, const std::string& key, T value) {
    if (Exists(key)) RaiseRuntime(kErrKeyAlreadyPresent, kSource);
    Insert(PositionOf(after, kErrInvalidArgument) + 1, key, std::move(value));
  }

  T& Item(const std::string& key) { return Require(key).value; }
  const T& Item(const std::string& key) const { return Require(key).value; }
  T& Item(long position) { return order_[CheckedIndex(position)]->value; }
  const T& Item(long position) const { return order_[CheckedIndex(position)]->value; }

  // The stored key text of the item at a position, or of the item a key matches.
  const std::string& Key(long position) const { return order_[CheckedIndex(position)]->key_; }
  const std::string& Key(const std::string& key) const { return Require(key).key_; }

  bool Exists(const std::string& key) const { return Find(key) != nullptr; }

  // The item a key matches, or null; never raises.
  Element* Find(const std::string& key) const {
    if (Element* stored = FindStored(key)) return stored;
    return FindFolded(FoldedKey(key).View());
  }
  // The item of a short list whose key text is exactly the one given, or null (also for a list
  // long enough to have its index). Keys are unique without regard to case, so such an item is
  // the one the key matches: callers nearly always spell a key as it was stored, and then no
  // folding is needed.
  Element* FindStored(const std::string& key) const {
    if (index_) return nullptr;
    for (const auto& element : order_) {
      if (element->key_.size() == key.size() && element->key_ == key) return element.get();
    }
    return nullptr;
  }
  // The same for a key the caller has folded (FoldedKey), which it may then use again below.
  Element* FindFolded(std::string_view folded) const {
    if (index_) {
      auto it = index_->find(folded);
      return it == index_->end() ? nullptr : it->second;
    }
    for (const auto& element : order_) {
      if (element->MatchesFolded(folded)) return element.get();
    }
    return nullptr;
  }

  // Appends under a key that FindFolded has just found no item for: no second fold, no second
  // search.
  void AddAbsent(const std::string& key, const FoldedKey& folded, T value) {
    InsertFolded(order_.size(), key, &folded, std::move(value));
  }
  // Adds the first item of an empty list: nothing to search, and nothing folded until a search
  // needs it. (In a list that is not empty, the same as Add.)
  void AddFirst(const std::string& key, T value) {
    if (!order_.empty()) {
      Add(key, std::move(value));
      return;
    }
    InsertFolded(0, key, nullptr, std::move(value));
  }

  // 1-based position of the item a key matches; 0 when none does.
  long IndexOf(const std::string& key) const {
    const Element* element = Find(key);
    return element == nullptr ? 0 : static_cast<long>(IndexOfElement(*element)) + 1;
  }

  // The element (stored key and value) at a position.
  Element& At(long position) { return *order_[CheckedIndex(position)]; }
  const Element& At(long position) const { return *order_[CheckedIndex(position)]; }

  void Remove(const std::string& key) { RemoveAt(PositionOf(key, kErrInvalidArgument)); }
  void Remove(long position) { RemoveAt(CheckedIndex(position)); }

  // 1-based position of an element of this list (one Find gave).
  long PositionOf(const Element& element) const {
    return static_cast<long>(IndexOfElement(element)) + 1;
  }

  // Puts a new value under a present key at the same position; the stored key text becomes the
  // one given (the item is taken out and a new one put in its place).
  void Replace(const std::string& key, T value) { Replace(Require(key), key, std::move(value)); }
  // The same for an item a Find gave.
  void Replace(Element& element, const std::string& key, T value) {
    element.value = std::move(value);
    if (element.key_ == key) return;
    // The folded key stays; it may have been the old key text itself.
    std::string folded = element.FoldedText();
    Unindex(element);
    element.key_ = key;
    element.fold_ = Element::Fold::kKept;
    element.folded_ = folded == key ? nullptr : std::make_unique<std::string>(std::move(folded));
    Index(element);
  }

  // Exchanges the items at two positions, keys and values together.
  void Exchange(long p, long q) {
    std::size_t i = CheckedIndex(p);
    std::size_t j = CheckedIndex(q);
    std::swap(order_[i], order_[j]);
    order_[i]->slot_ = SlotOf(i);
    order_[j]->slot_ = SlotOf(j);
  }

  void Clear() {
    index_.reset();
    order_.clear();
    valid_ = 0;
    base_ = 0;
  }

  // Visiting the items in order.
  class Iterator {
   public:
    using Inner = const std::unique_ptr<Element>*;
    explicit Iterator(Inner inner) : inner_(inner) {}
    Element& operator*() const { return **inner_; }
    Element* operator->() const { return inner_->get(); }
    Iterator& operator++() {
      ++inner_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return inner_ == other.inner_; }

   private:
    Inner inner_;
  };
  Iterator begin() const { return Iterator(order_.begin()); }
  Iterator end() const { return Iterator(order_.end()); }

 private:
  static constexpr const char* kSource = "KeyedList";
  // Up to this many items a key is found by going through them.
  static constexpr std::size_t kUnindexed = 8;

  static char AsciiLowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

  void Index(Element& element) {
    if (index_) {
      element.KeepFolded();
      index_->emplace(element.Folded(), &element);
    } else if (order_.size() > kUnindexed) {
      index_ = std::make_unique<Index_>();
      index_->reserve(order_.size() * 2);
      for (const auto& each : order_) {
        each->KeepFolded();
        index_->emplace(each->Folded(), each.get());
      }
    }
  }

  void Unindex(const Element& element) {
    if (!index_) return;
    auto it = index_->find(element.Folded());
    if (it != index_->end()) index_->erase(it);
  }

  Element& Require(const std::string& key) {
    Element* element = Find(key);
    if (element == nullptr) RaiseRuntime(kErrInvalidArgument, kSource);
    return *element;
  }
  const Element& Require(const std::string& key) const {
    const Element* element = Find(key);
    if (element == nullptr) RaiseRuntime(kErrInvalidArgument, kSource);
    return *element;
  }

  std::size_t CheckedIndex(long position) const {
    if (position < 1 || position > Count()) RaiseRuntime(kErrSubscriptOutOfRange, kSource);
    return static_cast<std::size_t>(position - 1);
  }

  // 0-based position of the item a key matches, else the given error.
  std::size_t PositionOf(const std::string& key, long error) const {
    const Element* element = Find(key);
    if (element == nullptr) RaiseRuntime(error, kSource);
    return IndexOfElement(*element);
  }

  // Positions are kept as slot numbers relative to base_, so that removing or inserting at
  // either end (a walk that consumes a list) renumbers nothing. Insertions and removals in the
  // middle only mark the positions behind them as stale; they are renumbered when a position is
  // next asked for by key.
  std::int64_t SlotOf(std::size_t index) const { return static_cast<std::int64_t>(index) + base_; }

  std::size_t IndexOfElement(const Element& element) const {
    auto index = static_cast<std::size_t>(element.slot_ - base_);
    if (element.slot_ >= base_ && index < valid_) return index;
    for (std::size_t i = valid_; i < order_.size(); ++i) order_[i]->slot_ = SlotOf(i);
    valid_ = order_.size();
    return static_cast<std::size_t>(element.slot_ - base_);
  }

  void Insert(std::size_t at, const std::string& key, T value) {
    const FoldedKey folded(key);
    if (FindFolded(folded.View()) != nullptr) RaiseRuntime(kErrKeyAlreadyPresent, kSource);
    InsertFolded(at, key, &folded, std::move(value));
  }

  // A null `folded` leaves the folding to the first search that needs it.
  void InsertFolded(std::size_t at, const std::string& key, const FoldedKey* folded, T value) {
    auto owned = std::make_unique<Element>(key, std::move(value));
    if (folded == nullptr) {
      owned->fold_ = Element::Fold::kUnknown;
    } else {
      owned->SetFold(*folded);
    }
    Element* element = owned.get();
    if (at == order_.size()) {
      element->slot_ = SlotOf(at);
      order_.push_back(std::move(owned));
      if (valid_ == at) valid_ = order_.size();
    } else if (at == 0) {
      --base_;
      element->slot_ = base_;
      order_.push_front(std::move(owned));
      ++valid_;
    } else {
      element->slot_ = SlotOf(at);
      order_.insert(at, std::move(owned));
      if (valid_ > at) valid_ = at;
    }
    Index(*element);
  }

  void RemoveAt(std::size_t at) {
    Unindex(*order_[at]);
    if (at == 0) {
      order_.pop_front();
      // Known positions move down with the base; unknown ones stay unknown (and above valid_).
      if (valid_ > 0) {
        ++base_;
        --valid_;
      }
    } else if (at + 1 == order_.size()) {
      order_.pop_back();
      if (valid_ > order_.size()) valid_ = order_.size();
    } else {
      order_.erase(at);
      if (valid_ > at) valid_ = at;
    }
  }

  // Folded keys are looked up as views, so that a lookup folds its key without an allocation.
  using Index_ =
      std::unordered_map<std::string_view, Element*, TransparentStringHash, std::equal_to<>>;

  // order_ owns the items in position order (they never move); the index, once the list is
  // long enough for one, refers to them by their folded keys.
  DoubleEndedVector<std::unique_ptr<Element>> order_;
  std::unique_ptr<Index_> index_;
  mutable std::size_t valid_ = 0;  // positions of order_[0, valid_) are known to be right
  std::int64_t base_ = 0;
};

}  // namespace veskolm::common
