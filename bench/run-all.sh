#!/usr/bin/env bash
# Runs the benchmarks that keep the filing tool's costs in view and prints them as ratios beside
# the figures they must keep: moving through VeskolmCmd against a renameat2 loop (log off, dated
# log, cyclic log), the program's memory over 30,000 files, copying against `cp`, the move across
# file systems, one log line, the folder search against a bare walk, OCR against the tesseract
# command, the conversion step against reading the pages, the QR step against ZXing-cpp, a
# scheduled and a manual run of the main program (offscreen and on Xvfb) against VeskolmCmd, and
# the main program's start (time to its first window, memory idle) against a bare Qt window of
# the same widgets. Runs of different benchmarks alternate (random interleaving) over identical
# inputs, and every figure is the median of the repetitions.
#
#   bench/run-all.sh [repetitions]     (default 5; the OCR benchmark runs 3 times at most, the
#                                       main program's and the plug-in's runs 9 times at least)
#
# VESKOLM_BENCH_NO_BUILD=1 skips the build. The machine's load average is printed before and
# after: figures taken while other work runs are noisier, the ratios less so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VESKOLM_BUILD_DIR:-$root/build}
reps=${1:-5}
[ -n "${VESKOLM_BENCH_NO_BUILD:-}" ] || "$root/scripts/build.sh" >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Qt warns on every start of a program when there is none (a root shell has none): one of our own
# keeps the warnings out of the figures' output.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$out/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

run() {  # run <program> <json> <repetitions> [filter]
  "$build/bin/$1" --benchmark_repetitions="$3" --benchmark_enable_random_interleaving=true \
    ${4:+--benchmark_filter="$4"} --benchmark_out="$out/$2" --benchmark_out_format=json \
    --benchmark_format=json >/dev/null
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)  ($(nproc) cores)"
run bench_cmd cmd.json "$reps"
run bench_common common.json "$reps" 'LogLine|SerchFileNameListMode|RecursiveDirectoryIterator'
run bench_engine engine.json "$(( reps < 3 ? reps : 3 ))" 'Ocr|Convert|QrStep'
# The plug-in's per-document figures are the difference of a run over 1,000 documents and one
# over one, each about a program's start long: nine rounds at least, for the same reason.
run bench_plugin plugin.json "$(( reps < 9 ? 9 : reps ))"
# The window's runs are short (30 ms for 1,000 files), and one round's file system can be slow
# for either program alone: they take at least nine rounds, so that a median is not one slow
# round's figure (a round is over in a second or two).
run bench_gui_main gui.json "$(( reps < 9 ? 9 : reps ))" 'ScheduledRun|ManualRun|MainProgramStart'
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$out" <<'PY'
import json, statistics, sys
folder = sys.argv[1]
runs = {}
for name in ("cmd", "common", "engine", "plugin", "gui"):
    for b in json.load(open(f"{folder}/{name}.json"))["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        if b.get("error_occurred"):
            sys.exit(f"{b['run_name']}: {b.get('error_message')}")
        runs.setdefault(b["run_name"].split("/iterations")[0].split("/manual_time")[0], []).append(b)
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

def seconds(name):
    return statistics.median(b["real_time"] * scale[b["time_unit"]] for b in runs[name])

def counter(name, key):
    return statistics.median(b[key] for b in runs[name])

def line(label, value, unit, ratio=None, limit=None, against=""):
    text = f"  {label:<46} {value:>9.1f} {unit:<3}"
    if ratio is not None:
        text += f" {ratio:>6.2f}x {against}"
        if limit is not None:
            text += f"  (at most {limit}x{'' if ratio <= limit else ': OVER'})"
    print(text)

start = seconds("BM_VeskolmCmdStart")
def per_file(name, files, net=True):
    return (seconds(name) - (start if net else 0)) / files * 1e6

rename = per_file("BM_RenameLoop/10000", 10000, net=False)
off = per_file("BM_VeskolmCmdMove/10000/0", 10000)
date = per_file("BM_VeskolmCmdMove/10000/1", 10000)
cyclic = per_file("BM_VeskolmCmdMove/10000/2", 10000)
print("\nMove, one file system, macro-built folder and name, 10,000 files (per file, without the")
print(f"program's start and end of {start * 1e3:.0f} ms):")
line("renameat2 loop", rename, "us")
line("VeskolmCmd, log off", off, "us", off / rename, 2, "renameat2")
line("VeskolmCmd, dated log", date, "us", date / rename, 3, "renameat2")
line("VeskolmCmd, cyclic log (500 lines)", cyclic, "us", cyclic / date, 1.5, "dated log")
with_start = per_file("BM_VeskolmCmdMove/10000/0", 10000, net=False)
line("VeskolmCmd, log off, start and end included", with_start, "us", with_start / rename, None, "renameat2")
small = per_file("BM_VeskolmCmdMove/1000/0", 1000)
large = per_file("BM_VeskolmCmdMove/30000/0", 30000)
line("VeskolmCmd, log off, 1,000 files", small, "us", small / off, None, "at 10,000")
line("VeskolmCmd, log off, 30,000 files", large, "us", large / off, None, "at 10,000")
rss = counter("BM_VeskolmCmdMove/30000/0", "max_rss_mb")
print(f"  {'peak memory of a run over 30,000 files':<46} {rss:>9.1f} MB  (at most 40 MB{'' if rss <= 40 else ': OVER'})")

cp = per_file("BM_CpCopy", 1000, net=False)
bare = per_file("BM_CopyFileRangeLoop", 1000, net=False)
copy = per_file("BM_VeskolmCmdCopy", 1000)
print("\nCopy, 1,000 files of 200 KB on one file system (per file):")
line("cp", cp, "us")
line("copy_file_range loop", bare, "us", bare / cp, None, "cp")
line("VeskolmCmd copy step", copy, "us", copy / cp, 1.5, "cp")
cp_across = per_file("BM_CpAcross", 200, net=False)
durable = per_file("BM_DurableMoveLoop", 200, net=False)
across = per_file("BM_VeskolmCmdMoveAcross", 200)
print("\nMove across file systems (/dev/shm to the disk), 200 files of 200 KB (per file):")
line("cp (no sync)", cp_across, "us")
line("copy, fsync file and folder, unlink loop", durable, "us", durable / cp_across, None, "cp")
line("VeskolmCmd move step (copy made durable)", across, "us", across / durable, None, "the loop")

print("\nOne log line (per line):")
dated_line = seconds("BM_DatedLogLine") * 1e6
line("dated log", dated_line, "us")
for lines in (500, 5000):
    c = seconds(f"BM_CyclicLogLine/{lines}") * 1e6
    line(f"cyclic log of {lines} lines", c, "us", c / dated_line, None, "dated")

print("\nFolder search, 20,000 files in 200 folders:")
walk = seconds("BM_RecursiveDirectoryIterator") * 1e3
walk_times = seconds("BM_RecursiveDirectoryIteratorWithTimes") * 1e3
listed = seconds("BM_SerchFileNameListMode") * 1e3
dated = seconds("BM_SerchFileNameListModeWithDates") * 1e3
line("bare walk", walk, "ms")
line("bare walk reading each hit's time", walk_times, "ms")
line("search, list mode", listed, "ms", listed / walk, None, "bare walk")
line("search, list mode with the date list", dated, "ms", dated / walk_times, 1.5, "walk with times")

print("\nOCR, 6 pages:")
ratio = counter("BM_OcrStepAgainstTesseractCommand", "ratio")
pages = counter("BM_OcrStepAgainstTesseractCommand", "step_pages_per_minute")
line("OCR step", pages, "pages/min", ratio, 1.02, "tesseract")

print("\nConversion, 20 A4 pages at 300 dpi:")
ratio = counter("BM_ConvertStepAgainstLeptonicaPerPage", "ratio")
pages = counter("BM_ConvertStepAgainstLeptonicaPerPage", "step_pages_per_s")
line("conversion step", pages, "pages/s", ratio, 1.3, "reading the pages")
print("\nQR codes, 20 A4 pages at 300 dpi:")
ratio = counter("BM_QrStepAgainstZxingPerPage", "ratio")
ms = counter("BM_QrStepAgainstZxingPerPage", "step_ms_per_page")
line("QR step", ms, "ms/page", ratio, 1.05, "ZXing-cpp")

for kind, title in (("Scheduled", "Scheduled"), ("Manual", "Manual")):
    print(f"\n{title} run of the main program, a move step with the dated log (span of the log):")
    for files in (1000, 3000):
        for display, label in ((0, "offscreen"), (1, "Xvfb")):
            name = f"BM_{kind}RunAgainstCmd/{files}/{display}"
            if name not in runs:
                continue
            # The two medians, not the median of each round's ratio: one round's file system can
            # be slow for either program alone.
            window = counter(name, "window_ms")
            cmd = counter(name, "cmd_ms")
            line(f"Veskolm, {files:,} files, {label}", window, "ms", window / cmd, 1.2, "VeskolmCmd")

print("\nThe main program's start on Xvfb, against a bare Qt program with a window of the same widgets")
print("(medians of alternating starts):")
name = "BM_MainProgramStartAgainstBareWindow"
if name in runs:
    line("bare window, time to first window", counter(name, "bare_ms"), "ms")
    line("Veskolm, time to first window", counter(name, "veskolm_ms"), "ms",
         counter(name, "start_ratio"), 2, "bare")
    line("bare window, resident memory idle", counter(name, "bare_mb"), "MB")
    line("Veskolm, resident memory idle", counter(name, "veskolm_mb"), "MB",
         counter(name, "memory_ratio"), 1.5, "bare")

print("\nDesk plug-in, 1,000 documents filed by one move step (without each program's start and end):")
# A run over one document holds each program's start and end (and the result window's first
# showing), which the run over 1,000 holds as well.
def per_document(name):
    return (seconds(f"{name}/1000") - seconds(f"{name}/1")) / 999 * 1e6
desk = per_document("BM_PluginHiddenRun")
desk_cmd = per_document("BM_VeskolmCmdSameDocuments")
line("hidden run through VeskDesk, per document", desk, "us", desk / desk_cmd, 1.2, "VeskolmCmd")
line("VeskDesk's own start and end, one document", seconds("BM_PluginHiddenRun/1") * 1e3, "ms")
shown = per_document("BM_PluginResultWindowRun")
line("run in the result window, per document", shown, "us", shown / desk, 2.0, "hidden run")
PY
