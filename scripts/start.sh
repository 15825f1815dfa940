#!/usr/bin/env bash
# Builds the programs in release and opens the Challenges window. Arguments go to the window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build window
cmake --preset release -B build/app -DCHALLENGES_BUILD_TESTS=OFF -DCHALLENGES_BUILD_BENCH=OFF \
  >/dev/null
cmake --build build/app

# Without a display the window cannot open: say so in one line rather than let Qt abort.
if [ "$(uname -s)" = Linux ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
  [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "start.sh: no display: the window needs a desktop session; in a terminal, use" \
    "build/app/cli/challenges (--help lists what it takes)" >&2
  exit 1
fi
exec build/app/screen/challenges-gui "$@"
