#!/usr/bin/env bash
# Takes a picture of VeskDesk's window as it shows on an X display (Xvfb with the openbox window
# manager, so that captions show), into the folder given (default build/plugin-shots), for a
# person to look at.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${VESKOLM_BUILD_DIR:-$root/build}
exec "$root/scripts/window-shots.sh" "$build/bin/gui_desk_gallery" \
  "${1:-$build/plugin-shots}" 1280x900 desk
