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
