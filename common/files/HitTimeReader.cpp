// Reading hit times beside the folder walk. A stat call costs more than listing the entry it
// reads (most of it the system call itself), so a walk that read every hit's time in turn would
// take about three times as long; spread over helpers it costs little more than the walk. On a
// busy machine a helper may wait long for its turn, so nothing ever waits for one: each takes one
// name at a time, and whatever has not been delivered when the walk ends is read by the walk.
#include "common/files/HitTimeReader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "common/base/UniqueFd.h"

namespace veskolm::common {
namespace {

// A folder with fewer hits is read on the spot: handing it over would cost more than it saves.
constexpr std::size_t kSmallestHelpedBatch = 64;
constexpr unsigned kMostHelpers = 3;

HitTime ReadTime(int folder, const std::string& name) {
  struct stat st;
  if (::fstatat(folder, name.c_str(), &st, 0) != 0) return std::nullopt;
  return st.st_mtim;
}

}  // namespace

struct HitTimeReader::Batch {
  UniqueFd folder;
  std::vector<std::string> names;
  std::vector<HitTime> times;
  // Set, with release order, once times[i] holds the time of names[i].
  std::unique_ptr<std::atomic<bool>[]> delivered;
  // The next name to be read: readers take one name at a time.
  std::atomic<std::size_t> next{0};

  // Reads names until none is left or `stop` is set.
  void Read(const std::atomic<bool>& stop) {
    for (std::size_t i; !stop.load(std::memory_order_relaxed) && (i = next.fetch_add(1)) < names.size();) {
      if (!times[i]) times[i] = ReadTime(folder.Get(), names[i]);
      delivered[i].store(true, std::memory_order_release);
    }
  }
};

struct HitTimeReader::Helpers {
  std::mutex mutex;
  std::condition_variable work;
  std::deque<std::shared_ptr<Batch>> queue;
  std::atomic<bool> stopping{false};

  void Help() {
    for (;;) {
      std::shared_ptr<Batch> batch;
      {
        std::unique_lock<std::mutex> lock(mutex);
        work.wait(lock, [this] { return stopping.load() || !queue.empty(); });
        if (stopping.load()) return;
        batch = queue.front();
      }
      batch->Read(stopping);
      // Every name of the batch has a reader now: it leaves the queue.
      std::lock_guard<std::mutex> lock(mutex);
      if (!queue.empty() && queue.front() == batch) queue.pop_front();
    }
  }
};

HitTimeReader::HitTimeReader(std::vector<HitTime>& times) : out_(times) {}

HitTimeReader::~HitTimeReader() {
  if (helpers_) {
    {
      std::lock_guard<std::mutex> lock(helpers_->mutex);
      helpers_->stopping = true;
    }
    helpers_->work.notify_all();
  }
  for (const auto& batch : batches_) {
    for (std::size_t i = 0; i < batch->names.size(); ++i) {
      // A name a helper took and has not delivered is read again, beside it.
      out_.push_back(batch->delivered[i].load(std::memory_order_acquire)
                         ? batch->times[i]
                         : ReadTime(batch->folder.Get(), batch->names[i]));
    }
  }
}

void HitTimeReader::Add(int folder, std::vector<std::string> names, std::vector<HitTime> known) {
  if (names.size() >= kSmallestHelpedBatch && !helpersTried_) {
    helpersTried_ = true;
    auto helpers = std::make_shared<Helpers>();
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned count = std::min(kMostHelpers, cores > 1 ? cores - 1 : 0);
    for (unsigned i = 0; i < count; ++i) {
      try {
        // Detached: the reader never waits for a helper, and the helper holds what it reads.
        std::thread([helpers] { helpers->Help(); }).detach();
        helpers_ = helpers;
      } catch (const std::system_error&) {
        // No thread to be had: the helpers that started, or the walk itself, read the times.
        break;
      }
    }
  }
  if (!helpers_) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!known[i]) known[i] = ReadTime(folder, names[i]);
    }
    out_.insert(out_.end(), known.begin(), known.end());
    return;
  }
  auto batch = std::make_shared<Batch>();
  batch->names = std::move(names);
  batch->times = std::move(known);
  batch->delivered = std::make_unique<std::atomic<bool>[]>(batch->names.size());
  // The walk closes its listing of the folder; the batch keeps a descriptor of its own.
  batch->folder = UniqueFd(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  batches_.push_back(batch);
  if (!batch->folder) {
    // Without a descriptor to hand over, the walk reads the folder's times itself.
    for (std::size_t i = 0; i < batch->names.size(); ++i) {
      if (!batch->times[i]) batch->times[i] = ReadTime(folder, batch->names[i]);
      batch->delivered[i].store(true, std::memory_order_relaxed);
    }
    return;
  }
  {
    std::lock_guard<std::mutex> lock(helpers_->mutex);
    helpers_->queue.push_back(std::move(batch));
  }
  helpers_->work.notify_one();
}

}  // namespace veskolm::common
