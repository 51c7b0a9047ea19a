// The bytes VeskolmCmd writes to its standard output. A terminal gets every text at once. A pipe
// or a file gets them in blocks: a run that files tens of thousands of documents writes two
// lines for each, and a write of its own for every line cost about as much as the file's move.
// A line waits in memory at most kFlushDelay, so whoever reads the pipe still follows the run;
// the rest is written before the program ends and before it starts a program that writes to
// the same output. A killed program loses at most the lines of that last moment; the log keeps
// its own record.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace veskolm::cmd {

class StdOutBuffer {
 public:
  static constexpr std::chrono::milliseconds kFlushDelay{100};
  // Past this many bytes waiting, the writer writes them itself at once.
  static constexpr std::size_t kMostWaiting = 64 * 1024;

  // The one buffer of the process's standard output.
  static StdOutBuffer& Instance();

  // `buffered` false writes every text at once.
  explicit StdOutBuffer(int fd, bool buffered);
  ~StdOutBuffer();
  StdOutBuffer(const StdOutBuffer&) = delete;
  StdOutBuffer& operator=(const StdOutBuffer&) = delete;

  // Failing writes are ignored: output that nobody reads any more is dropped.
  void Write(std::string_view bytes);
  // Writes out what waits.
  void Flush();

 private:
  void WriteOutLocked();
  void FlushLater();

  const int fd_;
  const bool buffered_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string waiting_;
  bool stopping_ = false;
  std::thread flusher_;
};

// Flushes the process's standard output buffer (the hook run before a program starts).
void FlushStdOut();

}  // namespace veskolm::cmd
