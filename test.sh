#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   ./test.sh [ctest arguments]              the release build in build/
#   ./test.sh --sanitize [ctest arguments]   a build with AddressSanitizer and
#                                            UndefinedBehaviorSanitizer in build-sanitize/
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  export VESKOLM_SANITIZE=1
  export VESKOLM_BUILD_DIR=${VESKOLM_SANITIZE_BUILD_DIR:-$root/build-sanitize}
  # Any report ends the program that made it; leaks of the outside libraries that keep
  # process-wide caches are listed in the suppressions.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/support/lsan.supp:print_suppressions=0}
fi
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
build=${VESKOLM_BUILD_DIR:-$root/build}
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
