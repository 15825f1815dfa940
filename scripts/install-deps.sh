#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those missing, with sudo when not root.
# Usage: scripts/install-deps.sh [build] [window] [test] [ci] [tidy] [fuzz] [web]
set -euo pipefail

declare -A groups=(
  [build]="g++ cmake ninja-build nlohmann-json3-dev"
  [window]="qt6-base-dev qt6-base-dev-tools libqt6svg6 libgl-dev fonts-dejavu-core qt6-httpserver-dev qt6-websockets-dev"
  [test]="libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils faketime"
  [ci]="clang-format"
  [tidy]="clang-tidy"
  [fuzz]="clang libclang-rt-14-dev"
  [web]="cmake ninja-build emscripten chromium fonts-dejavu-core librsvg2-bin"
)

# Commands any packaging of which will do, with the Debian package that brings each.
declare -A commands=(
  [web]="node:nodejs npm:npm"
)

wanted=()
for group in "${@:-build}"; do
  [[ -n "${groups[$group]+set}" ]] || { echo "install-deps: unknown group '$group'" >&2; exit 2; }
  read -r -a packages <<<"${groups[$group]}"
  wanted+=("${packages[@]}")
done

missing=()
for group in "${@:-build}"; do
  read -r -a pairs <<<"${commands[$group]:-}"
  for pair in "${pairs[@]}"; do
    command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
  done
done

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
