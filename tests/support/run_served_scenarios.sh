#!/bin/sh
# Plays the numbered scripts of one scenario folder (1.txt, 2.txt, ...) on one data folder, as
# run_scenarios.sh does, with the local fixture host (tools/fixture_server.py) serving the services
# for the whole run. N.args beside a script holds that run's extra arguments (--network, say).
# usage: run_served_scenarios.sh PYTHON WOBO CONTENT SCENARIO_DIR DATA_DIR SERVER PICTURES
set -eu
python=$1 wobo=$2 content=$3 dir=$4 data=$5 server=$6 pictures=$7
rm -rf "$data" "$data.port"
mkdir -p "$data"
"$python" "$server" --port 0 --port-file "$data.port" --pictures "$pictures" --posts "$data/posts.jsonl" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
tries=0
while [ ! -s "$data.port" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || { echo "the fixture host did not start" >&2; exit 1; }
    sleep 0.1
done
port=$(cat "$data.port")
# The ads' network test goes to a port that answers nothing, so the run needs no outside host.
printf '{"host": "http://127.0.0.1:%s", "ads": {"networkTestUrl": "http://127.0.0.1:9/"}}\n' "$port" \
    > "$data/services.json"
n=1
while [ -f "$dir/$n.txt" ]; do
    extra=""
    [ -f "$dir/$n.args" ] && extra=$(cat "$dir/$n.args")
    echo "== run $n: $dir/$n.txt $extra"
    "$wobo" --headless --content "$content" --data-dir "$data" --script "$dir/$n.txt" $extra
    n=$((n + 1))
done
[ "$n" -gt 1 ] || { echo "no scripts in $dir" >&2; exit 1; }
