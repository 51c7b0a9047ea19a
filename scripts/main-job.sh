#!/usr/bin/env bash
# The main job of ./run.sh, on an already built tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VESKOLM_BUILD_DIR:-$root/build}
echo "Veskolm is built in $build/bin; nothing runnable has landed yet."
