#!/usr/bin/env bash
# The program as a screen reader meets it: under Xvfb, on a private D-Bus session with its own
# accessibility bus, read and driven over AT-SPI by screen_reader.py.
# Usage: accessible.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib.sh"
program=$1

# Inside the private session: the accessibility bus, the program, the client.
if [ "${2:-}" = --in-session ]; then
    # The runtime folder is the outer test's: only the processes end with this part.
    trap end_test EXIT
    start_accessibility_bus

    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$XDG_RUNTIME_DIR/program.log" 2>&1 &
    app=$!
    TEST_PIDS+=("$app")
    status=0
    # Debian's pyatspi is for Debian's own Python, whatever python3 comes first on the PATH.
    /usr/bin/python3 "$here/screen_reader.py" "$app" || status=1
    running "$app" || { echo "FAIL: the program ended during the test" >&2; status=1; }
    if [ $status -ne 0 ]; then
        echo "--- the program said:" >&2
        head -c 20000 "$XDG_RUNTIME_DIR/program.log" >&2
    fi
    exit $status
fi

private_runtime_dir
DISPLAY=$(start_display "$TEST_WORK") || fail "no display"
export DISPLAY
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
private_session "$0" "$program" --in-session
