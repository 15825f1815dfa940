#!/usr/bin/env bash
# Builds the release preset and opens the Challenges window. Arguments go to the window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build window
cmake --preset release -DCHALLENGES_BUILD_TESTS=OFF >/dev/null
cmake --build --preset release
exec build/release/screen/challenges-gui "$@"
