#!/usr/bin/env bash
# Builds optimised and runs every benchmark; each figure is printed beside its floor.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

need_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
BENCH_BUILD=${NUMBERLIST_BENCH_BUILD:-$ROOT/build-bench}
configure_and_build "$BENCH_BUILD" -DCMAKE_BUILD_TYPE=Release

status=0
"$BENCH_BUILD/bench/startup_bench" "$BENCH_BUILD/bench/libidle_probe.so" \
    "$BENCH_BUILD/bench/startup_floor" "$BENCH_BUILD/app/numberlist" || status=1
"$BENCH_BUILD/bench/window_bench" "$@" 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2) || status=1
"$BENCH_BUILD/bench/numberlist_bench" || status=1

# The Windows build under Wine, cross-built optimised; its figures against plain Win32 floors.
need_packages "${WINDOWS_TEST_PACKAGES[@]}"
WINDOWS_BENCH_BUILD=$BENCH_BUILD-windows
configure_and_build "$WINDOWS_BENCH_BUILD" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake"
"$ROOT/tests/wine/wine-run.sh" "$WINDOWS_BENCH_BUILD/bench/win32/startup_bench.exe" \
    "$WINDOWS_BENCH_BUILD/bench/win32/startup_floor.exe" "$WINDOWS_BENCH_BUILD/app/numberlist.exe" || status=1
"$ROOT/tests/wine/wine-run.sh" "$WINDOWS_BENCH_BUILD/bench/win32/window_bench.exe" "$@" || status=1
exit $status
