#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 25), from the seed corpus
# and the dictionary. New inputs are kept in fuzz-out/ (not committed). Extra arguments go to
# libFuzzer, e.g. -fork=8 to use eight cores.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

seconds=${1:-25}
shift || true
need_packages "${SANITIZER_PACKAGES[@]}" cmake ninja-build
FUZZ_BUILD=$ROOT/build-fuzz # the preset's folder
configure_and_build fuzz

# The targets run side by side, each on a core of its own where there are two.
targets=(conversion go)
pids=()
for target in "${targets[@]}"; do
    out=$ROOT/fuzz-out/$target
    mkdir -p "$out"
    echo "fuzzing $target for $seconds s"
    (cd "$out" && exec "$FUZZ_BUILD/fuzz/fuzz_$target" -dict="$ROOT/fuzz/numberlist.dict" \
        -max_total_time="$seconds" -print_final_stats=1 "$@" "$out" "$ROOT/fuzz/corpus/$target" 2>"$out/log") &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    log=$ROOT/fuzz-out/${targets[i]}/log
    if ! wait "${pids[i]}"; then
        status=1
        echo "fuzz_${targets[i]} failed:" >&2
        tail -n 40 "$log" >&2
    fi
    grep -E 'stat::number_of_executed_units|Done [0-9]+ runs' "$log" || true
done
exit $status
