#!/usr/bin/env bash
# Takes a picture of a program's windows as they show on an X display (Xvfb with the openbox
# window manager, so that captions show): for each view the program is started with the view as
# its argument and the whole display is photographed into <folder>/<view>.png.
# Usage: scripts/window-shots.sh <program> <folder> <width>x<height> <view>...
# VESKOLM_SHOT_WAIT: seconds between the start of the program and the picture (default 2).
set -euo pipefail
program=$1
out=$2
screen=$3
shift 3
mkdir -p "$out"
for view in "$@"; do
  xvfb-run -a -s "-screen 0 ${screen}x24 -dpi 96" bash -c "
    openbox >/dev/null 2>&1 &
    sleep 1
    QT_QPA_PLATFORM=xcb '$program' $view &
    sleep ${VESKOLM_SHOT_WAIT:-2}
    import -window root '$out/$view.png'
    kill %2 %1 2>/dev/null || true"
  echo "$out/$view.png"
done
