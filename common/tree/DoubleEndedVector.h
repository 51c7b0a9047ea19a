// A contiguous sequence that grows and shrinks at both ends in amortised constant time, for the
// position order of the keyed list. A std::deque does the same but takes about 0.6 KB on its
// first insertion, which every node of a data tree (and there is one per input file) paid even
// for a single entry; this one costs what its items need. Most nodes of a run's trees hold one
// entry and live for one file, so the first item is kept in the sequence itself: such a node
// makes and frees no block of its own.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace veskolm::common {

template <class T>
class DoubleEndedVector {
 public:
  DoubleEndedVector() = default;
  DoubleEndedVector(const DoubleEndedVector&) = delete;
  DoubleEndedVector& operator=(const DoubleEndedVector&) = delete;
  DoubleEndedVector(DoubleEndedVector&& other) noexcept { TakeFrom(other); }
  DoubleEndedVector& operator=(DoubleEndedVector&& other) noexcept {
    if (this != &other) {
      clear();
      TakeFrom(other);
    }
    return *this;
  }
  ~DoubleEndedVector() = default;

  std::size_t size() const { return end_ - head_; }
  bool empty() const { return end_ == head_; }

  T& operator[](std::size_t index) { return Cells()[head_ + index]; }
  const T& operator[](std::size_t index) const { return Cells()[head_ + index]; }

  const T* begin() const { return Cells() + head_; }
  const T* end() const { return Cells() + end_; }

  void push_back(T value) {
    if (end_ == Capacity()) Grow(0);
    Cells()[end_++] = std::move(value);
  }

  void push_front(T value) {
    // Room at the front as large as the items (at least a few), so that a run of insertions at
    // the front moves the items only once per doubling.
    if (head_ == 0) Grow(size() < 4 ? 4 : size());
    Cells()[--head_] = std::move(value);
  }

  void pop_back() {
    Cells()[--end_] = T();
    if (empty()) clear();
  }

  void pop_front() {
    Cells()[head_++] = T();
    if (empty()) {
      clear();
    } else if (head_ > 16 && head_ * 2 > end_) {
      // A list consumed at the front and refilled at the back must not keep growing.
      T* cells = Cells();
      for (std::size_t i = head_; i < end_; ++i) cells[i - head_] = std::move(cells[i]);
      end_ -= head_;
      head_ = 0;
    }
  }

  void insert(std::size_t index, T value) {
    if (end_ == Capacity()) Grow(0);
    T* cells = Cells();
    const std::size_t at = head_ + index;
    for (std::size_t i = end_; i > at; --i) cells[i] = std::move(cells[i - 1]);
    cells[at] = std::move(value);
    ++end_;
  }

  void erase(std::size_t index) {
    T* cells = Cells();
    for (std::size_t i = head_ + index; i + 1 < end_; ++i) cells[i] = std::move(cells[i + 1]);
    cells[--end_] = T();
    if (empty()) clear();
  }

  // Empties the sequence and keeps its block for the items to come, as std::vector does.
  void clear() {
    T* cells = Cells();
    for (std::size_t i = head_; i < end_; ++i) cells[i] = T();
    head_ = 0;
    end_ = 0;
  }

 private:
  T* Cells() { return heap_ ? heap_.get() : &inline_; }
  const T* Cells() const { return heap_ ? heap_.get() : &inline_; }
  std::size_t Capacity() const { return capacity_; }

  // Moves the items into a block with `front` free cells before them and room behind them for
  // as many again (at least one more).
  void Grow(std::size_t front) {
    const std::size_t count = size();
    const std::size_t capacity = front + (count < 2 ? 2 : count * 2);
    auto grown = std::make_unique<T[]>(capacity);
    T* cells = Cells();
    for (std::size_t i = 0; i < count; ++i) grown[front + i] = std::move(cells[head_ + i]);
    inline_ = T();
    heap_ = std::move(grown);
    capacity_ = capacity;
    head_ = front;
    end_ = front + count;
  }

  // Into an empty sequence.
  void TakeFrom(DoubleEndedVector& other) {
    heap_ = std::move(other.heap_);
    inline_ = std::move(other.inline_);
    capacity_ = std::exchange(other.capacity_, 1);
    head_ = std::exchange(other.head_, 0);
    end_ = std::exchange(other.end_, 0);
    other.inline_ = T();
  }

  // The items are Cells()[head_, end_): the one slot below while no block was needed, else the
  // block's cells.
  std::unique_ptr<T[]> heap_;
  T inline_{};
  std::size_t capacity_ = 1;
  std::size_t head_ = 0;
  std::size_t end_ = 0;
};

}  // namespace veskolm::common
