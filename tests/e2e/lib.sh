# shellcheck shell=bash
# Shared by the whole-program tests; sourced, so the caller's strict mode holds.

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

# The Left, Top, Width and Height of each object in a window description, one line each:
# NAME LEFT TOP WIDTH HEIGHT, the window first. Only an object's own values count, not those of
# a property such as Font.Height, nor those of the objects inside it.
layout() { # DFM_FILE
    awk '
        { sub(/\r$/, "") }
        $1 == "object" { name = $2; sub(/:$/, "", name); stack[++depth] = name; order[++n] = name; next }
        $1 == "end" { depth--; next }
        depth > 0 && $2 == "=" && $1 ~ /^(Left|Top|Width|Height)$/ { value[stack[depth], $1] = $3 }
        END {
            for (i = 1; i <= n; i++) {
                o = order[i]
                print o, value[o, "Left"], value[o, "Top"], value[o, "Width"], value[o, "Height"]
            }
        }' "$1"
}

# Fills the arrays left, top, width and height (declared by the caller with declare -A) with the
# bounds the description gives each object, and checks that the objects named are there.
read_layout() { # DFM_FILE NAME...
    local dfm=$1 name l t w h
    shift
    while read -r name l t w h; do
        [ -n "$h" ] || fail "the window description gives $name no complete bounds"
        left[$name]=$l top[$name]=$t width[$name]=$w height[$name]=$h
    done < <(layout "$dfm")
    for name in "$@"; do [ -n "${left[$name]:-}" ] || fail "the description has no $name"; done
}

# Starts an X server of its own with openbox on it and exports its DISPLAY; the caller's fail
# reports a failure, its pids array gets the processes to end and WORK_DIR their logs.
start_desktop() { # WORK_DIR
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" &
    pids+=($!)
    wait_for 10 test -s "$1/display" || fail "Xvfb did not start"
    DISPLAY=":$(cat "$1/display")"
    export DISPLAY
    openbox --sm-disable >"$1/openbox.log" 2>&1 &
    pids+=($!)
    wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_for 10 wm_up || fail "openbox did not start"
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

# Gives the test a runtime folder of its own (XDG_RUNTIME_DIR, for buses, sockets and logs) and
# a pids array whose processes end, with the folder, when the test does.
private_runtime_dir() {
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    chmod 700 "$XDG_RUNTIME_DIR"
    pids=()
    trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
}

# Sets up a test of the program's window: OUT_DIR for its screenshots, work a folder of its own,
# pids the processes that end with it (end_window_test, on exit), and a fail that says why, shows
# what the program said (work/program.log) and keeps a screenshot of the screen.
window_test() { # OUT_DIR
    out=$1
    mkdir -p "$out"
    rm -f "$out/failure.png"
    work=$(mktemp -d)
    pids=()
    trap end_window_test EXIT
}
end_window_test() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/program.log" ] && { echo "--- the program said:" >&2; head -c 20000 "$work/program.log" >&2; }
    import -window root "$out/failure.png" 2>/dev/null || true
    exit 1
}
