#!/usr/bin/env bash
# Builds the web page (the core in WebAssembly, preset wasm) and runs its browser tests in the
# system's Chromium. Installs what it needs when missing: emscripten, chromium, a font,
# librsvg2-bin, cmake, ninja and node with npm (apt-get, with sudo when not root).
# Usage: scripts/test-web.sh [--screenshots]
#   --screenshots  then writes the page's screenshots to docs/web-phone.png and docs/web-desktop.png
set -euo pipefail
cd "$(dirname "$0")/.."

screenshots=""
for arg in "$@"; do
  case "$arg" in
    --screenshots) screenshots="$PWD/docs" ;;
    *) echo "test-web: unknown argument '$arg'" >&2; exit 2 ;;
  esac
done

scripts/install-deps.sh web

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
node --test tests/
if [[ -n "$screenshots" ]]; then
  echo "== web: screenshots"
  node screenshots.mjs "$screenshots"
fi
