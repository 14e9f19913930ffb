#!/bin/sh
# Tours the lobby headless as a player would - the character window (buy,
# select, level up), the options (off, and still off after a restart), the
# records, the shop, a quest claim and the exit question - and leaves a
# screenshot of every screen and the saves in one folder. Then a session of
# play: the ready window (a shield bought), a run paused and resumed, the
# result with free gold for a simulated video, a new run and home; its
# screenshots and saves go to the same folder's session/.
#
#   scripts/tour.sh [BUILD_DIR] [OUT_DIR]   (defaults: build/dev, tour-screens)
set -eu
build=${1:-build/dev}
out=${2:-tour-screens}
cmake --build "$build" --target flurrio e2e_tests asset_pack
mkdir -p "$out"
FLURRIO_BUILD_DIR=$(cd "$build" && pwd) FLURRIO_TOUR_DIR=$(cd "$out" && pwd) \
  "$build/tests/e2e_tests" --gtest_filter='LobbyTourTest.*:RunLoopSessionTest.*'
echo "tour: screenshots in $out/screenshots, saves in $out/saves"
echo "session: screenshots in $out/session/screenshots, saves in $out/session/saves"
