// Reading hit times beside the folder walk. A stat call costs more than listing the entry it
// reads (most of it the system call itself), so a walk that read every hit's time in turn would
// take about three times as long; spread over helpers it costs little more than the walk.
#include "common/files/HitTimeReader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace veskolm::common {
namespace {

// A folder with fewer hits is read on the spot: handing it over would cost more than it saves.
constexpr std::size_t kSmallestHelpedBatch = 64;
constexpr unsigned kMostHelpers = 3;

}  // namespace

HitTimeReader::HitTimeReader(std::vector<HitTime>& times) : out_(times) {}

HitTimeReader::~HitTimeReader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
  // Whatever the helpers left (none of them could start, or the search ended first) is read
  // here, so every hit keeps its place in the list.
  for (Batch* batch : queue_) Read(batch->folder.Get(), batch->names, batch->times);
  for (const auto& batch : batches_) {
    out_.insert(out_.end(), batch->times.begin(), batch->times.end());
  }
}

void HitTimeReader::Read(int folder, const std::vector<std::string>& names,
                         std::vector<HitTime>& times) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (times[i]) continue;
    struct stat st;
    if (::fstatat(folder, names[i].c_str(), &st, 0) == 0) times[i] = st.st_mtim;
  }
}

void HitTimeReader::Add(int folder, std::vector<std::string> names, std::vector<HitTime> known) {
  if (names.size() < kSmallestHelpedBatch && batches_.empty()) {
    Read(folder, names, known);
    out_.insert(out_.end(), known.begin(), known.end());
    return;
  }
  auto batch = std::make_unique<Batch>();
  batch->names = std::move(names);
  batch->times = std::move(known);
  if (batch->names.size() >= kSmallestHelpedBatch) StartHelpers();
  // The walk closes its listing of the folder; the batch keeps a descriptor of its own.
  if (!helpers_.empty()) batch->folder = UniqueFd(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  if (batch->folder) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(batch.get());
    }
    work_.notify_one();
  } else {
    Read(folder, batch->names, batch->times);
  }
  batches_.push_back(std::move(batch));
}

void HitTimeReader::StartHelpers() {
  if (helpersTried_) return;
  helpersTried_ = true;
  const unsigned cores = std::thread::hardware_concurrency();
  const unsigned count = std::min(kMostHelpers, cores > 1 ? cores - 1 : 0);
  for (unsigned i = 0; i < count; ++i) {
    try {
      helpers_.emplace_back([this] { Help(); });
    } catch (const std::system_error&) {
      // No thread to be had: the helpers that started, or the walk itself, read the times.
      break;
    }
  }
}

void HitTimeReader::Help() {
  for (;;) {
    Batch* batch = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      batch = queue_.front();
      queue_.pop_front();
    }
    Read(batch->folder.Get(), batch->names, batch->times);
  }
}

}  // namespace veskolm::common
