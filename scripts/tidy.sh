#!/usr/bin/env bash
# Runs clang-tidy, with the checks of .clang-tidy, over every C++ source of ours that the native
# build compiles. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build window test tidy
cmake --preset tidy >/dev/null
# A full build first, so that Qt's generated sources exist for the files that include them.
cmake --build build/tidy >/dev/null
run-clang-tidy -quiet -p build/tidy -j "$(nproc)" \
  "$PWD/(core|cli|screen|tests|bench|fuzz)/.*\.cpp$"
