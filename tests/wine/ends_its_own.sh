#!/usr/bin/env bash
# A test's end (end_test) and a display's (stop_display) end what they started and still runs,
# and nothing else: a process they started that has ended may have left its number to another
# test's process by then. Such a process is stood for by one of another shell, on the number
# they were given.
# shellcheck disable=SC2317 # called by wait_for and check, which shellcheck does not follow
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib.sh"

failed=0
check() { # WHAT CMD...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what" >&2; failed=1; fi
}
gone() { ! running "$1"; }
ended_soon() { wait_for 5 gone "$1"; }
lives() { sleep 0.5; running "$1"; }
# A process of another shell, not a job of this one; its output to the file given, once its
# shell has opened that (on a busy machine the number comes back first).
foreign() { # [STDOUT]
    local out=${1:-/dev/null} pid
    pid=$(
        setsid sleep 60 </dev/null >"$out" 2>&1 &
        echo "$!"
    )
    wait_for 5 [ "/proc/$pid/fd/1" -ef "$out" ] || echo "the process $pid never wrote to $out" >&2
    echo "$pid"
}
work=$(mktemp -d)
trap 'for pid in $(cat "$work"/*.pid 2>/dev/null); do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT

# end_test, in a shell of its own as a test has.
(
    begin_test ""
    sleep 60 &
    TEST_PIDS+=("$!")
    echo "$!" >"$work/job.pid"
    sleep 0 &
    wait "$!"
    # Where the number of the one waited for went.
    foreign >"$work/other.pid"
    TEST_PIDS+=("$(cat "$work/other.pid")")
    end_test
    trap - EXIT
)
check "end_test ends the test's running process" ended_soon "$(cat "$work/job.pid")"
check "end_test leaves a process on the number of one it waited for" lives "$(cat "$work/other.pid")"

# stop_display: what start_display started writes to the folder's logs.
mkdir "$work/display"
foreign "$work/display/xvfb.log" >"$work/xvfb.pid"
foreign "$work/display/openbox.log" >"$work/openbox.pid"
foreign >"$work/stranger.pid"
cat "$work/xvfb.pid" "$work/stranger.pid" "$work/openbox.pid" >"$work/display/display.pids"
stop_display "$work/display"
check "stop_display ends the display's server" ended_soon "$(cat "$work/xvfb.pid")"
check "stop_display ends the display's window manager" ended_soon "$(cat "$work/openbox.pid")"
check "stop_display leaves a process on a number it had" lives "$(cat "$work/stranger.pid")"
exit "$failed"
