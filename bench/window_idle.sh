#!/usr/bin/env bash
# What a window left alone costs: the game opens SCENE in a window on a virtual display (Xvfb, so
# drawing is software GL), waits WARMUP seconds, then reports the CPU the whole program used over
# SECONDS as a share of one core, and its peak resident memory.
#   bench/window_idle.sh [BINARY] [SCENE] [SECONDS] [WARMUP]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/app/wobo}
scene=${2:-TestRoom}
seconds=${3:-20}
warmup=${4:-8}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
    "$0" --content "$PWD/content" --data-dir "$1" --scene "$2" >"$1/out.log" 2>&1 &
    pid=$!
    sleep "$4"
    t0=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
    sleep "$3"
    t1=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
    peak=$(awk "/VmHWM/ {print int(\$2 / 1024)}" /proc/$pid/status)
    kill $pid
    wait $pid || true
    echo "$2: $(( (t1 - t0) * 100 / $(getconf CLK_TCK) / $3 ))% of a core, peak ${peak} MB"
' "$bin" "$data" "$scene" "$seconds" "$warmup"
