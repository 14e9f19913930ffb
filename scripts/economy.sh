#!/usr/bin/env bash
# A player's life simulated with the game's own code, and its report.
#
#   scripts/economy.sh PROFILE DAYS [OUT]
#
# PROFILE is a profile file or the name of one in tools/economy/profiles/
# (casual, regular, devoted). Writes into OUT (default
# build/economy-out/<profile>): days.csv, runs.csv, the saves of every day,
# the plots (*.png) and report.md. The simulator is built in FLURRIO_BUILD
# (default build/release) if it is not there; SEED (default 1) fixes every
# random choice. The plots need python3-matplotlib (Debian).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
  echo "usage: scripts/economy.sh PROFILE DAYS [OUT]" >&2
  exit 2
fi
profile=$1
days=$2
[ -f "$profile" ] || profile=tools/economy/profiles/$1.json
if [ ! -f "$profile" ]; then
  echo "economy: no profile $1 (nor tools/economy/profiles/$1.json)" >&2
  exit 2
fi
name=$(basename "$profile" .json)
out=${3:-build/economy-out/$name}
build=${FLURRIO_BUILD:-build/release}
seed=${SEED:-1}
tool=$build/tools/economy/flurrio_economy

if [ ! -x "$tool" ]; then
  [ -d "$build" ] || cmake --preset "$(basename "$build")" -B "$build"
  cmake --build "$build" --target flurrio_economy
fi

mkdir -p "$out"
# The build as it stands when the simulation starts.
stamp="$(git rev-parse --short HEAD 2>/dev/null || echo unknown)$(git diff --quiet -- src frost tools/economy 2>/dev/null || echo ' (with local changes)')"
start=$(date +%s)
"$tool" --profile "$profile" --days "$days" --seed "$seed" --out "$out" > "$out/simulation.log" 2>&1 || {
  echo "economy: the simulation failed; see $out/simulation.log" >&2
  tail -5 "$out/simulation.log" >&2
  exit 1
}
seconds=$(( $(date +%s) - start ))
{
  echo "profile: $name ($profile)"
  echo "days: $days"
  echo "seed: $seed"
  echo "date: $(date -u +%Y-%m-%d)"
  echo "build: $stamp in $build"
  echo "seconds: $seconds"
} > "$out/meta.txt"

python=""
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import matplotlib' 2>/dev/null; then python=$candidate; break; fi
done
if [ -n "$python" ]; then
  "$python" tools/economy/report.py "$out"
  echo "economy: report in $out/report.md"
else
  echo "economy: CSV in $out; the plots need python3-matplotlib (apt-get install python3-matplotlib)" >&2
fi
