#!/usr/bin/env bash
# ./run.sh as a plain start meets it, with the program built: in an environment of nothing but a
# path, a home and a display, as sudo leaves it (no XDG_RUNTIME_DIR); with a runtime folder that
# is not the user's alone, as su leaves the user's to root; and with a session's own. It must say
# nothing at all, the toolkit included, show the window, give the program a runtime folder of the
# user's alone (the session's where it is one, build/runtime/ where not), and end with status 0
# when the window is closed.
# Usage: run_script.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib.sh"
sources=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
begin_test ""
caption=$(main_window caption) || fail "no caption"
use_own_display
mkdir "$TEST_WORK/home" "$TEST_WORK/session" "$TEST_WORK/shared"
chmod 700 "$TEST_WORK/session"
chmod 755 "$TEST_WORK/shared"

# CASE|what the session sets besides|the runtime folder the program must get
cases=(
    "no-runtime-folder||$build/runtime"
    "shared-runtime-folder|XDG_RUNTIME_DIR=$TEST_WORK/shared|$build/runtime"
    "session|XDG_RUNTIME_DIR=$TEST_WORK/session|$TEST_WORK/session"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name session expected <<<"$row"
    # shellcheck disable=SC2086 # $session is one assignment or none
    env -i PATH="$PATH" HOME="$TEST_WORK/home" DISPLAY="$DISPLAY" NUMBERLIST_BUILD="$build" $session \
        "$sources/run.sh" >"$TEST_WORK/program.log" 2>&1 &
    app=$!
    TEST_PIDS+=("$app")
    timeout 60 xdotool search --sync --onlyvisible --name "^$caption\$" >/dev/null ||
        fail "$name: run.sh showed no window captioned $caption"
    # run.sh became the program (exec), so its process is the program's.
    runtime=$(tr '\0' '\n' <"/proc/$app/environ" | sed -n 's/^XDG_RUNTIME_DIR=//p')
    [ "$runtime" = "$expected" ] || fail "$name: the program's runtime folder is '$runtime', not $expected"
    [ "$(stat -c '%u %a' "$runtime")" = "$(id -u) 700" ] ||
        fail "$name: the runtime folder $runtime is $(stat -c 'owned by %u with mode %a' "$runtime"), not the user's alone"
    close_and_end "$app" "$name: run.sh"
    [ ! -s "$TEST_WORK/program.log" ] || fail "$name: run.sh said something (below), where it should say nothing"
done
echo "run.sh started the program in silence, each time with a runtime folder of the user's alone: ${cases[*]%%|*}"
