#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite, the suite again under
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, a short fuzzing run, the
# Windows build under Wine, and the web build in Chromium and Firefox.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

need_packages "${BUILD_PACKAGES[@]}" "${DEVELOPER_PACKAGES[@]}" "${WINDOW_TEST_PACKAGES[@]}" \
    "${WAYLAND_TEST_PACKAGES[@]}" "${ACCESSIBILITY_TEST_PACKAGES[@]}" "${PACKAGE_TEST_PACKAGES[@]}" \
    "${SANITIZER_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"

tests() { # PRESET [DIR]
    configure_and_build "$@" && ctest_in "$@"
}

passed=0
failed=0
suite() { # NAME COMMAND...
    echo "=== $1"
    if "${@:2}"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "=== $1: FAILED"
    fi
}

# The suite's folder is the preset's unless NUMBERLIST_BUILD names another.
suite "tests" tests default ${NUMBERLIST_BUILD:+"$NUMBERLIST_BUILD"}
suite "tests under sanitizers" tests asan
suite "fuzzing" "$ROOT/fuzz/run.sh" "${NUMBERLIST_FUZZ_SECONDS:-25}"
suite "windows build" "$ROOT/scripts/windows-tests.sh"
suite "web build" "$ROOT/scripts/web-tests.sh"

echo "test suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
