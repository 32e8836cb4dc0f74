#!/usr/bin/env bash
# Runs a Windows program under Wine the same way every time; CTest runs every cross-built test
# through it (CMAKE_CROSSCOMPILING_EMULATOR in the windows preset).
#
#   wine-run.sh PROGRAM [ARGS...]   runs the program (a file, or one of Wine's by name: start,
#                                   cmd, ...); exits with its exit status
#   wine-run.sh --start [DIR [KEEPER]]  begins a run: prefix, display and wineserver (CTest
#                                   fixture); KEEPER is wine_probe, which keeps the desktop in use
#   wine-run.sh --stop [DIR [RUN]]  ends it: the wineserver and the run's display go (with RUN,
#                                   only if the prefix is still that run's)
#
# The programs of one run share a Wine prefix in the build tree (wine/prefix beside
# CMakeCache.txt; DIR or the program's folder says which tree), made anew for each ctest run so
# nothing one run leaves in it reaches the next, with a wineserver kept alive for the whole run
# so each program starts at once, and one display: an Xvfb of the run's own with openbox (on a
# display number Xvfb finds free), or DISPLAY for a test that names its run and brings its own.
# A call from outside a ctest run (a benchmark, by hand) uses the prefix as it is, making it if
# there is none, with an Xvfb and openbox of its own if DISPLAY is unset.
#
# Wine's desktop process starts with the first program that needs it, holding that program's
# stderr, and ends some seconds after the last one; ctest waits for every holder of a test's
# output, so each test would wait for it. In a run a keeper, holding none of ctest's output, uses
# the desktop from the start to the end instead.
#
# Environment: NUMBERLIST_WINE_DIR  the folder for the prefix and the run's state (default
#                                   above, or wine-DPIdpi/ at another DPI); a test that needs a
#                                   Wine of its own names another
#              NUMBERLIST_WINE_RUN  names the run; by default the ctest process that runs us
#              NUMBERLIST_WINE_DPI  the prefix's pixels per inch; 96 by default
set -Eeuo pipefail
# A step that fails says which, rather than end the test without a word.
trap 'echo "wine-run.sh: line $LINENO failed: $BASH_COMMAND" >&2' ERR

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../lib.sh"

usage() {
    sed -n '4,9p' "${BASH_SOURCE[0]}" | sed 's/^# *//' >&2
    exit 2
}
[ $# -ge 1 ] || usage

# The build tree holding a file or folder: the nearest folder upwards with a CMakeCache.txt.
build_tree() {
    local dir
    dir=$(cd "$1" 2>/dev/null && pwd) || return 1
    while [ "$dir" != / ]; do
        [ -f "$dir/CMakeCache.txt" ] && { echo "$dir"; return 0; }
        dir=$(dirname "$dir")
    done
    return 1
}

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
dpi=${NUMBERLIST_WINE_DPI:-96}
[[ $dpi =~ ^[1-9][0-9]{1,2}$ ]] || { echo "wine-run.sh: NUMBERLIST_WINE_DPI=$dpi is no DPI" >&2; exit 2; }
if [ -z "${NUMBERLIST_WINE_DIR:-}" ]; then
    tree=$(build_tree "$where") || { echo "wine-run.sh: $where is in no build tree; set NUMBERLIST_WINE_DIR" >&2; exit 2; }
    NUMBERLIST_WINE_DIR=$tree/wine
    [ "$dpi" = 96 ] || NUMBERLIST_WINE_DIR=$tree/wine-${dpi}dpi
fi
# A screen of more pixels per inch has more pixels: a window scaled up fits as it does at 96.
screen=$((1280 * dpi / 96))x$((1024 * dpi / 96))
mkdir -p "$NUMBERLIST_WINE_DIR"
state=$(cd "$NUMBERLIST_WINE_DIR" && pwd) # Wine takes only an absolute prefix

export WINEPREFIX=$state/prefix WINEARCH=win64 WINEDEBUG=-all
# No .NET or Gecko installer on the first start; and no menu entries or file types for the
# programs that run, which Wine would otherwise write into the user's desktop settings.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINELOADER WINESERVER

# The ctest run we belong to, named by its process and start time; nothing outside one.
run=${NUMBERLIST_WINE_RUN:-}
if [ -z "$run" ] && [ "$(cat "/proc/$PPID/comm" 2>/dev/null)" = ctest ]; then
    run="ctest $PPID $(cut -d ' ' -f 22 "/proc/$PPID/stat")"
    # A ctest run never shares a display: another run beside it (another build tree, another
    # developer) would take its focus and clipboard. A test that brings its own names its run.
    unset DISPLAY
fi

log=$state/wine.log

# The run's display, which outlives this script: an Xvfb with openbox, whose processes hold none
# of ctest's output pipes (or ctest would wait for them to end) nor the lock. Without a window
# manager Wine waits for one on every window it shows.
start_run_display() {
    local display
    if ! display=$(start_display "$state" openbox "$screen" 9>&-); then
        stop_display "$state"
        echo "wine-run.sh: no display for the run" >&2
        return 1
    fi
    echo "$display" >"$state/display"
}

stop_run() {
    local dir=
    [ ! -d "$WINEPREFIX" ] || dir=$(server_dir)
    wineserver -k >>"$log" 2>&1 9>&- || true
    # The server's folder outlives it, in the user's runtime folder or in TMPDIR: it goes once the
    # server has, and the folder of servers with it when no other is left there.
    if [ -n "$dir" ]; then
        wineserver -w >>"$log" 2>&1 9>&- || true
        rm -rf "$dir"
        rmdir "$(dirname "$dir")" 2>/dev/null || true
    fi
    rm -f "$state/keeper.pid"
    stop_display "$state"
    rm -f "$state/display"
}

# Settings that make Wine's windows the same on every machine. Wine's font mapper takes what the
# machine has for a face it lacks (Liberation Mono where fonts-liberation is installed, which
# draws a 21-pixel request 20 pixels high), so the fixed-pitch faces the program names or falls
# back to (Courier New) are pinned to the one the Windows suite installs.
configure_prefix() {
    # Debian's Wine looks for its own fonts (fonts-wine: MS Sans Serif, Tahoma, the Marlett of the
    # caption buttons) in a folder that does not resolve; the prefix's font folder has them.
    # Its MS Sans Serif is drawn from bitmaps, which Wine does not slant as Windows does for an
    # italic; Tahoma, an outline face of the same package, stands in for it (see below).
    local font
    for font in /usr/share/wine/fonts/*; do
        case ${font##*/} in ms_sans_serif.ttf | sserif*.fon) continue ;; esac
        [ -e "$font" ] && ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
    done
    local reg=$state/settings.reg
    cat >"$reg" <<EOF
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Lucida Console"="DejaVu Sans Mono"
"Courier New"="DejaVu Sans Mono"
"MS Sans Serif"="Tahoma"

[HKEY_CURRENT_USER\Control Panel\Desktop]
"CursorBlinkRate"="-1"
"LogPixels"=dword:$(printf %08x "$dpi")

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"
EOF
    wine regedit /S "$(winepath -w "$reg" 9>&-)" </dev/null >>"$log" 2>&1 9>&-
}

# The run's keeper (wine-run.sh --start names it), started unless it runs; in a run only.
keep_desktop() {
    local keeper pid
    [ -n "$run" ] && [ -s "$state/keeper" ] || return 0
    pid=$(cat "$state/keeper.pid" 2>/dev/null || true)
    [ -n "$pid" ] && running "$pid" && return 0
    keeper=$(cat "$state/keeper")
    [ -f "$keeper" ] || return 0
    # It says so once the desktop process runs; until then a program might start that itself.
    DISPLAY=$1 wine "$keeper" keep </dev/null >"$state/keeper.out" 2>>"$log" 9>&- &
    echo $! >"$state/keeper.pid"
    wait_for 30 grep -q '^kept' "$state/keeper.out" || echo "wine-run.sh: the desktop keeper did not start (see $log)" >&2
}

# Makes the prefix unless it was made for this run at this DPI (or, outside a run, unless there
# is one).
prepare() {
    local made="${run:-outside a run} at $dpi dpi"
    if [ -f "$state/made-for" ] && { [ -z "$run" ] || [ "$(cat "$state/made-for")" = "$made" ]; }; then
        return 0
    fi
    stop_run
    rm -rf "$WINEPREFIX" "$state/made-for"
    : >"$log"
    if [ -n "$run" ] && [ -z "${DISPLAY:-}" ]; then
        start_run_display
    fi
    local display=${DISPLAY:-$(cat "$state/display" 2>/dev/null || true)}
    mkdir -p "$WINEPREFIX"
    # The system's own processes start now, so they hold none of a test's output pipes; in a
    # run the server stays to its end and keeps them.
    if [ -n "$run" ]; then
        wineserver -p </dev/null >>"$log" 2>&1 9>&-
    fi
    local status=0
    DISPLAY=$display wineboot -i </dev/null >>"$log" 2>&1 9>&- || status=$?
    if [ "$status" -ne 0 ]; then
        echo "wine-run.sh: could not make the Wine prefix $WINEPREFIX: wineboot ended with $status (see $log)" >&2
        return 1
    fi
    DISPLAY=$display configure_prefix || status=$?
    if [ "$status" -ne 0 ]; then
        echo "wine-run.sh: could not set up the Wine prefix $WINEPREFIX: regedit ended with $status (see $log)" >&2
        return 1
    fi
    if [ -z "$run" ]; then
        wineserver -w 9>&-
    fi
    echo "$made" >"$state/made-for"
    [[ $run != "ctest "* ]] || end_with_ctest
}

# A ctest run's server and display end once its ctest has, whether or not its last test ended
# them: a ctest that only lists the tests (ctest -N, whose listing runs the test programs) has no
# last test, and one that is interrupted never gets there.
end_with_ctest() {
    local pid start
    read -r _ pid start <<<"$run"
    (
        while [ "$(cut -d ' ' -f 22 "/proc/$pid/stat" 2>/dev/null)" = "$start" ]; do sleep 1; done
        NUMBERLIST_WINE_DIR=$state "$here/wine-run.sh" --stop "$state" "$run"
    ) </dev/null >>"$log" 2>&1 9>&- &
}

# The run's server: its process, and the folder of its socket. Wine names that by the prefix's
# device and inode, in /tmp/.wine-UID; Debian's Wine in /run/user/UID/wine if there is one,
# or else in a folder of TMPDIR named in the prefix's file wineserver.
server_dir() {
    local dev ino
    read -r dev ino < <(stat -c '%d %i' "$WINEPREFIX")
    if [ -d "/run/user/$(id -u)" ]; then
        printf '/run/user/%s/wine/server-%x-%x\n' "$(id -u)" "$dev" "$ino"
    elif [ -s "$WINEPREFIX/wineserver" ]; then
        printf '%s/%s/server-%x-%x\n' "${TMPDIR:-/tmp}" "$(cat "$WINEPREFIX/wineserver")" "$dev" "$ino"
    else
        printf '/tmp/.wine-%s/server-%x-%x\n' "$(id -u)" "$dev" "$ino"
    fi
}
describe_server() {
    local dir pid found=
    dir=$(server_dir)
    for pid in $(pgrep -x wineserver64 || true; pgrep -x wineserver || true); do
        [ "/proc/$pid/cwd" -ef "$dir" ] || continue
        found=1
        echo "the prefix's wineserver runs: process $pid, started $(ps -o lstart= -p "$pid")"
    done
    [ -n "$found" ] || echo "no wineserver runs for the prefix"
    echo "its folder $dir:"
    ls -la --time-style=+%T.%N "$dir" 2>&1 | sed 's/^/  /'
}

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
set +e
wine "$program" "$@"
status=$?
set -e
# The display goes once Wine has let go of it.
timeout 20 wineserver -w || wineserver -k
stop_display "$private_display"
rm -rf "$private_display"
exit $status
