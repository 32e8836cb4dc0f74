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

status=0
for target in conversion go; do
    out=$ROOT/fuzz-out/$target
    mkdir -p "$out"
    echo "fuzzing $target for $seconds s"
    if ! (cd "$out" && "$FUZZ_BUILD/fuzz/fuzz_$target" -dict="$ROOT/fuzz/numberlist.dict" \
        -max_total_time="$seconds" -print_final_stats=1 "$@" "$out" "$ROOT/fuzz/corpus/$target" 2>"$out/log"); then
        status=1
        tail -n 40 "$out/log" >&2
    fi
    grep -E 'stat::number_of_executed_units|Done [0-9]+ runs' "$out/log" || true
done
exit $status
