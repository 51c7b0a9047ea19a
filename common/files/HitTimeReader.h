// The last-write times of a search's hits, read while the search goes on: a busy folder's
// times are read by a few helper threads beside the folder walk, so that list mode keeps the
// time each hit had when it was found without costing a stat call per hit on the walk itself.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/base/UniqueFd.h"

namespace veskolm::common {

// A time that could not be read (the hit went between listing and reading) is none.
using HitTime = std::optional<struct timespec>;

class HitTimeReader {
 public:
  // The times end up in `times`, in the order in which their hits were added.
  explicit HitTimeReader(std::vector<HitTime>& times);
  // Waits for the helpers and hands over every time read, also when the search ends with an
  // error, so that the date list stays as long as the hits listed so far.
  ~HitTimeReader();
  HitTimeReader(const HitTimeReader&) = delete;
  HitTimeReader& operator=(const HitTimeReader&) = delete;

  // The times of the hits of one folder: `names` in the folder open as `folder`; a time given
  // in `known` (the search read it already) is taken as it is.
  void Add(int folder, std::vector<std::string> names, std::vector<HitTime> known);

 private:
  struct Batch {
    UniqueFd folder;
    std::vector<std::string> names;
    std::vector<HitTime> times;
  };
  static void Read(int folder, const std::vector<std::string>& names, std::vector<HitTime>& times);
  void StartHelpers();
  void Help();

  std::vector<HitTime>& out_;
  // The batches in hit order; those not yet handed to `out_` while helpers run.
  std::vector<std::unique_ptr<Batch>> batches_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::deque<Batch*> queue_;
  bool stopping_ = false;
  bool helpersTried_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace veskolm::common
