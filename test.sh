#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite, the suite again under
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, a short fuzzing run, and the
# Windows build under Wine.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

need_packages "${BUILD_PACKAGES[@]}" "${DEVELOPER_PACKAGES[@]}" "${WINDOW_TEST_PACKAGES[@]}" \
    "${WAYLAND_TEST_PACKAGES[@]}" "${ACCESSIBILITY_TEST_PACKAGES[@]}" "${PACKAGE_TEST_PACKAGES[@]}" \
    "${SANITIZER_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"

tests() { # BUILD_DIR [cmake options...]
    configure_and_build "$@" && ctest_in "$1"
}

sanitized_tests() {
    LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0" \
        tests "$ROOT/build-asan" -DNUMBERLIST_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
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

suite "tests" tests "$BUILD"
suite "tests under sanitizers" sanitized_tests
suite "fuzzing" "$ROOT/fuzz/run.sh" "${NUMBERLIST_FUZZ_SECONDS:-25}"
suite "windows build" "$ROOT/scripts/windows-tests.sh"

echo "test suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
