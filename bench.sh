#!/usr/bin/env bash
# Builds optimised and runs every benchmark; each figure is printed beside its floor.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

need_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
# The presets' folders, build-bench/ and build-bench-windows/, unless NUMBERLIST_BENCH_BUILD names
# another (and the Windows one after it).
BENCH_BUILD=${NUMBERLIST_BENCH_BUILD:-$ROOT/build-bench}
WINDOWS_BENCH_BUILD=$BENCH_BUILD-windows
configure_and_build bench ${NUMBERLIST_BENCH_BUILD:+"$BENCH_BUILD"}

status=0
"$BENCH_BUILD/bench/startup_bench" "$BENCH_BUILD/bench/libidle_probe.so" \
    "$BENCH_BUILD/bench/startup_floor" "$BENCH_BUILD/app/numberlist" || status=1
"$BENCH_BUILD/bench/window_bench" "$@" 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2) || status=1
"$BENCH_BUILD/bench/numberlist_bench" || status=1

# The Windows build under Wine, cross-built optimised; its figures against plain Win32 floors.
need_packages "${WINDOWS_TEST_PACKAGES[@]}"
configure_and_build bench-windows ${NUMBERLIST_BENCH_BUILD:+"$WINDOWS_BENCH_BUILD"}
"$ROOT/tests/wine/wine-run.sh" "$WINDOWS_BENCH_BUILD/bench/win32/startup_bench.exe" \
    "$WINDOWS_BENCH_BUILD/bench/win32/startup_floor.exe" "$WINDOWS_BENCH_BUILD/app/numberlist.exe" || status=1
"$ROOT/tests/wine/wine-run.sh" "$WINDOWS_BENCH_BUILD/bench/win32/window_bench.exe" "$@" || status=1

# The page in headless Chromium, against a bare page with the same inputs and button; the web
# build (build-web/, or NUMBERLIST_WEB_BUILD) is optimised as it is.
need_packages "${WEB_TEST_PACKAGES[@]}"
WEB_BUILD=${NUMBERLIST_WEB_BUILD:-$ROOT/build-web}
web_build_packages "$WEB_BUILD"
configure_and_build web ${NUMBERLIST_WEB_BUILD:+"$WEB_BUILD"}
npm_packages "$WEB_BUILD"
node "$WEB_BUILD/web-tests/bench.mjs" "$WEB_BUILD/numberlist-web" || status=1
exit $status
