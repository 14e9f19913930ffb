#!/usr/bin/env bash
# Soak: many runs one after another in one headless host process, with
# taps, watching the process's memory; and a long kill -9 campaign against
# saving.
#
#   scripts/soak.sh [BUILD_DIR] [RUNS]       default: build/dev, 100 runs
#
# The host plays --run sessions: every 150 frames a finger taps where the
# result window's new-run button sits and, 75 frames later, where the OK
# button of a message over it sits (a level-up's rewards); in a run either
# tap is a jump. So each ended run leads to the next. The save starts with plenty of potions
# so that no run is refused for want of one. Resident memory (VmRSS) is read
# from /proc when the host logs the end of runs 10 and RUNS; the soak fails
# when it grew by more than SOAK_RSS_SLACK_KB (default 8192), when fewer than
# RUNS runs ended, or when the host exits with an error (with a sanitizer
# build that includes LeakSanitizer's report at exit). ASan's quarantine is
# kept small so freed memory does not read as growth.
#
# SOAK_KILLS=N (default 1000) also runs the save kill test with N kills;
# SOAK_KILLS=0 skips it.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/dev}
runs=${2:-100}
slack_kb=${SOAK_RSS_SLACK_KB:-8192}
host="$build/host/desktop/flurrio"
[ -x "$host" ] || { echo "soak: $host is missing (build the flurrio_desktop target)"; exit 1; }
work=$(mktemp -d /tmp/flurrio-soak.XXXXXX)
trap 'rm -rf "$work"' EXIT
assets=()
[ -d "$build/assets" ] && assets=(--assets "$build/assets")

# A first start writes the saves; then the player gets 100000 potions
# (the user file's potion count is the big-endian int at byte 148).
"$host" --headless --frames 300 --data-dir "$work/data" "${assets[@]}" >/dev/null 2>&1
python3 - "$work/data/udb00.dat" <<'EOF'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
data[148:152] = struct.pack('>i', 100000)
open(path, 'wb').write(data)
EOF

frames=$((runs * 700 + 2000))  # a run with these taps lasts about 470 frames
touches=()
for ((f = 300; f < frames; f += 150)); do
  touches+=(--touch "$f:380,52" --touch "$((f + 3)):380,52:up")
  touches+=(--touch "$((f + 75)):388,127" --touch "$((f + 78)):388,127:up")
done

export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=4:detect_leaks=1}
fifo="$work/log"
mkfifo "$fifo"
"$host" --headless --run --frames "$frames" --data-dir "$work/data" "${assets[@]}" \
  --stats "$work/stats.json" "${touches[@]}" >"$fifo" 2>&1 &
pid=$!
rss() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0; }

rss10=0 rssLast=0 ended=0 start=$SECONDS
while IFS= read -r line; do
  case "$line" in
    *"RunJournal :: run "*" ended at frame "*)
      ended=$((ended + 1))
      [ "$ended" -eq 10 ] && rss10=$(rss)
      if [ "$ended" -eq "$runs" ]; then rssLast=$(rss); fi
      if [ $((ended % 10)) -eq 0 ]; then echo "soak: $ended runs, RSS $(rss) kB, $((SECONDS - start)) s"; fi
      ;;
    *"ERROR: LeakSanitizer"* | *"ERROR: AddressSanitizer"* | *"runtime error:"*)
      echo "soak: $line"
      ;;
  esac
  printf '%s\n' "$line" >>"$work/host.log"
done <"$fifo"
status=0
wait "$pid" || status=$?

failed=0
echo "soak: $ended runs ended in one process ($frames frames, $((SECONDS - start)) s); host exit status $status"
echo "soak: RSS after run 10: $rss10 kB; after run $runs: $rssLast kB; growth $((rssLast - rss10)) kB (allowed $slack_kb kB)"
if [ "$ended" -lt "$runs" ]; then echo "soak: FAILED: only $ended of $runs runs ended"; failed=1; fi
if [ "$rss10" -gt 0 ] && [ $((rssLast - rss10)) -gt "$slack_kb" ]; then echo "soak: FAILED: memory grew"; failed=1; fi
if grep -q 'LeakSanitizer' "$work/host.log"; then
  echo "soak: FAILED: LeakSanitizer reported leaks at exit:"
  grep -A12 'ERROR: LeakSanitizer' "$work/host.log" | head -40
  failed=1
elif [ "$status" -ne 0 ] || [ ! -f "$work/stats.json" ]; then
  echo "soak: FAILED: the host exited with status $status (or wrote no summary)"
  tail -n 30 "$work/host.log"
  failed=1
else
  echo "soak: LeakSanitizer clean at exit (when the build has it)"
fi

kills=${SOAK_KILLS:-1000}
if [ "$kills" -gt 0 ] && [ -x "$build/tests/data_tests" ]; then
  FLURRIO_KILL_TRIALS=$kills "$build/tests/data_tests" --gtest_filter='SaveKillTest.*' 2>&1 |
    grep -E 'kill -9|OK|FAILED|Failure' || failed=1
fi
exit $failed
