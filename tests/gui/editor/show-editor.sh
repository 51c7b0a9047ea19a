#!/usr/bin/env bash
# Takes a picture of the settings editor and its dialogs as they show on an X display (Xvfb with
# the openbox window manager, so that captions show): the empty window, each tab of the setting
# page and each step page (the OCR page with and without the options of DocuWorks 7) over sample
# settings, five pages after changes that other controls follow, the option dialog with and
# without stored options and settings, and the global-data dialog in both its layouts, the
# insertion menu of a box of each family set with one family open, the tree's menu over a setting
# and over a step, a label edit, the box of a page that fails its check, both boxes of the test
# mail, the import dialog in both its modes and the macro and OCR pages after an import, into the
# folder given (default build/editor-shots), for a person to look at. A view added to
# gui_editor_gallery is added to the list below; VESKOLM_EDITOR_VIEWS names the views to take
# instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${VESKOLM_BUILD_DIR:-$root/build}
views=${VESKOLM_EDITOR_VIEWS:-empty basic schedule log mail qr ocr ocr-v6 copy move command script
macro anno createdw ocr-regexp schedule-times mail-server-only copy-add-pages createdw-nearest
option option-empty global-data global-data-multiline menu-macro-source menu-step-text
menu-output-text menu-setting-text tree-menu-setting tree-menu-step label-edit check-box
mail-sent mail-failed import-anno import-rect macro-imported ocr-imported}
# shellcheck disable=SC2086 # the views are words
exec "$root/scripts/window-shots.sh" "$build/bin/gui_editor_gallery" \
  "${1:-$build/editor-shots}" 1280x900 $views
