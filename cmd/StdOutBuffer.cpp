// Standard output written in blocks when nobody watches it on a terminal.
#include "cmd/StdOutBuffer.h"

#include <unistd.h>

#include <cerrno>

namespace veskolm::cmd {
namespace {

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

}  // namespace

StdOutBuffer& StdOutBuffer::Instance() {
  static StdOutBuffer buffer(STDOUT_FILENO, ::isatty(STDOUT_FILENO) == 0);
  return buffer;
}

StdOutBuffer::StdOutBuffer(int fd, bool buffered) : fd_(fd), buffered_(buffered) {}

StdOutBuffer::~StdOutBuffer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (flusher_.joinable()) flusher_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  WriteOutLocked();
}

void StdOutBuffer::Write(std::string_view bytes) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!buffered_ || stopping_) {
    WriteOutLocked();
    WriteAll(fd_, bytes);
    return;
  }
  const bool wasEmpty = waiting_.empty();
  waiting_.append(bytes);
  if (waiting_.size() >= kMostWaiting) {
    WriteOutLocked();
    return;
  }
  if (!flusher_.joinable()) flusher_ = std::thread([this] { FlushLater(); });
  lock.unlock();
  if (wasEmpty) wake_.notify_one();
}

void StdOutBuffer::Flush() {
  std::lock_guard<std::mutex> lock(mutex_);
  WriteOutLocked();
}

void StdOutBuffer::WriteOutLocked() {
  if (waiting_.empty()) return;
  WriteAll(fd_, waiting_);
  waiting_.clear();
}

// The flusher sleeps while nothing waits; the first text to wait wakes it, and it writes out
// whatever has gathered by kFlushDelay later.
void StdOutBuffer::FlushLater() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) break;
    wake_.wait_for(lock, kFlushDelay, [this] { return stopping_; });
    WriteOutLocked();
  }
}

void FlushStdOut() { StdOutBuffer::Instance().Flush(); }

}  // namespace veskolm::cmd
