#!/usr/bin/env bash
# Builds the programs in release and opens the Challenges window. Arguments go to the window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build window
cmake --preset release -B build/app -DCHALLENGES_BUILD_TESTS=OFF -DCHALLENGES_BUILD_BENCH=OFF \
  >/dev/null
cmake --build build/app
exec build/app/screen/challenges-gui "$@"
