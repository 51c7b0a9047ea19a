#!/usr/bin/env bash
# Moving 10,000 small files through VeskolmCmd (a move step whose target folder and name are
# built by macros) against a plain loop of renameat2 over the same kind of files, in one run of
# the benchmark program; prints the cost per file of each, their ratio, and the cost per file at
# 10,000 files against the cost at 1,000, which must stay within 1.5x (exit code 1 otherwise).
# The cost without the program's start-up (a run over no file, mostly the loading of its
# libraries) is shown beside it: it tells what one more file costs. Builds the benchmark first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${VESKOLM_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" >/dev/null
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$build/bin/bench_cmd" --benchmark_format=json --benchmark_out="$json" \
  --benchmark_out_format=json >/dev/null
python3 - "$json" <<'PY'
import json, sys
runs = {b["name"].split("/iterations")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
def seconds(name):
    run = runs[name]
    if run.get("error_occurred"):
        sys.exit(f"{name}: {run.get('error_message')}")
    return run["real_time"] * {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[run["time_unit"]]
start = seconds("BM_VeskolmCmdStart")
print(f"VeskolmCmd start-up and end (no file): {start * 1e3:8.1f} ms")
print(f"{'files':>6} {'VeskolmCmd/file':>16} {'without start-up':>17} {'renameat2/file':>15} {'ratio':>6}")
cost = {}
for n in (1000, 10000):
    cmd = seconds(f"BM_VeskolmCmdMove/{n}") / n
    net = (seconds(f"BM_VeskolmCmdMove/{n}") - start) / n
    plain = seconds(f"BM_RenameLoop/{n}") / n
    cost[n] = (cmd, net)
    print(f"{n:>6} {cmd * 1e6:>13.1f} us {net * 1e6:>14.1f} us {plain * 1e6:>12.1f} us {net / plain:>5.1f}x")
scale = cost[10000][0] / cost[1000][0]
scale_net = cost[10000][1] / cost[1000][1]
print(f"cost per file at 10,000 / at 1,000: {scale:.2f} (without start-up {scale_net:.2f}); limit 1.5")
sys.exit(0 if scale <= 1.5 else 1)
PY
