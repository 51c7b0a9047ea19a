// The last-write times of a search's hits, read while the search goes on: a busy folder's
// times are read by a few helper threads beside the folder walk, so that list mode keeps the
// time each hit had when it was found without costing a stat call per hit on the walk itself.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veskolm::common {

// A time that could not be read (the hit went between listing and reading) is none.
using HitTime = std::optional<struct timespec>;

class HitTimeReader {
 public:
  // The times end up in `times`, in the order in which their hits were added.
  explicit HitTimeReader(std::vector<HitTime>& times);
  // Hands over every time, also when the search ends with an error, so that the date list stays
  // as long as the hits listed so far. Never waits for a helper: a time a helper has not
  // delivered yet is read here again.
  ~HitTimeReader();
  HitTimeReader(const HitTimeReader&) = delete;
  HitTimeReader& operator=(const HitTimeReader&) = delete;

  // The times of the hits of one folder: `names` in the folder open as `folder`; a time given
  // in `known` (the search read it already) is taken as it is.
  void Add(int folder, std::vector<std::string> names, std::vector<HitTime> known);

 private:
  struct Batch;
  struct Helpers;

  std::vector<HitTime>& out_;
  // The batches in hit order, once helpers take part.
  std::vector<std::shared_ptr<Batch>> batches_;
  // Shared with the helper threads, which may outlive the reader by one stat call each.
  std::shared_ptr<Helpers> helpers_;
  bool helpersTried_ = false;
};

}  // namespace veskolm::common
