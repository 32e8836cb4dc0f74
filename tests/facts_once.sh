#!/usr/bin/env bash
# The tests know the main window's caption, its name and its start text from main_window.txt
# alone, in every language: a copy typed elsewhere would hold the program to an old text once
# the file changes.
set -euo pipefail
cd "$(dirname "$0")"
source ./lib.sh
status=0 seen=()
for key in caption form start_text; do
    value=$(main_window "$key") || exit 1
    [ -n "$value" ] || { echo "main_window.txt gives $key no value" >&2; exit 1; }
    [[ " ${seen[*]} " != *" $value "* ]] || continue # the same text under another key
    seen+=("$value")
    if grep -rnIwF --exclude=main_window.txt -- "$value" .; then
        echo "the lines above type main_window.txt's $key ($value) again: read it from there" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "the tests read the window's caption, name and start text from main_window.txt alone"
exit $status
