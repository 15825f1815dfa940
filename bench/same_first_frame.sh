#!/usr/bin/env bash
# The anchors' first frames are the window's, byte for byte: form_window's alone against the
# window with an empty data folder, and form_window with the shown file of the full data folder
# against the window with that folder. Arguments: challenges_probe, form_window, timed_window.
set -euo pipefail
probe=$1 form=$2 window=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/empty" "$work/runtime"
chmod 700 "$work/runtime"
"$probe" folder "$work/full/challenges-gui" >/dev/null
export CHALLENGES_QUIT_WHEN_SHOWN=1 XDG_RUNTIME_DIR=$work/runtime
CHALLENGES_GRAB_FIRST_PAINT=$work/form-empty.png "$form" >/dev/null
CHALLENGES_GRAB_FIRST_PAINT=$work/window-empty.png XDG_DATA_HOME=$work/empty "$window" >/dev/null
CHALLENGES_GRAB_FIRST_PAINT=$work/form-full.png "$form" --shown "$work/full/challenges-gui-shown.txt" >/dev/null
CHALLENGES_GRAB_FIRST_PAINT=$work/window-full.png XDG_DATA_HOME=$work/full "$window" >/dev/null
cmp "$work/form-empty.png" "$work/window-empty.png"
cmp "$work/form-full.png" "$work/window-full.png"
# The two folders show different frames, so that the comparison tells something.
! cmp -s "$work/form-empty.png" "$work/form-full.png"
