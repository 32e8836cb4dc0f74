# shellcheck shell=bash
# The prefix, wineserver and display that the programs of a run share, for wine-run.sh, which
# sources this; its functions work on the globals use_prefix sets.
#
# The programs of one run share a Wine prefix in the build tree (wine/prefix beside
# CMakeCache.txt; wine-run.sh's DIR or the program's folder says which tree), made anew for each ctest run so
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

# Which ends a run once its ctest has gone.
wine_run=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine-run.sh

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

# The prefix for a program or folder in a build tree, and the run it belongs to: sets dpi,
# screen, state (the folder of the prefix and the run's state), run and log, and exports Wine's
# environment for them.
use_prefix() { # WHERE
    local where=$1 tree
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
}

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
        NUMBERLIST_WINE_DIR=$state "$wine_run" --stop "$state" "$run"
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
