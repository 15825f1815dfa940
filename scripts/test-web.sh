#!/usr/bin/env bash
# Builds the web page (the core in WebAssembly, preset wasm) and runs its browser tests in the
# system's Chromium. Installs what it needs when missing: emscripten, chromium, a font,
# librsvg2-bin, cmake, ninja and node with npm (apt-get, with sudo when not root).
# Usage: scripts/test-web.sh [--screenshots]
#   --screenshots  also writes the page's screenshots to docs/web-phone.png and docs/web-desktop.png
set -euo pipefail
cd "$(dirname "$0")/.."

screenshots=""
for arg in "$@"; do
  case "$arg" in
    --screenshots) screenshots="$PWD/docs" ;;
    *) echo "test-web: unknown argument '$arg'" >&2; exit 2 ;;
  esac
done

missing=()
for package in emscripten chromium fonts-dejavu-core librsvg2-bin cmake ninja-build; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
# Any node will do (Debian's or another packaging of it); Debian's npm comes apart from it.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [[ ${#missing[@]} -gt 0 ]]; then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Debian's emscripten runs its JavaScript optimizer with node, which finds Debian's node modules
# (acorn) only through NODE_PATH. The preset sets it too; this covers a direct em++ call.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

echo "== web: build"
cmake --preset wasm
cmake --build --preset wasm

echo "== web: browser tests"
cd web
# The tests drive the system's Chromium; nothing may download a browser of its own.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
if [[ -n "$screenshots" ]]; then
  export CHALLENGES_SCREENSHOT_DIR="$screenshots"
fi
node --test tests/page.test.mjs
