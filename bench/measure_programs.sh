#!/usr/bin/env bash
# The whole-program figures of docs/performance.md: the command line's start-up for one request
# against bench/minimal_c (and bench/minimal_cli), and challenges-gui's time to its first shown
# window and its peak resident memory (as bench/timed_window, the same program with the
# first-paint hook) against bench/minimal_window, under the offscreen platform and under xcb on
# Xvfb: with an empty data folder, and with a full one (a run of every game, 200 earlier sets and
# the large pack of 6,400 entries, written by `challenges_probe folder`), read once on the record
# of the packs that passed and once with that record kept from being read or written (its name
# taken by a folder), as at a first start. The interleaved rounds time each window to the stamp of
# its first paint and to its end, against the same-size button and bench/form_window (the window's
# form alone).
#
# usage: bench/measure_programs.sh [BUILD_DIR]   (default build/perf; run from the repository root)
# needs: hyperfine, xvfb (xvfb-run), x11-utils (xwininfo), time (/usr/bin/time), python3
set -euo pipefail

build=${1:-build/perf}
bench=$(dirname "$0")
cli=$build/cli/challenges
shipped=$build/screen/challenges-gui
gui=$build/bench/timed_window
floorC=$build/bench/minimal_c
floorCli=$build/bench/minimal_cli
floorWindow=$build/bench/minimal_window
form=$build/bench/form_window
runs=${RUNS:-300}
rounds=${ROUNDS:-200}
screen="-screen 0 1280x1024x24"

# Qt wants a private runtime directory; one of our own keeps its warning out of every run.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
# The data folders the window starts with: each run sees one through XDG_DATA_HOME.
folders=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR" "$folders"' EXIT
mkdir -p "$folders/empty"
"$build/bench/challenges_probe" folder "$folders/full/challenges-gui"
"$build/bench/challenges_probe" folder "$folders/unrecorded/challenges-gui"
mkdir "$folders/unrecorded/challenges-gui/packs-passed.txt"
# One start writes the record of what passed; the measured starts read it. The window reads its
# packs after the first paint, so this start quits once it has read them.
CHALLENGES_QUIT_WHEN_STARTED=1 QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$folders/full" "$gui" >/dev/null 2>&1
test -f "$folders/full/challenges-gui/packs-passed.txt"
# Both windows quit from a zero-timer posted at their first paint.
export CHALLENGES_QUIT_WHEN_SHOWN=1

request="$cli --game CrusaderKings2 --difficulty 7"

echo "## Command line, one request"
hyperfine -N --warmup 50 --runs 1000 "$floorC" "$floorCli" "$request" "$request --seed 1"
python3 "$bench/interleaved_startup.py" 1000 "$floorC" "$floorCli" "$request" "$request --seed 1" \
  "$request --json"

# The window's size on a 1280x1024 screen, for a button window of the same size.
size=$(xvfb-run -a -s "$screen" bash -c \
  "QT_QPA_PLATFORM=xcb XDG_DATA_HOME='$folders/empty' '$shipped' & sleep 2;
   xwininfo -root -tree | sed -n 's/.*(\"challenges-gui\" \"challenges-gui\")  *\([0-9]*x[0-9]*\).*/\1/p';
   kill \$!")
echo "challenges-gui opens at $size"

# The median of five peak resident set sizes, in KiB.
PeakMemory() {
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
  done | sort -n | sed -n 3p
}

for platform in offscreen xcb; do
  echo "## Window to first paint, $platform"
  if [ "$platform" = offscreen ]; then
    # The screen of the xcb runs: the offscreen platform's own, 800x800, would hold the window
    # below the size of the button it is compared with.
    wrap=(env "QT_QPA_PLATFORM=offscreen:configfile=$bench/screen_1280x1024.json")
  else
    wrap=(xvfb-run -a -s "$screen" env QT_QPA_PLATFORM=xcb)
  fi
  # Every command through env, so that each pays for the same extra exec.
  empty="env XDG_DATA_HOME=$folders/empty"
  full="env XDG_DATA_HOME=$folders/full"
  unrecorded="env XDG_DATA_HOME=$folders/unrecorded"
  "${wrap[@]}" hyperfine -N --warmup 20 --runs "$runs" \
    "$empty $floorWindow" "$empty $floorWindow $size" "$empty $gui" "$full $gui" "$unrecorded $gui"
  # To the first paint's stamp and to the end of the process; the anchors first: the same-size
  # button, then the window's form alone.
  "${wrap[@]}" python3 "$bench/interleaved_startup.py" --first-paint "$rounds" \
    "$empty $floorWindow $size" "$empty $form" "$empty $floorWindow" "$empty $gui" "$full $gui" \
    "$unrecorded $gui"
  echo "## Peak resident memory (KiB), $platform"
  "${wrap[@]}" bash -c "$(declare -f PeakMemory)
    echo \"minimal_window                    \$(PeakMemory $empty '$floorWindow')\"
    echo \"minimal_window $size              \$(PeakMemory $empty '$floorWindow' $size)\"
    echo \"challenges-gui, empty folder      \$(PeakMemory $empty '$gui')\"
    echo \"challenges-gui, full folder       \$(PeakMemory $full '$gui')\"
    echo \"challenges-gui, full, no record   \$(PeakMemory $unrecorded '$gui')\""
done
test -f "$folders/full/challenges-gui/packs-passed.txt"
test -d "$folders/unrecorded/challenges-gui/packs-passed.txt"
