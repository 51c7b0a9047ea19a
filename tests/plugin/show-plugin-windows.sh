#!/usr/bin/env bash
# Takes pictures of the plug-in's windows as they show on an X display (Xvfb with the openbox
# window manager, so that captions show), into the folder given (default build/plugin-shots), for
# a person to look at: the result window during a run, after it and after a cancel; the button
# settings dialog on each tab; the setting-choice dialog with one setting and with several. The
# program makes its documents and runs first, so the picture waits longer than for a window that
# opens at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${VESKOLM_BUILD_DIR:-$root/build}
VESKOLM_SHOT_WAIT=8 exec "$root/scripts/window-shots.sh" "$build/bin/plugin_window_gallery" \
  "${1:-$build/plugin-shots}" 1280x900 running done cancelled setting-basic setting-data \
  choice-single choice-multiple
