#!/usr/bin/env bash
# Rewrites the golden files in tests/golden/ from the runs listed in tests/golden/requests.txt.
# Run it only when a change to what a seed gives is intended, and commit the new files with that
# change so that the diff shows what moved. Uses the release build's program unless given another.
# Usage: scripts/update-golden.sh [path/to/challenges]
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/release/cli/challenges}
if [[ ! -x $program ]]; then
  echo "update-golden: $program is not built; build the release preset first" >&2
  exit 1
fi
golden=tests/golden
declare -A started=()
while read -r file arguments; do
  [[ -z $file || $file == \#* ]] && continue
  if [[ -z ${started[$file]:-} ]]; then
    : >"$golden/$file"
    started[$file]=1
  fi
  # The arguments are plain words without quotes, so word splitting is what is wanted here.
  # shellcheck disable=SC2086
  if [[ $file == *.stderr ]]; then
    "$program" $arguments 2>>"$golden/$file" >/dev/null
  else
    "$program" $arguments >>"$golden/$file"
  fi
done <"$golden/requests.txt"
# Files no longer named by any run are left over: say so rather than delete them.
for path in "$golden"/*; do
  name=${path##*/}
  [[ $name == requests.txt || -n ${started[$name]:-} ]] || echo "update-golden: $path is not in requests.txt" >&2
done
echo "update-golden: wrote ${#started[@]} files in $golden"
