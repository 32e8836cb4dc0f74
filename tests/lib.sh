# shellcheck shell=bash
# The shell library of every test script under tests/ and of tests/wine/wine-run.sh; sourced, so
# the caller's strict mode holds. Its functions take what they need as arguments and print what
# they find; they report a failure by their status and a message on stderr, and leave it to the
# caller to fail, which ends the test (fail_later notes a failure and goes on). The only state is
# the test's, declared here, for the test that calls begin_test:
#   TEST_WORK  a folder of the test's own, removed when it ends; the program's output goes to
#              TEST_WORK/program.log, which fail shows
#   TEST_OUT   where fail keeps a screenshot of the screen (failure.png); none when empty
#   TEST_PIDS  processes that end when the test ends; a test adds to it
#   TEST_LOG_HIDE  a pattern of lines of the program's output that fail leaves out; none when empty
#   TEST_FAILURES  how many failures fail_later has noted
TEST_WORK=
TEST_OUT=
TEST_PIDS=()
TEST_LOG_HIDE=
TEST_FAILURES=0

# Runs CMD until it succeeds; fails once TIMEOUT whole seconds have passed without that.
wait_for() { # TIMEOUT CMD...
    local end=$((${EPOCHREALTIME/[.,]/} + $1 * 1000000))
    shift
    until "$@"; do
        [ "${EPOCHREALTIME/[.,]/}" -lt "$end" ] || return 1
        sleep 0.05
    done
}

# Whether the process still runs: a child that has ended is a zombie until it is waited for,
# and kill -0 still finds that.
running() { # PID
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

# The main window's places and texts as every test knows them, written down once for every
# language in tests/main_window.txt.
MAIN_WINDOW_FACTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/main_window.txt

# The value of KEY there; fails naming a key it does not give.
main_window() { # KEY
    awk -v key="$1" 'index($0, key "=") == 1 { print substr($0, length(key) + 2); found = 1; exit }
        END { exit !found }' "$MAIN_WINDOW_FACTS" || { echo "tests/main_window.txt gives no $1" >&2; return 1; }
}

# The conversion error's message for ITEM, as the error box shows it, with its full stop.
not_an_integer() { # ITEM
    local format
    format=$(main_window not_an_integer) || return 1
    printf '%s.\n' "${format/\%s/"$1"}"
}

# LEFT TOP WIDTH HEIGHT of the window (its frame, on the screen) or of one of its controls (in
# its client area).
place() { # NAME
    main_window "place.$1"
}

# X Y of the middle of NAME's place.
middle() { # NAME
    local left top width height
    read -r left top width height <<<"$(place "$1")" || return 1
    echo "$((left + width / 2)) $((top + height / 2))"
}

# The one place the whole-program tests start an X server: an Xvfb of its own, with openbox on it
# when asked. Both are in a session of their own and hold none of the caller's output, so they may
# outlive it (a caller holding a descriptor they must not keep closes it for the call, `9>&-`).
# Prints the DISPLAY; DIR keeps their logs and their processes (DIR/display.pids), which
# stop_display ends. The screen is 1280x1024 unless SIZE says otherwise.
start_display() { # DIR [openbox|""] [SIZE]
    local dir=$1 wm=${2:-} size=${3:-1280x1024} display
    rm -f "$dir/xvfb.display" "$dir/display.pids"
    # No reset when its last client goes: a server resetting closes the connections that come
    # meanwhile, so a client starting as another left (openbox as wm_up's xprop went) was now and
    # then turned away, the more often the busier the machine (the reset compiles the keyboard's
    # map again).
    setsid Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp 3>"$dir/xvfb.display" \
        </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >>"$dir/display.pids"
    wait_for 10 test -s "$dir/xvfb.display" || { echo "Xvfb did not start (see $dir/xvfb.log)" >&2; return 1; }
    display=":$(cat "$dir/xvfb.display")"
    if [ "$wm" = openbox ]; then
        # A machine that is busy enough can see openbox give up on its first start: once more.
        local try
        for try in 1 2; do
            # Its own log goes to the cache folder, the test's and not the user's.
            DISPLAY=$display XDG_CACHE_HOME=$dir setsid openbox --sm-disable </dev/null >>"$dir/openbox.log" 2>&1 &
            echo $! >>"$dir/display.pids"
            wait_for 20 wm_up "$display" && break
            if [ "$try" -eq 2 ]; then
                echo "openbox did not start on $display: $(cat "$dir/openbox.log")" >&2
                display_state "$dir" >&2
                return 1
            fi
        done
    fi
    echo "$display"
}
# What the display of DIR is doing, for a test whose clients it does not answer: whether its
# server runs and where it waits, what it runs (the keyboard's compiler at its start), who listens
# on its sockets, what each does with a new client, and how many connections wait there.
display_state() { # DIR
    local dir=$1 number xvfb
    number=$(cat "$dir/xvfb.display" 2>/dev/null) || return 0
    xvfb=$(head -n 1 "$dir/display.pids" 2>/dev/null)
    echo "--- display :$number:"
    if running "$xvfb"; then
        echo "Xvfb (process $xvfb) runs, in state $(cut -d ' ' -f 3 "/proc/$xvfb/stat"), waiting in $(cat "/proc/$xvfb/wchan" 2>/dev/null)"
        ps -o pid=,stat=,etimes=,args= --ppid "$xvfb" | sed 's/^/  its child: /'
    else
        echo "Xvfb (process $xvfb) has ended"
    fi
    echo "it said: $(cat "$dir/xvfb.log")"
    echo "its socket: $(stat -c '%n, made %y' "/tmp/.X11-unix/X$number" 2>&1)"
    listeners "/tmp/.X11-unix/X$number"
    # What each socket does with a connection and the protocol's first request.
    command -v python3 >/dev/null && python3 - "$number" <<'EOF'
import socket, struct, sys
for name, address in (('abstract', '\0/tmp/.X11-unix/X' + sys.argv[1]), ('file', '/tmp/.X11-unix/X' + sys.argv[1])):
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.settimeout(5)
    try:
        connection.connect(address)
        connection.sendall(struct.pack('<cxHHHHxx', b'l', 11, 0, 0, 0))
        head = connection.recv(8)
        if len(head) < 8:
            print(f'its {name} socket: closed after {len(head)} bytes of an answer')
        elif head[0] == 1:
            print(f'its {name} socket: the server takes the client')
        else:
            print(f'its {name} socket: the server refuses the client: {connection.recv(head[1])!r}')
    except OSError as error:
        print(f'its {name} socket: {error}')
    finally:
        connection.close()
EOF
    # How many connections, those clients' too, wait to be taken (ss: iproute2, where installed).
    if command -v ss >/dev/null; then
        ss -xl | awk -v path="/tmp/.X11-unix/X$number" '$5 == path || $5 == "@" path { print $5 ": " $3 " waiting, of " $4 }'
    fi
}

# Who listens on the socket PATH and on its abstract twin (@PATH), as "@PATH: process PID (NAME)".
listeners() { # PATH
    local inode name pid
    # /proc/net/unix: ... Inode Path; the state 01 is a listening socket.
    awk -v path="$1" '($NF == path || $NF == "@" path) && $6 == "01" { print $7, $NF }' /proc/net/unix |
        while read -r inode name; do
            pid=$(find /proc/[0-9]*/fd -lname "socket:\[$inode\]" 2>/dev/null | head -n 1 | cut -d/ -f3)
            echo "$name: process ${pid:-?} ($(cat "/proc/${pid:-0}/comm" 2>/dev/null || echo gone))"
        done
}

# The display of a test of the whole program: an X server of its own with openbox, and nothing
# of the caller's Wayland or Qt platform.
use_own_display() {
    DISPLAY=$(start_display "$TEST_WORK" openbox) || fail "no display"
    export DISPLAY
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

# Starts the program in the background, its output in the test's log; $! is its process id.
start_program() { # PROGRAM
    "$1" >"$TEST_WORK/program.log" 2>&1 &
    TEST_PIDS+=("$!")
}

# Waits for the program PID; its exit status is this function's. One that a signal ended fails
# the test, the message ending with WHEN.
wait_program() { # PID [WHEN]
    local status=0
    wait "$1" || status=$?
    [ "$status" -lt 128 ] || fail "the program was killed by signal $((status - 128))${2:+ $2}"
    return "$status"
}

# Whether the process has ended (a zombie has).
has_ended() { # PID
    ! running "$1"
}

# Closes the main window as its user would (the window manager's close) and waits for the program
# PID to end with status 0; fails the test, naming WHO (the program, say), where it does not.
close_and_end() { # PID [WHO]
    local pid=$1 who=${2:-the program} status=0
    wmctrl -c "$(main_window caption)"
    wait_for 10 has_ended "$pid" || fail "$who did not end when its window was closed"
    wait_program "$pid" "when its window was closed" || status=$?
    [ "$status" -eq 0 ] || fail "$who ended with status $status when its window was closed"
}

# Whether the window manager has finished starting: openbox names its theme on the root window
# once it has. A window mapped before then, while openbox takes in the windows already there,
# may be left unmapped and unmanaged.
wm_up() { # DISPLAY
    local props id
    props=$(DISPLAY=$1 xprop -root _NET_SUPPORTING_WM_CHECK _OB_THEME 2>/dev/null) || return 1
    grep -q '^_OB_THEME(UTF8_STRING) = ' <<<"$props" || return 1
    id=$(sed -n 's/^_NET_SUPPORTING_WM_CHECK(WINDOW): window id # //p' <<<"$props")
    # The window named there lives as long as its window manager, where the root's properties
    # outlive one that has gone (the server does not reset).
    [ -n "$id" ] && DISPLAY=$1 xprop -id "$id" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
}

# Whether everything start_display started in DIR still runs.
display_running() { # DIR
    local pid
    [ -s "$1/display.pids" ] || return 1
    while read -r pid; do running "$pid" || return 1; done <"$1/display.pids"
}

# Whether the D-Bus session the caller runs in has its accessibility bus.
accessibility_bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

# Runs CMD on a private D-Bus session bus of the test's own (session-bus.conf), which starts no
# desktop service; what the bus says goes to XDG_RUNTIME_DIR/session.log, and its notes on the
# accessibility services it meets are left out of what it then shows.
private_session() { # CMD...
    local status=0
    unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
    dbus-run-session --config-file="$(dirname "${BASH_SOURCE[0]}")/session-bus.conf" -- "$@" \
        2>"$XDG_RUNTIME_DIR/session.log" || status=$?
    grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' \
        -e 'SpiRegistry daemon' "$XDG_RUNTIME_DIR/session.log" >&2 || true
    return $status
}

# Starts the accessibility bus of the caller's D-Bus session, its log in XDG_RUNTIME_DIR/bus.log;
# it is one of the test's processes.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$XDG_RUNTIME_DIR/bus.log" 2>&1 &
    TEST_PIDS+=("$!")
    wait_for 10 accessibility_bus_up || fail "the accessibility bus did not start: $(cat "$XDG_RUNTIME_DIR/bus.log")"
}

# Ends what start_display started in DIR. A process that has ended may have left its number to
# another (numbers come round again within a minute on a busy machine): only a process whose
# output is still DIR's log is one of ours.
stop_display() { # DIR
    local pid
    [ -f "$1/display.pids" ] || return 0
    while read -r pid; do
        if [ "/proc/$pid/fd/1" -ef "$1/xvfb.log" ] || [ "/proc/$pid/fd/1" -ef "$1/openbox.log" ]; then
            kill "$pid" 2>/dev/null || true
        fi
    done <"$1/display.pids"
    rm -f "$1/display.pids"
}

# The window manager's frame around an X window: its ancestor that is a child of the root.
frame_of() { # WINDOW
    local frame=$1 parent root
    while :; do
        parent=$(xwininfo -children -id "$frame" | awk '/Parent window id/ {print $4}')
        root=$(xwininfo -children -id "$frame" | awk '/Root window id/ {print $4}')
        [ "$parent" = "$root" ] && break
        frame=$parent
    done
    echo "$frame"
}

# LEFT TOP WIDTH HEIGHT of an X window on the screen.
geometry() { # WINDOW
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# Sets up the test's state (above): TEST_WORK made, TEST_OUT the folder given (made, its old
# failure.png gone), and end_test on exit.
begin_test() { # [OUT_DIR]
    TEST_OUT=${1:-}
    if [ -n "$TEST_OUT" ]; then
        mkdir -p "$TEST_OUT"
        rm -f "$TEST_OUT/failure.png"
    fi
    TEST_WORK=$(mktemp -d)
    chmod 700 "$TEST_WORK"
    TEST_PIDS=()
    trap end_test EXIT
    apart_from_callers_session
}

# The caller's desktop session is not the test's: what the test starts reaches neither its display
# (a test that shows a window starts a display of its own), nor its session bus (where it would
# start the desktop's services, which outlive the test), nor its accessibility bus (where a screen
# reader would meet the test's windows). The bus address names a socket that cannot exist, so that
# no D-Bus library falls back to starting a bus of its own.
apart_from_callers_session() {
    unset DISPLAY WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS
    export DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null/no-session-bus
}

# Begins a test (begin_test) with a Wine of its own: the run NAME in STATE_DIR, made anew, whose
# wineserver and display end with the test.
begin_wine_test() { # WINE_RUN STATE_DIR NAME [OUT_DIR]
    export NUMBERLIST_WINE_DIR=$2 NUMBERLIST_WINE_RUN="$3 $$"
    begin_test "${4:-}"
    # shellcheck disable=SC2064 # the program is the one named now
    trap "$(printf '%q' "$1") --stop || true; end_test" EXIT
}

# Ends the test's processes and its display, and removes its folder. Only those still running:
# the number of one already waited for may be another test's process by now.
end_test() {
    local pid running_jobs
    running_jobs=" $(jobs -pr | tr '\n' ' ') "
    for pid in "${TEST_PIDS[@]}"; do
        if [[ $running_jobs == *" $pid "* ]]; then kill "$pid" 2>/dev/null || true; fi
    done
    if [ -n "$TEST_WORK" ]; then
        stop_display "$TEST_WORK"
        unmount_below "$TEST_WORK"
        rm -rf "$TEST_WORK"
    fi
}

# Unmounts what is mounted below DIR, deepest first: a service that a program started, on a bus
# other than the test's own, may have mounted a file system in the runtime folder (a desktop's
# document portal mounts one at doc/), and a mount left behind would keep the folder.
unmount_below() { # DIR
    local target
    findmnt -rn -o TARGET | awk -v dir="$1/" 'index($0, dir) == 1' | sort -r | while read -r target; do
        fusermount3 -uz "$target" 2>/dev/null || fusermount -uz "$target" 2>/dev/null ||
            umount -l "$target" 2>/dev/null || echo "could not unmount $target" >&2
    done
}

# Gives the test a runtime folder of its own: XDG_RUNTIME_DIR, for buses, sockets and logs, is
# TEST_WORK.
private_runtime_dir() {
    begin_test ""
    export XDG_RUNTIME_DIR=$TEST_WORK
}

# Ends the test: says why, shows what the program said and, on the test's own display, the
# windows there and a screenshot of the screen.
fail() { # MESSAGE...
    echo "FAIL: $*" >&2
    if [ -n "$TEST_WORK" ] && [ -s "$TEST_WORK/program.log" ]; then
        echo "--- the program said:" >&2
        if [ -n "$TEST_LOG_HIDE" ]; then
            grep -v -e "$TEST_LOG_HIDE" "$TEST_WORK/program.log" || true
        else
            cat "$TEST_WORK/program.log"
        fi | head -c 20000 >&2
    fi
    if [ -n "${DISPLAY:-}" ] && [ -n "$TEST_WORK" ] && [ -s "$TEST_WORK/xvfb.display" ]; then
        display_state "$TEST_WORK" >&2
        echo "--- the named windows on the display, and whether each is mapped:" >&2
        local line id
        xwininfo -root -tree 2>/dev/null | grep '"' | head -n 40 | while IFS= read -r line; do
            id=$(awk '{print $1}' <<<"$line")
            echo "$line $(xwininfo -id "$id" 2>/dev/null | awk '/Map State/ {print $3}')"
        done >&2 || true
    fi
    if [ -n "$TEST_WORK" ] && [ -s "$TEST_WORK/openbox.log" ]; then
        echo "--- openbox said:" >&2
        tail -n 20 "$TEST_WORK/openbox.log" >&2
    fi
    if [ -n "$TEST_OUT" ] && [ -n "${DISPLAY:-}" ]; then
        import -window root "$TEST_OUT/failure.png" 2>/dev/null || true
    fi
    exit 1
}

# Notes a failure and goes on, so that one run names every one; the test ends with
# end_checks.
fail_later() { # MESSAGE...
    echo "FAIL: $*" >&2
    TEST_FAILURES=$((TEST_FAILURES + 1))
}

# Ends the test with failure when fail_later noted any.
end_checks() {
    [ "$TEST_FAILURES" -eq 0 ] || exit 1
}
