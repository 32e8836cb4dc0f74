#!/usr/bin/env bash
# Runs a Windows program under Wine the same way every time; CTest runs every cross-built test
# through it (CMAKE_CROSSCOMPILING_EMULATOR in the windows preset). Its usage is below; the
# prefix, wineserver and display that the programs of a run share are wine-prefix.sh's.
set -Eeuo pipefail
# A step that fails says which, rather than end the test without a word.
trap 'echo "${BASH_SOURCE[0]##*/}: line $LINENO failed: $BASH_COMMAND" >&2' ERR

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../lib.sh"
source "$here/wine-prefix.sh"

usage() {
    cat >&2 <<'EOF'
usage: wine-run.sh PROGRAM [ARGS...]   runs the program (a file, or one of Wine's by name: start,
                                       cmd, ...); exits with its exit status
       wine-run.sh --start [DIR [KEEPER]]  begins a run: prefix, display and wineserver (CTest
                                       fixture); KEEPER is wine_probe, which keeps the desktop in
                                       use
       wine-run.sh --stop [DIR [RUN]]  ends it: the wineserver and the run's display go (with RUN,
                                       only if the prefix is still that run's)
environment:
  NUMBERLIST_WINE_DIR  the folder for the prefix and the run's state (default wine/ in the build
                       tree, or wine-DPIdpi/ at another DPI); a test that needs a Wine of its own
                       names another
  NUMBERLIST_WINE_RUN  names the run; by default the ctest process that runs us
  NUMBERLIST_WINE_DPI  the prefix's pixels per inch; 96 by default
EOF
    exit 2
}
[ $# -ge 1 ] || usage

mode=run
case $1 in
--start | --stop)
    mode=${1#--}
    where=${2:-$PWD}
    keeper=${3:-} only_run=${3:-}
    ;;
--* | -h) usage ;;
*)
    program=$1
    shift
    # A file, or one of Wine's own programs by name (start, cmd, ...).
    [ -f "$program" ] || [[ $program != */* ]] || { echo "wine-run.sh: no program $program" >&2; exit 2; }
    where=$(dirname "$program")
    ;;
esac
# Wine's preloader keeps the addresses Wine needs free before the kernel maps anything else.
# Without it the kernel now and then puts the heap (anywhere in the gigabyte after the loader)
# on the page of Wine's shared user data, and the program ends at once with status 1, saying
# nothing under WINEDEBUG=-all: about one start in several thousand. Debian's wine64 only
# suggests it.
if [ "$mode" != stop ]; then
    for loader in /usr/lib/wine/wine:wine32 /usr/lib/wine/wine64:wine64; do
        if [ -x "${loader%:*}" ] && [ ! -e "${loader%:*}-preloader" ]; then
            echo "wine-run.sh: Wine's preloader ${loader%:*}-preloader is missing (Debian's package ${loader#*:}-preloader; scripts/common.sh installs it)" >&2
            exit 2
        fi
    done
fi
# The run's globals, which use_prefix sets from the environment and WHERE, and wine-prefix.sh's
# functions read.
dpi='' screen='' state='' run='' log=''
use_prefix "$where"

# A program of a run that fails having written nothing would leave its test without a word of
# why: such an end tells its status, when and how soon it came, the run's server, and what the
# server and Wine's own processes wrote meanwhile. Only the program's exit status is passed on.
# Output to a file goes there directly and is measured; output to anything else (ctest's pipe)
# goes through a copy, whose end its reader waits for as it waits for the program's.
run_and_tell() { # PROGRAM [ARGS...]
    local copies started ended status=0 log_from wine_pid fd size=() copier=() wrote self=$BASHPID
    copies=$(mktemp -d)
    log_from=$(($(stat -c %s "$log" 2>/dev/null || echo 0) + 1))
    exec 3>&1 4>&2
    for fd in 1 2; do
        if [ -f "/proc/$self/fd/$fd" ]; then
            size[fd]=$(stat -L -c %s "/proc/$self/fd/$fd")
        else
            # The copy keeps its file open: it goes from the folder at the end, copied or not.
            exec 5>"$copies/$fd"
            if [ "$fd" = 1 ]; then exec 3> >(exec tee /dev/fd/5 4>&-); else exec 4> >(exec tee /dev/fd/5 >&2 3>&-); fi
            copier[fd]=$!
            exec 5>&-
        fi
    done
    started=$EPOCHREALTIME
    wine "$@" 0<&0 >&3 2>&4 3>&- 4>&- &
    wine_pid=$!
    exec 3>&- 4>&-
    # Ended, the test ends the program with it.
    trap 'kill -s TERM "$wine_pid" 2>/dev/null || true' TERM INT HUP
    while :; do
        status=0
        wait "$wine_pid" || status=$?
        [[ " $(jobs -pr | tr '\n' ' ') " == *" $wine_pid "* ]] || break
    done
    ended=$EPOCHREALTIME
    trap - TERM INT HUP
    if [ "$status" -ne 0 ]; then
        # What it wrote, once copied; a process it started may hold its output for longer.
        wait_for 2 copied "${copier[@]}" || true
        wrote=()
        for fd in 1 2; do
            if [ -n "${size[fd]:-}" ]; then
                [ "$(stat -L -c %s "/proc/$self/fd/$fd")" = "${size[fd]}" ] || wrote+=("$fd")
            elif [ -s "$copies/$fd" ]; then
                wrote+=("$fd")
            fi
        done
        if [[ " ${wrote[*]} " != *" 1 "* ]]; then
            {
                printf 'wine-run.sh: %s ended with status %s at %s, %d ms after it was started, having written nothing%s\n' \
                    "$1" "$status" "$(date -d "@$ended" +%T.%3N)" $(((${ended/[.,]/} - ${started/[.,]/}) / 1000)) \
                    "$([[ " ${wrote[*]} " != *" 2 "* ]] || echo " but the above on stderr")"
                describe_server
                echo "what the run's server and Wine's own processes wrote meanwhile ($log):"
                tail -c "+$log_from" "$log" | head -c 4000 | sed 's/^/  /'
            } >&2
        fi
    fi
    rm -rf "$copies"
    exit "$status"
}
# shellcheck disable=SC2317 # called by wait_for, which shellcheck does not follow
copied() { # PID...
    local pid
    for pid; do ! running "$pid" || return 1; done
}

# One run's setup at a time; the others wait for it. What starts meanwhile is told to close
# the lock's descriptor: a server that kept it would hold the lock for as long as it lives.
exec 9>"$state/lock"
flock 9

case $mode in
stop)
    if [ -z "$only_run" ] || [ "$(cat "$state/made-for" 2>/dev/null)" = "$only_run at $dpi dpi" ]; then
        stop_run
    fi
    exit 0
    ;;
start)
    [ -n "$run" ] || run="by hand $$"
    NUMBERLIST_WINE_RUN=$run prepare
    if [ -n "$keeper" ]; then
        readlink -f "$keeper" >"$state/keeper"
    fi
    keep_desktop "${DISPLAY:-$(cat "$state/display" 2>/dev/null || true)}"
    exit 0
    ;;
esac

prepare
private_display=
if [ -n "$run" ]; then
    # The run's server and display, started again should a test have ended them.
    if [ -z "${DISPLAY:-}" ]; then
        display_running "$state" || start_run_display
        DISPLAY=$(cat "$state/display")
    fi
    wineserver -p </dev/null >>"$log" 2>&1 9>&- || true # already running: the usual case
    keep_desktop "$DISPLAY"
elif [ -z "${DISPLAY:-}" ]; then
    if [ -s "$state/display" ] && display_running "$state"; then
        DISPLAY=$(cat "$state/display") # a run is under way: join it
    else
        private_display=$(mktemp -d)
        if ! DISPLAY=$(start_display "$private_display" openbox "$screen" 9>&-); then
            stop_display "$private_display"
            echo "wine-run.sh: no display (see $private_display)" >&2
            exit 1
        fi
    fi
fi
export DISPLAY
flock -u 9
exec 9>&-

if [ -z "$private_display" ] && [ -z "$run" ]; then
    exec wine "$program" "$@"
fi
if [ -n "$run" ]; then
    run_and_tell "$program" "$@"
fi
# Its status is passed on, not told as a step that failed.
status=0
wine "$program" "$@" || status=$?
# The display goes once Wine has let go of it.
timeout 20 wineserver -w || wineserver -k
stop_display "$private_display"
rm -rf "$private_display"
exit $status
