#!/usr/bin/env bash
# The JSON figures of docs/performance.md: what a --json request costs against a text request of
# the same game, level and seed, measured within one run of many requests (per request) and for
# the whole process, and the start-up of one request against bench/minimal_c.
#
# usage: bench/measure_json.sh [BUILD_DIR [BEFORE]]   (run from the repository root)
#   BUILD_DIR  a build with -DCHALLENGES_BUILD_BENCH=ON, default build/release
#   BEFORE     optional: another build's cli/challenges (an older commit), measured beside it
# environment: GAMES (default "3", CrusaderKings2; "0 2 3 4 5 6 7" for every game that draws),
#   REQUESTS (callgrind, default 5000), PAIRS (default 15), ROUNDS (start-up, default 1000),
#   STATIC (default build/static/cli/challenges, measured when it exists)
# needs: valgrind (callgrind), python3
set -euo pipefail

build=${1:-build/release}
before=${2:-}
bench=$(dirname "$0")
games=${GAMES:-3}
requests=${REQUESTS:-5000}
pairs=${PAIRS:-15}
rounds=${ROUNDS:-1000}
static=${STATIC:-build/static/cli/challenges}

# Every program is run from one folder of copies: where a program's file lies changes how long
# starting it takes, by a few per cent here.
programs=$(mktemp -d)
trap 'rm -rf "$programs"' EXIT
cp "$build/cli/challenges" "$programs/after"
cp "$build/bench/minimal_c" "$programs/minimal_c"
names=(after)
if [ -n "$before" ]; then
  cp "$before" "$programs/before"
  names=(before after)
fi

# The instructions of a whole run under callgrind.
Instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : //p'
}

echo "## Instructions per request (callgrind: a run of $((requests + 1)) requests less a run of 1)"
for name in "${names[@]}"; do
  for game in $games; do
    for level in 0 7; do
      run="$programs/$name -g $game -d $level -s 1"
      text1=$(Instructions $run -n 1)
      text=$(Instructions $run -n $((requests + 1)))
      json1=$(Instructions $run -n 1 --json)
      json=$(Instructions $run -n $((requests + 1)) --json)
      python3 -c "
text = ($text - $text1) / $requests
json = ($json - $json1) / $requests
print(f'$name -g $game -d $level: text {text:,.0f}, --json {json:,.0f}, ratio {json / text:.2f}')"
    done
  done
done

echo "## Time per request within one run (Google Benchmark, repetitions interleaved at random, medians of 10; this build only)"
"$build/bench/challenges_cli_bench" --benchmark_filter='^Requests/' --benchmark_repetitions=10 \
  --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1 \
  --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
  python3 -c '
import json, sys
medians = {}
for row in json.load(sys.stdin)["benchmarks"]:
    if row.get("aggregate_name") == "median":
        medians[row["run_name"]] = row["request"] * 1e9
for name, text in medians.items():
    if name.endswith("/json:0"):
        json_name = name[:-1] + "1"
        print(f"{name[:-7]}: text {text:,.0f} ns, --json {medians[json_name]:,.0f} ns, "
              f"ratio {medians[json_name] / text:.2f}")'

echo "## Whole process, $pairs pairs of runs in turn (CPU time, ratio --json / text)"
for name in "${names[@]}"; do
  for game in $games; do
    python3 "$bench/paired_runs.py" "$pairs" "$programs/$name -g $game -d 7 -s 1 -n 100000 --json" \
      "$programs/$name -g $game -d 7 -s 1 -n 100000"
    python3 "$bench/paired_runs.py" "$pairs" "$programs/$name -g $game -d 0 -s 1 -n 300000 --json" \
      "$programs/$name -g $game -d 0 -s 1 -n 300000"
  done
done

echo "## Start-up of one level-7 request against minimal_c ($rounds interleaved rounds)"
request="--game CrusaderKings2 --difficulty 7"
commands=("$programs/minimal_c")
for name in "${names[@]}"; do
  commands+=("$programs/$name $request" "$programs/$name $request --json")
done
if [ -x "$static" ]; then
  cp "$static" "$programs/static"
  commands+=("$programs/static $request")
fi
python3 "$bench/interleaved_startup.py" "$rounds" "${commands[@]}"
