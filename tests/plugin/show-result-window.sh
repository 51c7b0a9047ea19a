#!/usr/bin/env bash
# Takes pictures of the plug-in's result window as it shows on an X display (Xvfb with the
# openbox window manager, so that captions show) during a run, after it and after a cancel, into
# the folder given (default build/plugin-shots), for a person to look at. The program makes its
# documents and runs first, so the picture waits longer than for a window that opens at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${VESKOLM_BUILD_DIR:-$root/build}
VESKOLM_SHOT_WAIT=8 exec "$root/scripts/window-shots.sh" "$build/bin/plugin_result_gallery" \
  "${1:-$build/plugin-shots}" 1280x900 running done cancelled
