#!/usr/bin/env bash
# scripts/fuzz.sh over stand-in fuzz targets that end as libFuzzer ends: a clean run passes, and
# a run that reported a slow unit (libFuzzer still ends with success) makes the script fail, as a
# crash does.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
mkdir -p "$build/bin"
target() {  # target <name> <exit code> <log line>
  printf '#!/bin/sh\necho "%s"\necho "stat::average_exec_per_sec: 5"\nexit %s\n' "$3" "$2" \
    >"$build/bin/fuzz_$1"
  chmod +x "$build/bin/fuzz_$1"
}
target clean 0 "Done 10 runs in 1 second(s)"
target slow 0 "Slowest unit: 12 s:"
target crash 1 "==1==ERROR: AddressSanitizer: heap-buffer-overflow"
run() {
  VESKOLM_FUZZ_NO_BUILD=1 VESKOLM_FUZZ_BUILD_DIR=$build "$root/scripts/fuzz.sh" 1 "$@" >/dev/null
}
failures=0
expect() {  # expect <exit code> <target>
  local code=0
  run "$2" || code=$?
  if [ "$code" != "$1" ]; then echo "fuzz.sh $2: exit code $code, not $1"; failures=1; fi
}
expect 0 clean
expect 1 slow
expect 1 crash
exit $failures
