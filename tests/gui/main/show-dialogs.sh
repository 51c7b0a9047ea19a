#!/usr/bin/env bash
# Takes a picture of each small dialog of the main program as it shows on an X display (Xvfb
# with the openbox window manager, so that captions show), into the folder given (default
# build/dialog-shots), for a person to look at.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${VESKOLM_BUILD_DIR:-$root/build}
exec "$root/scripts/window-shots.sh" "$build/bin/gui_main_dialog_gallery" \
  "${1:-$build/dialog-shots}" 1280x900 about buttons select folder longbox notopened
