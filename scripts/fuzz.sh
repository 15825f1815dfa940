#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time (seconds, default 30),
# starting from the corpus in fuzz/corpus. New inputs go to a scratch folder, not into the repo.
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
scripts/install-deps.sh build fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in generator cli runs_text share_code pack; do
  mkdir -p "$scratch/$target"
  # A stored-runs text holds a line of some 70 bytes per set, a small pack a few KiB; the others
  # need little.
  max_len=256
  [ "$target" = runs_text ] && max_len=2048
  [ "$target" = pack ] && max_len=4096
  # A pack, planned ones up to the limits included, checks in well under a second even with the
  # sanitizers: one that takes ten is a fault.
  timeout=1200
  [ "$target" = pack ] && timeout=10
  echo "== fuzz $target for ${seconds}s"
  "build/fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len="$max_len" -timeout="$timeout" \
    -print_final_stats=1 \
    "$scratch/$target" "fuzz/corpus/$target" 2>"$scratch/$target.log" ||
    { tail -40 "$scratch/$target.log"; exit 1; }
  grep -E '^stat::number_of_executed_units|^Done' "$scratch/$target.log" || true
done
