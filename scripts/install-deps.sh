#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those missing, with sudo when not root.
# Usage: scripts/install-deps.sh [build] [window] [test] [ci] [tidy] [fuzz]
set -euo pipefail

declare -A groups=(
  [build]="g++ cmake ninja-build libcli11-dev nlohmann-json3-dev"
  [window]="qt6-base-dev qt6-base-dev-tools libqt6svg6 libgl-dev fonts-dejavu-core"
  [test]="libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils"
  [ci]="clang-format"
  [tidy]="clang-tidy"
  [fuzz]="clang libclang-rt-14-dev"
)

wanted=()
for group in "${@:-build}"; do
  [[ -n "${groups[$group]+set}" ]] || { echo "install-deps: unknown group '$group'" >&2; exit 2; }
  read -r -a packages <<<"${groups[$group]}"
  wanted+=("${packages[@]}")
done

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
