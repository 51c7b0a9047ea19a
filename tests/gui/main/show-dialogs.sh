#!/usr/bin/env bash
# Takes a picture of each small dialog of the main program as it shows on an X display (Xvfb
# with the openbox window manager, so that captions show), into the folder given (default
# build/dialog-shots), for a person to look at.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${VESKOLM_BUILD_DIR:-$root/build}
out=${1:-$build/dialog-shots}
mkdir -p "$out"
for dialog in about buttons select folder longbox notopened; do
  xvfb-run -a -s "-screen 0 1280x900x24 -dpi 96" bash -c "
    openbox >/dev/null 2>&1 &
    sleep 1
    QT_QPA_PLATFORM=xcb '$build/bin/gui_main_dialog_gallery' $dialog &
    sleep 2
    import -window root '$out/$dialog.png'
    kill %2 %1 2>/dev/null || true"
  echo "$out/$dialog.png"
done
