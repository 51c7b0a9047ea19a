// The hook run before a program is started with the caller's output.
#include "common/process/BeforeSpawn.h"

#include <atomic>

namespace veskolm::common {
namespace {

std::atomic<BeforeSpawnHook> gHook{nullptr};

}  // namespace

void SetBeforeSpawnHook(BeforeSpawnHook hook) { gHook.store(hook); }

void RunBeforeSpawnHook() {
  if (const BeforeSpawnHook hook = gHook.load()) hook();
}

}  // namespace veskolm::common
