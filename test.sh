#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite, the suite again under
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, a short fuzzing run, the
# Windows build under Wine, and the web build in Chromium and Firefox.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

need_packages "${BUILD_PACKAGES[@]}" "${DEVELOPER_PACKAGES[@]}" "${WINDOW_TEST_PACKAGES[@]}" \
    "${WAYLAND_TEST_PACKAGES[@]}" "${ACCESSIBILITY_TEST_PACKAGES[@]}" "${PACKAGE_TEST_PACKAGES[@]}" \
    "${SANITIZER_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"

# The suites in their order, each a build and then its tests. A folder the environment names
# replaces the preset's. The scripts build too, and by then find nothing left to do.
names=("tests" "tests under sanitizers" "fuzzing" "windows build" "web build")
build_suite() { # INDEX
    case $1 in
    0) configure_and_build default ${NUMBERLIST_BUILD:+"$NUMBERLIST_BUILD"} ;;
    1) configure_and_build asan ;;
    2) configure_and_build fuzz ;;
    3) configure_and_build windows ${NUMBERLIST_WINDOWS_BUILD:+"$NUMBERLIST_WINDOWS_BUILD"} ;;
    4) web_build_packages "${NUMBERLIST_WEB_BUILD:-$ROOT/build-web}" &&
        configure_and_build web ${NUMBERLIST_WEB_BUILD:+"$NUMBERLIST_WEB_BUILD"} &&
        npm_packages "${NUMBERLIST_WEB_BUILD:-$ROOT/build-web}" ;;
    esac
}
test_suite() { # INDEX
    case $1 in
    0) ctest_in default ${NUMBERLIST_BUILD:+"$NUMBERLIST_BUILD"} ;;
    1) ctest_in asan ;;
    2) "$ROOT/fuzz/run.sh" "${NUMBERLIST_FUZZ_SECONDS:-25}" ;;
    3) "$ROOT/scripts/windows-tests.sh" ;;
    4) "$ROOT/scripts/web-tests.sh" ;;
    esac
}

# Tests wait on windows, browsers and timers and leave a core idle a fifth of their time: the
# next suite's build runs beside them at the lowest priority, so it takes only that time, in a
# process group of its own. When its turn comes it goes on at the normal priority; where the
# priority cannot be raised again (only root may), it is stopped and the rest built then.
beside="" beside_log=""
build_beside() { # INDEX
    beside_log=$(mktemp)
    set -m
    (renice -n 19 -p "$BASHPID" >/dev/null && build_suite "$1") >"$beside_log" 2>&1 &
    beside=$!
    set +m
}
stop_beside() {
    [ -n "$beside" ] && kill -TERM -- "-$beside" 2>/dev/null
    [ -z "$beside_log" ] || rm -f "$beside_log"
}
trap stop_beside EXIT
build_in_turn() { # INDEX
    [ -n "$beside" ] || {
        build_suite "$1"
        return
    }
    local status=0
    if kill -0 "$beside" 2>/dev/null && ! renice -n 0 -g "$beside" >/dev/null 2>&1; then
        kill -TERM -- "-$beside" 2>/dev/null || true
    fi
    wait "$beside" || status=$?
    beside=""
    cat "$beside_log"
    rm -f "$beside_log"
    beside_log=""
    # Stopped or failed: the build goes on, or fails again where it can be read.
    [ "$status" -eq 0 ] || build_suite "$1"
}

passed=0
failed=0
for i in "${!names[@]}"; do
    echo "=== ${names[i]}"
    ok=false
    if build_in_turn "$i"; then
        [ $((i + 1)) -eq ${#names[@]} ] || build_beside $((i + 1))
        test_suite "$i" && ok=true
    fi
    if $ok; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "=== ${names[i]}: FAILED"
    fi
done

echo "test suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
