#!/usr/bin/env bash
# Takes a picture of the settings editor as it shows on an X display (Xvfb with the openbox
# window manager, so that captions show): the empty window and each tab of the setting page,
# over sample settings, into the folder given (default build/editor-shots), for a person to look
# at. A view added to gui_editor_gallery is added to the list below.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${VESKOLM_BUILD_DIR:-$root/build}
out=${1:-$build/editor-shots}
views=${VESKOLM_EDITOR_VIEWS:-empty basic schedule log mail}
mkdir -p "$out"
for view in $views; do
  xvfb-run -a -s "-screen 0 1280x900x24 -dpi 96" bash -c "
    openbox >/dev/null 2>&1 &
    sleep 1
    QT_QPA_PLATFORM=xcb '$build/bin/gui_editor_gallery' $view &
    sleep 2
    import -window root '$out/$view.png'
    kill %2 %1 2>/dev/null || true"
  echo "$out/$view.png"
done
