#!/usr/bin/env bash
# Sets up, builds (release preset) and plays: a window where there is a display,
# the game playing itself headless, with screenshots, otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ -x build/release/host/desktop/flurrio ]; then
  exec ./scripts/run-game.sh build/release "$@"
fi
exec ./scripts/run-demo.sh build/release "$@"
