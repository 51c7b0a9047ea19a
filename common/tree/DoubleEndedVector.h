// A contiguous sequence that grows and shrinks at both ends in amortised constant time, for the
// position order of the keyed list. A std::deque does the same but takes about 0.6 KB on its
// first insertion, which every node of a data tree (and there is one per input file) paid even
// for a single entry; this one costs what its items need.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace veskolm::common {

template <class T>
class DoubleEndedVector {
 public:
  DoubleEndedVector() = default;
  DoubleEndedVector(DoubleEndedVector&& other) noexcept
      : items_(std::move(other.items_)), head_(std::exchange(other.head_, 0)) {
    other.items_.clear();
  }
  DoubleEndedVector& operator=(DoubleEndedVector&& other) noexcept {
    items_ = std::move(other.items_);
    head_ = std::exchange(other.head_, 0);
    other.items_.clear();
    return *this;
  }

  std::size_t size() const { return items_.size() - head_; }
  bool empty() const { return size() == 0; }

  T& operator[](std::size_t index) { return items_[head_ + index]; }
  const T& operator[](std::size_t index) const { return items_[head_ + index]; }

  const T* begin() const { return items_.data() + head_; }
  const T* end() const { return items_.data() + items_.size(); }

  void push_back(T value) { items_.push_back(std::move(value)); }

  void push_front(T value) {
    if (head_ == 0) OpenFrontGap();
    items_[--head_] = std::move(value);
  }

  void pop_back() {
    items_.pop_back();
    if (empty()) clear();
  }

  void pop_front() {
    items_[head_++] = T();
    if (empty()) {
      clear();
    } else if (head_ > 16 && head_ * 2 > items_.size()) {
      // A list consumed at the front and refilled at the back must not keep growing.
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
  }

  void insert(std::size_t index, T value) {
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(head_ + index), std::move(value));
  }

  void erase(std::size_t index) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(head_ + index));
    if (empty()) clear();
  }

  void clear() {
    items_.clear();
    head_ = 0;
  }

 private:
  // Room at the front as large as the items (at least a few), so that a run of insertions at
  // the front moves the items only once per doubling.
  void OpenFrontGap() {
    const std::size_t gap = size() < 4 ? 4 : size();
    std::vector<T> grown;
    grown.reserve(gap + size());
    grown.resize(gap);
    for (T& item : items_) grown.push_back(std::move(item));
    items_ = std::move(grown);
    head_ = gap;
  }

  std::vector<T> items_;  // items_[head_ ...] are the items; the slots before are free
  std::size_t head_ = 0;
};

}  // namespace veskolm::common
