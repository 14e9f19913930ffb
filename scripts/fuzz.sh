#!/usr/bin/env bash
# Builds the fuzz targets (preset `fuzz`: clang, libFuzzer, ASan + UBSan)
# and runs one target or all of them.
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS]     default: all, 60 seconds each
#
# Each run first replays the target's regression inputs (fuzz/regressions/
# TARGET: old findings, each must pass), then fuzzes for SECONDS starting from
# the committed seeds (fuzz/corpus/TARGET) plus what earlier runs found
# (build/fuzz/work/TARGET/corpus, kept between runs). A crash, leak, timeout,
# oversized allocation or failed round trip stops the run: the input lands in
# build/fuzz/findings/TARGET/ and the script ends with status 1.
#
# Environment: FUZZ_JOBS runs that many targets at once (default 1; the
# machine may be shared), FUZZ_BUILD=0 skips the build, FUZZ_ARGS adds
# libFuzzer flags, FUZZ_BUILD_DIR moves the build (default build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:-all}
seconds=${2:-60}
build=${FUZZ_BUILD_DIR:-build/fuzz}
jobs=${FUZZ_JOBS:-1}

targets=(tmx map_file save_app save_user save_quest quest_table language_table sheet bmfont png_decode base64 inflate)
[ -f host/desktop/Recording.cpp ] && targets+=(replay)

dict_for() {
  case "$1" in
    tmx) echo tmx ;;
    sheet) echo sheet ;;
    bmfont) echo bmfont ;;
    quest_table | language_table) echo json ;;
    png_decode) echo png ;;
    replay) echo replay ;;
    *) echo "" ;;
  esac
}

if [ "${FUZZ_BUILD:-1}" != 0 ]; then
  if [ ! -f "$build/CMakeCache.txt" ]; then
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake --preset fuzz -B "$build" "${launcher[@]}" >/dev/null
  fi
  cmake --build "$build" --target fuzz_all -j "$(nproc)"
fi

# Limits every run shares: 2 GB of memory, 512 MB in one allocation (the
# largest legitimate one is the 256 MB inflate cap), 10 s for one input.
limits=(-rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 -print_final_stats=1)

run_one() {
  local name=$1
  local exe="$build/fuzz/fuzz_$name"
  local work="$build/work/$name" findings="$build/findings/$name"
  local log="$work/fuzz.log"
  mkdir -p "$work/corpus" "$findings"
  [ -x "$exe" ] || { echo "fuzz: $exe is missing (build it with FUZZ_BUILD=1)"; return 1; }
  local dict=() regressions=() corpora=("$work/corpus")
  local d; d=$(dict_for "$name")
  [ -n "$d" ] && dict=(-dict="fuzz/dict/$d.dict")
  [ -d "fuzz/corpus/$name" ] && corpora+=("fuzz/corpus/$name")
  if [ -d "fuzz/regressions/$name" ]; then
    mapfile -t regressions < <(find "fuzz/regressions/$name" -type f | sort)
  fi
  if [ ${#regressions[@]} -gt 0 ]; then
    if ! "$exe" "${limits[@]}" "${regressions[@]}" >"$work/regressions.log" 2>&1; then
      echo "fuzz: $name: a regression input fails again (see $work/regressions.log)"
      tail -n 30 "$work/regressions.log"
      return 1
    fi
  fi
  local status=0
  "$exe" "${limits[@]}" "${dict[@]}" -max_total_time="$seconds" -artifact_prefix="$findings/" \
    ${FUZZ_ARGS:-} "${corpora[@]}" >"$log" 2>&1 || status=$?
  local execs; execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  local found; found=$(find "$findings" -type f | wc -l)
  printf 'fuzz: %-15s %6ss %12s executions  %d regression inputs  %d findings\n' \
    "$name" "$seconds" "${execs:-?}" "${#regressions[@]}" "$found"
  if [ "$status" != 0 ]; then
    echo "fuzz: $name stopped with a finding (status $status); input in $findings/, log $log"
    grep -m 5 -E 'ERROR|FINDING|runtime error|SUMMARY' "$log" || tail -n 20 "$log"
    return 1
  fi
}

if [ "$target" = all ]; then
  selected=("${targets[@]}")
else
  selected=("$target")
fi

failed=0
if [ "$jobs" -le 1 ]; then
  for name in "${selected[@]}"; do run_one "$name" || failed=1; done
else
  export -f run_one dict_for
  export build seconds FUZZ_ARGS
  export LIMITS="${limits[*]}"
  printf '%s\n' "${selected[@]}" |
    xargs -P "$jobs" -I{} bash -c 'limits=($LIMITS); run_one "$1"' _ {} || failed=1
fi
exit $failed
