// Standard output in blocks: nothing waits for ever, nothing is lost, the order holds.
#include "cmd/StdOutBuffer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace veskolm::cmd {
namespace {

class Pipe {
 public:
  Pipe() {
    EXPECT_EQ(::pipe2(fds_, O_CLOEXEC), 0);
    // Room for more than the buffer writes at once, so that no write here blocks.
    ::fcntl(fds_[1], F_SETPIPE_SZ, 1024 * 1024);
  }
  ~Pipe() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  int WriteEnd() const { return fds_[1]; }

  // What the pipe holds after waiting up to `wait` for the first byte.
  std::string Read(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) const {
    std::string bytes;
    pollfd ready{fds_[0], POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(wait.count())) != 1) return bytes;
    ::fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    char chunk[65536];
    for (ssize_t got; (got = ::read(fds_[0], chunk, sizeof chunk)) > 0;) bytes.append(chunk, got);
    return bytes;
  }

  // Reads until `expected` bytes arrived or a few seconds passed.
  std::string ReadUntil(std::size_t expected) const {
    std::string bytes;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (bytes.size() < expected && std::chrono::steady_clock::now() < end) {
      bytes += Read(std::chrono::milliseconds(100));
    }
    return bytes;
  }

 private:
  int fds_[2] = {-1, -1};
};

TEST(StdOutBuffer, LinesThatWaitReachTheReaderInOrderWithoutAFlush) {
  Pipe pipe;
  StdOutBuffer buffer(pipe.WriteEnd(), true);
  buffer.Write("OK:一行目\n");
  buffer.Write("OK:二行目\n");
  const std::string expected = "OK:一行目\nOK:二行目\n";
  EXPECT_EQ(pipe.ReadUntil(expected.size()), expected);
  // The flusher sleeps until the next line and writes that one too.
  buffer.Write("OK:三行目\n");
  EXPECT_EQ(pipe.ReadUntil(std::string("OK:三行目\n").size()), "OK:三行目\n");
}

// Each case leaves the bytes in the pipe at once, with no wait for the flusher.
TEST(StdOutBuffer, WritesAtOnceWhereTheReaderMustNotWait) {
  const std::string large(StdOutBuffer::kMostWaiting, 'x');
  struct Case {
    const char* name;
    bool buffered;
    void (*act)(StdOutBuffer&, const std::string&);
    std::string expected;
  };
  const Case cases[] = {
      {"a terminal", false, [](StdOutBuffer& b, const std::string&) { b.Write("端末\n"); },
       "端末\n"},
      {"a flush", true,
       [](StdOutBuffer& b, const std::string&) {
         b.Write("前\n");
         b.Flush();
       },
       "前\n"},
      {"more than the buffer holds", true,
       [](StdOutBuffer& b, const std::string& text) {
         b.Write("前\n");
         b.Write(text);
       },
       "前\n" + large},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pipe pipe;
    StdOutBuffer buffer(pipe.WriteEnd(), c.buffered);
    c.act(buffer, large);
    EXPECT_EQ(pipe.Read(), c.expected);
  }
}

TEST(StdOutBuffer, TheEndWritesWhatWaits) {
  Pipe pipe;
  {
    StdOutBuffer buffer(pipe.WriteEnd(), true);
    buffer.Write("OK:実行終了\n");
  }
  EXPECT_EQ(pipe.Read(), "OK:実行終了\n");
}

}  // namespace
}  // namespace veskolm::cmd
