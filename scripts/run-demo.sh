#!/usr/bin/env bash
# Runs the Frost demo from a build folder: in a window when there is a display
# ($DISPLAY or $WAYLAND_DISPLAY), otherwise headless, writing a screenshot and
# printing where it is. Extra arguments go to the demo (see
# tools/frostdemo/main.cpp).
#
#   scripts/run-demo.sh <build-dir> [demo arguments]
#
# FROST_DEMO_SCREENSHOT names the headless screenshot (default:
# <build-dir>/frost_demo.png).
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 <build-dir> [demo arguments]" >&2
  exit 2
fi
build_dir="$1"
shift

demo="$build_dir/tools/frostdemo/frost_demo"
if [ ! -x "$demo" ]; then
  cmake --build "$build_dir" --target frost_demo
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$demo" "$@"
fi

screenshot="${FROST_DEMO_SCREENSHOT:-$build_dir/frost_demo.png}"
"$demo" --headless --frames 120 --screenshot "$screenshot" "$@"
echo "Headless run (no display): the demo's last frame is in $screenshot"
