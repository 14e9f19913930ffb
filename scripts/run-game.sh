#!/usr/bin/env bash
# Plays the built game: in a window when there is a display, otherwise a
# headless run of a few hundred frames that writes a screenshot.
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
frames=300
shot_dir="$build_dir/screenshots"
mkdir -p "$shot_dir"
shot="$(cd "$shot_dir" && pwd)/headless-frame-$frames.png"
echo "No display: running $frames frames headless."
"$host" --headless --frames "$frames" --screenshot "$frames:$shot" "$@"
echo "Screenshot of frame $frames: $shot"
