#!/usr/bin/env bash
# Configures and builds the whole project into build/ (or $VESKOLM_BUILD_DIR), with ccache;
# VESKOLM_SANITIZE=1 configures a new build folder with the sanitizers (see CMakeLists.txt).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VESKOLM_BUILD_DIR:-$root/build}
# Relative paths in the cache keys let every checkout of the project share one compiler cache.
export CCACHE_BASEDIR=$root
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f "$build/CMakeCache.txt" ]; then
  if [ -n "${VESKOLM_SANITIZE:-}" ]; then
    # Timings mean nothing under the sanitizers: the benchmarks are left to the release build.
    cmake -S "$root" -B "$build" "${generator[@]}" -DVESKOLM_SANITIZE=ON \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKOLM_BUILD_BENCH=OFF
  else
    cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release
  fi
fi
# VESKOLM_JOBS limits the compile jobs where several builds share the machine.
cmake --build "$build" --parallel "${VESKOLM_JOBS:-$(nproc)}"
