#!/usr/bin/env bash
# Runs a command as a screen reader's session has it: under Xvfb, on a private D-Bus session with
# its own accessibility bus, in a runtime folder of its own that goes with it.
# Usage: session.sh COMMAND...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib.sh"

if [ "${1:-}" = --in-session ]; then
    shift
    # The runtime folder is the outer test's: only the bus ends with this part.
    trap end_test EXIT
    start_accessibility_bus
    # The browsers build their accessibility trees for AT-SPI only when asked to.
    GNOME_ACCESSIBILITY=1 ACCESSIBILITY_ENABLED=1 "$@"
    exit
fi

private_runtime_dir
trap end_test EXIT
DISPLAY=$(start_display "$TEST_WORK") || fail "no display"
export DISPLAY
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
status=0
dbus-run-session -- "$0" --in-session "$@" 2>"$XDG_RUNTIME_DIR/session.log" || status=$?
grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' \
    -e 'SpiRegistry daemon' "$XDG_RUNTIME_DIR/session.log" >&2 || true
exit $status
