#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (build-fuzz/, or $VESKOLM_FUZZ_BUILD_DIR) and
# runs each for the given time, all at once, from its corpus.
#   scripts/fuzz.sh [seconds] [target ...]     default 600 seconds, every target
# New inputs that reach code no input reached before are kept in build-fuzz/corpus/<target>/
# (the committed seeds in fuzz/corpus/<target>/ stay as they are); an input that crashes, leaks,
# trips a sanitizer or takes over 10 seconds is written to build-fuzz/findings/<target>/ and the
# script ends with exit code 1. Each target's executions per second are printed at the end.
# VESKOLM_FUZZ_JOBS limits how many targets run at once (default: the number of processors);
# VESKOLM_FUZZ_NO_BUILD=1 runs the targets built before without building them again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
build=${VESKOLM_FUZZ_BUILD_DIR:-$root/build-fuzz}
# Counted before OMP_THREAD_LIMIT is set below: nproc answers that limit instead.
parallel=${VESKOLM_FUZZ_JOBS:-$(nproc)}
export CCACHE_BASEDIR=$root

if [ -z "${VESKOLM_FUZZ_NO_BUILD:-}" ]; then
  "$root/scripts/deps.sh"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" "${generator[@]}" -DVESKOLM_FUZZ=ON \
      -DVESKOLM_BUILD_TESTS=OFF -DVESKOLM_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" --target fuzz_targets --parallel "${VESKOLM_JOBS:-$(nproc)}"
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for corpus in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
fi

# Leaks of the outside libraries that keep process-wide caches are the suite's suppressions too.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/support/lsan.supp:print_suppressions=0}
export OMP_THREAD_LIMIT=1

run_target() {
  local name=$1
  local corpus=$build/corpus/$name findings=$build/findings/$name
  mkdir -p "$corpus" "$findings"
  # The first folder takes the new inputs; the seeds are only read.
  "$build/bin/fuzz_$name" "$corpus" "$root/fuzz/corpus/$name" \
    -max_total_time="$seconds" -timeout=10 -report_slow_units=10 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$findings/" >"$build/logs/$name.log" 2>&1 || return 1
  # A unit slower than 10 seconds that ended all the same is written as slow-unit-* and reported,
  # but libFuzzer ends with success: it is a finding all the same.
  ! grep -q '^Slowest unit:' "$build/logs/$name.log"
}

mkdir -p "$build/logs"
declare -A status
pids=()
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 1; done
  run_target "$name" &
  pids+=("$!:$name")
done
failed=0
for entry in "${pids[@]}"; do
  if wait "${entry%%:*}"; then status[${entry#*:}]=ok; else status[${entry#*:}]=FOUND; failed=1; fi
done

printf '%-14s %12s %10s  %s\n' target "execs/s" runs result
for name in "${targets[@]}"; do
  log=$build/logs/$name.log
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  result=${status[$name]}
  [ "$result" = FOUND ] && result="FOUND: see $log and $build/findings/$name/"
  printf '%-14s %12s %10s  %s\n' "$name" "${rate:--}" "${units:--}" "$result"
done
exit $failed
