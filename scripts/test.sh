#!/usr/bin/env bash
# Builds everything with the release preset and runs every test: the unit and program tests under
# ctest, then the browser tests of the web app.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build window test
cmake --preset release -DCHALLENGES_BUILD_TESTS=ON -DCHALLENGES_BUILD_BENCH=ON
cmake --build --preset release
ctest --preset release

if [[ -x scripts/test-web.sh ]]; then
  scripts/test-web.sh
fi
