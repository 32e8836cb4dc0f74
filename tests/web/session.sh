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
unset WAYLAND_DISPLAY
private_session "$0" --in-session "$@"
