#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the main job.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
exec "$root/scripts/main-job.sh" "$@"
