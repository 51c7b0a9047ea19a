#!/usr/bin/env bash
# The main job of ./run.sh, on an already built tree: a small capture run with the two sample
# settings of examples/Veskolm.ini through VeskolmCmd, showing the program's messages and where
# the files went.
#
# Everything happens below $VESKOLM_BUILD_DIR/sample-run (emptied first): the settings file goes
# into a product folder of its own there (XDG_CONFIG_HOME points at it, as it would at
# ~/.config). qrtool makes the scanned pages in スキャン, each with a QR code that names its
# 取引先, 種別 and 日付 (one page has no code), and a stray text file lies beside them.
#   1. スキャン取り込み turns every scan into a document in 受信 and moves each scan it converted
#      to スキャン/済; the text file is refused and stays.
#   2. 書類の整理 reads the QR codes of the documents in 受信, copies each one to 控え/<today> and
#      files it as 書庫/<取引先>/<種別>/<日付>_<種別>.xdw; the document without a code stays in 受信.
# Given a settings file as the first argument, that file is used instead of the sample, with
# VESKOLM_CAPTURE_SETTING and VESKOLM_SAMPLE_SETTING naming its two settings (an empty
# VESKOLM_CAPTURE_SETTING skips the capture and files the scans' folder as it is).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VESKOLM_BUILD_DIR:-$root/build}
bin=$build/bin
settings=${1:-$root/examples/Veskolm.ini}
capture=${VESKOLM_CAPTURE_SETTING-スキャン取り込み}
setting=${VESKOLM_SAMPLE_SETTING:-書類の整理}

work=$build/sample-run
rm -rf "$work"
mkdir -p "$work/config/Dravelin/Veskolm" "$work/common" "$work/スキャン" "$work/受信"
# The sample names its folders below @SAMPLE_ROOT@; the settings file stays in its own code page.
LC_ALL=C sed "s|@SAMPLE_ROOT@|$work|g" "$settings" > "$work/config/Dravelin/Veskolm/Veskolm.ini"

# Scanned pages (A4 at 200 dpi unless a size in mm is given) with their QR codes, as a scanner
# with a cover-sheet code would deliver them, and a file that is no scan.
"$bin/qrtool" page "$work/スキャン/scan_0001.tif" "取引先[A社] 種別[請求書] 日付[20241001]" --pages 2
"$bin/qrtool" page "$work/スキャン/scan_0002.jpg" "取引先[B社] 種別[納品書] 日付[20241003]" \
  --size 182x257
"$bin/qrtool" page "$work/スキャン/scan_0003.pdf" "取引先[B社] 種別[請求書] 日付[20241005]" --pages 3
"$bin/qrtool" page "$work/スキャン/scan_0004.bmp" ""
printf 'スキャナの設定メモ\n' > "$work/スキャン/メモ.txt"

# Japanese messages need a terminal charset that has them; without any locale, UTF-8.
if [ -z "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ]; then export LC_ALL=C.UTF-8; fi

status=0
# Runs VeskolmCmd with a setting over the files (relative to the run folder) and shows its exit.
run_setting() {
  local name=$1 code=0
  shift
  echo "== VeskolmCmd -P$name $*"
  (cd "$work" && XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/common" \
    "$bin/VeskolmCmd" "-P$name" "$@") || code=$?
  echo "== exit code $code"
  [ "$code" -eq 0 ] || status=$code
}

echo "== settings: $work/config/Dravelin/Veskolm/Veskolm.ini"
if [ -n "$capture" ]; then
  mapfile -t scans < <(cd "$work" && find スキャン -maxdepth 1 -type f | sort)
  run_setting "$capture" "${scans[@]}"
  mapfile -t received < <(cd "$work" && find 受信 -maxdepth 1 -type f -name '*.xdw' | sort)
else
  mapfile -t received < <(cd "$work" && find スキャン -maxdepth 1 -type f | sort)
fi
run_setting "$setting" "${received[@]}"

echo "== files below $work"
(cd "$work" && find スキャン 受信 控え 書庫 -type f 2>/dev/null | sort)
exit "$status"
