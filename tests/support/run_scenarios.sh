#!/bin/sh
# Plays the numbered scripts of one scenario folder (1.txt, 2.txt, ...) as separate runs of the
# game on one data folder, so what a run saved is what the next one finds. Before the first run
# the data folder is emptied and seed/ copied into it; before each later run between/ is copied in.
# An "args" file in the folder holds extra command-line arguments for every run (--network, say).
# usage: run_scenarios.sh WOBO CONTENT SCENARIO_DIR DATA_DIR
set -eu
wobo=$1 content=$2 dir=$3 data=$4
rm -rf "$data"
mkdir -p "$data"
[ -d "$dir/seed" ] && cp -R "$dir/seed/." "$data/"
extra=""
[ -f "$dir/args" ] && extra=$(cat "$dir/args")
n=1
while [ -f "$dir/$n.txt" ]; do
    if [ "$n" -gt 1 ] && [ -d "$dir/between" ]; then
        cp -R "$dir/between/." "$data/"
    fi
    echo "== run $n: $dir/$n.txt"
    "$wobo" --headless --content "$content" --data-dir "$data" --script "$dir/$n.txt" $extra
    n=$((n + 1))
done
[ "$n" -gt 1 ] || { echo "no scripts in $dir" >&2; exit 1; }
