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

# The suites run in two lanes side by side: while one lane's tests wait on a window, a browser or
# Wine, the other's build has the cores. Each suite's output is shown whole when it ends, and a
# suite reads no standard input.
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
suite() { # NAME COMMAND...
    local log=$results/$1.log status=0
    echo "=== $1: started"
    "${@:2}" >"$log" 2>&1 </dev/null || status=$?
    {
        flock 9
        echo "=== $1"
        cat "$log"
        if [ "$status" -eq 0 ]; then
            echo "=== $1: passed"
            touch "$results/$1.passed"
        else
            echo "=== $1: FAILED"
        fi
    } 9>"$results/output.lock"
}

# The suite's folder is the preset's unless NUMBERLIST_BUILD names another.
{
    suite "tests" tests default ${NUMBERLIST_BUILD:+"$NUMBERLIST_BUILD"}
    suite "windows build" "$ROOT/scripts/windows-tests.sh"
} &
lane=$!
suite "web build" "$ROOT/scripts/web-tests.sh"
suite "tests under sanitizers" tests asan
suite "fuzzing" "$ROOT/fuzz/run.sh" "${NUMBERLIST_FUZZ_SECONDS:-25}"
wait "$lane"

passed=0
failed=0
for name in "tests" "tests under sanitizers" "fuzzing" "windows build" "web build"; do
    if [ -e "$results/$name.passed" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "failed: $name"
    fi
done
echo "test suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
