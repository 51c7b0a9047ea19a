#!/usr/bin/env bash
# Takes pictures of the plug-in's result window as it shows on an X display (Xvfb with the
# openbox window manager, so that captions show) during a run, after it and after a cancel, into
# the folder given (default build/plugin-shots), for a person to look at. The program makes its
# documents and runs first, so the picture waits longer than for a window that opens at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${VESKOLM_BUILD_DIR:-$root/build}
out=${1:-$build/plugin-shots}
mkdir -p "$out"
for view in running done cancelled; do
  xvfb-run -a -s "-screen 0 1280x900x24 -dpi 96" bash -c "
    openbox >/dev/null 2>&1 &
    sleep 1
    QT_QPA_PLATFORM=xcb '$build/bin/plugin_result_gallery' $view &
    sleep 8
    import -window root '$out/result-$view.png'
    kill %2 %1 2>/dev/null || true"
  echo "$out/result-$view.png"
done
