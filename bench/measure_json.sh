#!/usr/bin/env bash
# The JSON figures of docs/performance.md: what a --json request costs against a text request of
# the same game, level and seed, measured within one run of many requests (per request) and for
# the whole process, and the start-up of one request against bench/minimal_c.
#
# usage: bench/measure_json.sh [BUILD_DIR [BEFORE]]   (run from the repository root)
#   BUILD_DIR  a build with -DCHALLENGES_BUILD_BENCH=ON, default build/release
#   BEFORE     optional: another build's cli/challenges (an older commit), measured beside it
# environment:
#   GAMES      game codes, default "0 2 3 4 5 6 7", every game that draws; "3" for CrusaderKings2
#   PARTS      which measurements, default "instructions time process start-up"; "codes" adds
#              the instructions of writing and reading a level-7 share code of each game
#   REQUESTS   requests of a callgrind run, default 5000
#   PAIRS      pairs of whole runs, default 15
#   ROUNDS     rounds of the start-up, default 1000
#   STATIC     the static preset's program, default build/static/cli/challenges, when it exists
#   STATIC_BEFORE  another static build's program, measured beside it
# needs: valgrind (callgrind), python3
set -euo pipefail

build=${1:-build/release}
before=${2:-}
bench=$(dirname "$0")
games=${GAMES:-0 2 3 4 5 6 7}
parts=${PARTS:-instructions time process start-up}
requests=${REQUESTS:-5000}
pairs=${PAIRS:-15}
rounds=${ROUNDS:-1000}
static=${STATIC:-build/static/cli/challenges}
staticBefore=${STATIC_BEFORE:-}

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

# Instructions per request: a run of REQUESTS + 1 requests less a run of one, so that start-up
# and the catalogue drop out; text, --json, and text with --share (which encodes the share code,
# as every JSON line does). Each line ends with the goal: --json within 1.3 times text at level 7
# and within 2 times at level 0.
MeasureInstructions() {
  echo "## Instructions per request (callgrind, a run of $((requests + 1)) requests less a run of 1)"
  for name in "${names[@]}"; do
    for game in $games; do
      for level in 0 7; do
        local run="$programs/$name -g $game -d $level -s 1"
        local figures=()
        for kind in "" --json --share; do
          figures+=("$(Instructions $run -n 1 $kind)" "$(Instructions $run -n $((requests + 1)) $kind)")
        done
        python3 -c "
import sys
one = [(int(sys.argv[2 * i + 2]) - int(sys.argv[2 * i + 1])) / $requests for i in range(3)]
text, json, share = one
target = 1.3 if $level == 7 else 2.0
verdict = 'met' if json / text <= target else 'missed'
print(f'$name -g $game -d $level: text {text:,.0f}, --json {json:,.0f}, ratio {json / text:.2f} '
      f'(within {target}x: {verdict}); text with --share {share:,.0f}, --json to it {json / share:.2f}')" "${figures[@]}"
      done
    done
  done
}

# The instructions of one level-7 share code of each game (the set of seed 1), written and read
# back, counted alone by challenges_probe.
MeasureCodes() {
  echo "## Instructions of a level-7 share code (challenges_probe sets GAME 1)"
  for game in $games; do
    local encode decode
    encode=$(valgrind --tool=callgrind --toggle-collect='*MeasuredEncode*' --callgrind-out-file=/dev/null \
      "$build/bench/challenges_probe" sets "$game" 1 2>&1 >/dev/null | sed -n 's/.*Collected : //p')
    decode=$(valgrind --tool=callgrind --toggle-collect='*MeasuredDecode*' --callgrind-out-file=/dev/null \
      "$build/bench/challenges_probe" sets "$game" 1 2>&1 >/dev/null | sed -n 's/.*Collected : //p')
    echo "-g $game: encode $encode, decode $decode"
  done
}

# Time per request within one process: this build's runner, 1000 requests an iteration. Each
# game and level is a measurement of its own, text and --json interleaved, so that a change of the
# machine's load between the two stays small.
MeasureTime() {
  echo "## Time per request within one run (Google Benchmark, text and --json repetitions" \
    "interleaved at random, medians of 10; this build only)"
  for game in $games; do
    for level in 0 7; do
      "$build/bench/challenges_cli_bench" --benchmark_filter="^Requests/game:$game/level:$level/" \
        --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
        --benchmark_min_time=0.1 --benchmark_report_aggregates_only=true \
        --benchmark_format=json 2>/dev/null |
        python3 -c '
import json, sys
medians = {}
for row in json.load(sys.stdin)["benchmarks"]:
    if row.get("aggregate_name") == "median":
        medians[row["run_name"]] = row["request"] * 1e9
for name, text in sorted(medians.items()):
    if name.endswith("/json:0"):
        json_time = medians[name[:-1] + "1"]
        target = 1.3 if "/level:7/" in name else 2.0
        verdict = "met" if json_time / text <= target else "missed"
        print(f"{name[:-7]}: text {text:,.0f} ns, --json {json_time:,.0f} ns, "
              f"ratio {json_time / text:.2f} (within {target}x: {verdict})")'
    done
  done
}

# Whole processes of many requests, --json and text in turn.
MeasureProcess() {
  echo "## Whole process, $pairs pairs of runs in turn (CPU time, ratio --json / text)"
  for name in "${names[@]}"; do
    for game in $games; do
      python3 "$bench/paired_runs.py" "$pairs" "$programs/$name -g $game -d 7 -s 1 -n 100000 --json" \
        "$programs/$name -g $game -d 7 -s 1 -n 100000"
      python3 "$bench/paired_runs.py" "$pairs" "$programs/$name -g $game -d 0 -s 1 -n 300000 --json" \
        "$programs/$name -g $game -d 0 -s 1 -n 300000"
    done
  done
}

# One level-7 request as a whole process, against the C program that prints two lines.
MeasureStartUp() {
  echo "## Start-up of one level-7 request against minimal_c ($rounds interleaved rounds)"
  local request="--game CrusaderKings2 --difficulty 7"
  local commands=("$programs/minimal_c")
  for name in "${names[@]}"; do
    commands+=("$programs/$name $request" "$programs/$name $request --json")
  done
  if [ -n "$staticBefore" ]; then
    cp "$staticBefore" "$programs/static-before"
    commands+=("$programs/static-before $request")
  fi
  if [ -x "$static" ]; then
    cp "$static" "$programs/static"
    commands+=("$programs/static $request")
  fi
  python3 "$bench/interleaved_startup.py" "$rounds" "${commands[@]}"
}

for part in $parts; do
  case $part in
    instructions) MeasureInstructions ;;
    time) MeasureTime ;;
    process) MeasureProcess ;;
    start-up) MeasureStartUp ;;
    codes) MeasureCodes ;;
    *) echo "unknown part: $part" >&2; exit 2 ;;
  esac
done
