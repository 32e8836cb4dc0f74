#!/usr/bin/env bash
# Runs a Windows program under Wine the same way every time; CTest runs every cross-built test
# through it (the toolchain's CMAKE_CROSSCOMPILING_EMULATOR).
#
#   wine-run.sh PROGRAM [ARGS...]   runs the program (a file, or one of Wine's by name: start,
#                                   cmd, ...); exits with its exit status
#   wine-run.sh --start [DIR]       begins a run: prefix, display and wineserver (CTest fixture)
#   wine-run.sh --stop [DIR]        ends it: the wineserver and the run's display go
#
# The programs of one run share a Wine prefix in the build tree (wine/prefix beside
# CMakeCache.txt; DIR or the program's folder says which tree), made anew for each ctest run so
# nothing one run leaves in it reaches the next, with a wineserver kept alive for the whole run
# so each program starts at once, and one display: DISPLAY if set, else an Xvfb of the run's own
# with openbox. A call from outside a ctest run (a benchmark, by hand) uses the prefix as it is,
# making it if there is none, with an Xvfb and openbox of its own if DISPLAY is unset.
#
# Environment: NUMBERLIST_WINE_DIR  the folder for the prefix and the run's state (default
#                                   above); a test that needs a Wine of its own names another
#              NUMBERLIST_WINE_RUN  names the run; by default the ctest process that runs us
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../e2e/lib.sh"

usage() {
    sed -n '4,7p' "${BASH_SOURCE[0]}" | sed 's/^# *//' >&2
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
if [ -z "${NUMBERLIST_WINE_DIR:-}" ]; then
    tree=$(build_tree "$where") || { echo "wine-run.sh: $where is in no build tree; set NUMBERLIST_WINE_DIR" >&2; exit 2; }
    NUMBERLIST_WINE_DIR=$tree/wine
fi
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
fi

log=$state/wine.log

# The run's display, which outlives this script: an Xvfb with openbox, whose processes hold none
# of ctest's output pipes (or ctest would wait for them to end) nor the lock. Without a window
# manager Wine waits for one on every window it shows.
start_run_display() {
    local display
    if ! display=$(start_display "$state" openbox 9>&-); then
        stop_display "$state"
        echo "wine-run.sh: no display for the run" >&2
        return 1
    fi
    echo "$display" >"$state/display"
}

stop_run() {
    wineserver -k >>"$log" 2>&1 9>&- || true
    stop_display "$state"
    rm -f "$state/display"
}

# Settings that make Wine's windows the same on every machine.
configure_prefix() {
    # Debian's Wine looks for its own fonts (fonts-wine: MS Sans Serif, Tahoma, the Marlett of the
    # caption buttons) in a folder that does not resolve; the prefix's font folder has them.
    local font
    for font in /usr/share/wine/fonts/*; do
        [ -e "$font" ] && ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
    done
    local reg=$state/settings.reg
    cat >"$reg" <<'EOF'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Lucida Console"="DejaVu Sans Mono"

[HKEY_CURRENT_USER\Control Panel\Desktop]
"CursorBlinkRate"="-1"
"LogPixels"=dword:00000060

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"
EOF
    wine regedit /S "$(winepath -w "$reg" 9>&-)" </dev/null >>"$log" 2>&1 9>&-
}

# Makes the prefix unless it was made for this run (or, outside a run, unless there is one).
prepare() {
    if [ -f "$state/made-for" ] && { [ -z "$run" ] || [ "$(cat "$state/made-for")" = "$run" ]; }; then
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
    if ! DISPLAY=$display wineboot -i </dev/null >>"$log" 2>&1 9>&- || ! DISPLAY=$display configure_prefix; then
        echo "wine-run.sh: could not make the Wine prefix $WINEPREFIX (see $log)" >&2
        return 1
    fi
    if [ -z "$run" ]; then
        wineserver -w 9>&-
    fi
    echo "${run:-outside a run}" >"$state/made-for"
}

# One run's setup at a time; the others wait for it. What starts meanwhile is told to close
# the lock's descriptor: a server that kept it would hold the lock for as long as it lives.
exec 9>"$state/lock"
flock 9

case $mode in
stop)
    stop_run
    exit 0
    ;;
start)
    [ -n "$run" ] || run="by hand $$"
    NUMBERLIST_WINE_RUN=$run prepare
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
elif [ -z "${DISPLAY:-}" ]; then
    if [ -s "$state/display" ] && display_running "$state"; then
        DISPLAY=$(cat "$state/display") # a run is under way: join it
    else
        private_display=$(mktemp -d)
        if ! DISPLAY=$(start_display "$private_display" openbox 9>&-); then
            stop_display "$private_display"
            echo "wine-run.sh: no display (see $private_display)" >&2
            exit 1
        fi
    fi
fi
export DISPLAY
flock -u 9
exec 9>&-

if [ -z "$private_display" ]; then
    exec wine "$program" "$@"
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
