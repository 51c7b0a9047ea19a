#!/usr/bin/env bash
# The main job of ./run.sh, on an already built tree: until the filing engine runs settings,
# it shows what a settings file holds, by dumping the example settings file (or the files given)
# section by section as trees.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VESKOLM_BUILD_DIR:-$root/build}
if [ "$#" -eq 0 ]; then
  set -- "$root/examples/Veskolm.ini"
fi
for file in "$@"; do
  "$build/bin/VeskolmIniDump" "$file"
done
