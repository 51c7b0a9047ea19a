#!/usr/bin/env bash
# The main job of ./run.sh, on an already built tree: files a handful of sample documents with
# the sample setting "書類の整理" of examples/Veskolm.ini through VeskolmCmd, and shows the
# program's messages and where the files went.
#
# Everything happens below $VESKOLM_BUILD_DIR/sample-run (emptied first): the settings file goes
# into a product folder of its own there (XDG_CONFIG_HOME points at it, as it would at
# ~/.config), the sample documents are made in its folder 受信, and the setting copies each of
# them to 控え/<today> and moves it to 書庫/<year>/<month> under the name <yyyymmdd>_<name>.
# Given a settings file as the first argument, that file is used instead of the sample.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VESKOLM_BUILD_DIR:-$root/build}
bin=$build/bin
settings=${1:-$root/examples/Veskolm.ini}
setting=${VESKOLM_SAMPLE_SETTING:-書類の整理}

work=$build/sample-run
rm -rf "$work"
mkdir -p "$work/config/Dravelin/Veskolm" "$work/common" "$work/受信/A社" "$work/受信/B社"
# The sample names its folders below @SAMPLE_ROOT@; the settings file stays in its own code page.
LC_ALL=C sed "s|@SAMPLE_ROOT@|$work|g" "$settings" > "$work/config/Dravelin/Veskolm/Veskolm.ini"

# Sample input: stand-in documents made by the document tool, and two other files.
"$bin/xdwtool" create "$work/受信/A社/請求書.xdw" --pages 2
"$bin/xdwtool" create "$work/受信/B社/請求書.xdw" --pages 1
"$bin/xdwtool" create "$work/受信/B社/納品書.xdw" --pages 3
printf '%%PDF-1.4\n%% sample\n' > "$work/受信/A社/見積書.pdf"
printf 'サンプルのメモ\n' > "$work/受信/メモ.txt"

# Japanese messages need a terminal charset that has them; without any locale, UTF-8.
if [ -z "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ]; then export LC_ALL=C.UTF-8; fi

echo "== VeskolmCmd -P$setting (settings: $work/config/Dravelin/Veskolm/Veskolm.ini)"
status=0
(cd "$work" && XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/common" \
  "$bin/VeskolmCmd" "-P$setting" 受信/A社/請求書.xdw 受信/B社/請求書.xdw 受信/B社/納品書.xdw \
  受信/A社/見積書.pdf 受信/メモ.txt) || status=$?
echo "== exit code $status"
echo "== files below $work"
(cd "$work" && find 受信 控え 書庫 -type f 2>/dev/null | sort)
exit "$status"
