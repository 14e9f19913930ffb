#!/usr/bin/env bash
# Plays the built game: in a window when there is a display, otherwise the
# game plays itself headless (autoplay) and screenshots of the lobby and of a
# run are written.
#   scripts/run-game.sh <build-dir> [flurrio options]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 <build-dir> [flurrio options]" >&2
  exit 2
fi
build_dir=$1
shift
host="$build_dir/host/desktop/flurrio"
if [ ! -x "$host" ]; then
  echo "no game host at $host; build the flurrio_desktop target first" >&2
  exit 1
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$host" "$@"
fi
shot_dir="$build_dir/screenshots"
mkdir -p "$shot_dir"
shot_dir="$(cd "$shot_dir" && pwd)"
echo "No display: the lobby, then the game playing itself headless."
"$host" --headless --frames 400 --screenshot "399:$shot_dir/lobby.png" "$@"
"$host" --headless --run --autoplay --frames 2400 --stats "$shot_dir/runs.json" \
  --screenshot "600:$shot_dir/run-0600.png" --screenshot "1200:$shot_dir/run-1200.png" \
  --screenshot "1800:$shot_dir/run-1800.png" "$@"
echo "Screenshots: $shot_dir (lobby.png, run-0600.png, run-1200.png, run-1800.png); runs: $shot_dir/runs.json"
