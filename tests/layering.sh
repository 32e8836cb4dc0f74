#!/usr/bin/env bash
# The layers keep their direction: the number list and the layer's core know no toolkit, the
# number list and the layer know nothing of each other, and each backend's headers stay its own.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
forbid() { # WHAT PATTERN FILES...
    local what=$1 pattern=$2
    shift 2
    if grep -nE "$pattern" "$@"; then
        echo "the lines above include $what" >&2
        status=1
    fi
}
toolkit='^#include <(Q[A-Za-z]*|windows\.h|commctrl\.h|[a-z]+api\.h)>'
backend='^#include "(vcl/)?(qt|win32)/|^#include "(Qt|Win)[A-Za-z]*\.h"'
core=(vcl/*.h vcl/*.cpp)
above=(ui/*.h ui/*.cpp app/*.cpp)
forbid "a toolkit's header" "$toolkit" numberlist/*.h numberlist/*.cpp "${core[@]}" "${above[@]}"
forbid "a backend's own header" "$backend" numberlist/*.h numberlist/*.cpp "${core[@]}" "${above[@]}"
forbid "the layer" '^#include "vcl/' numberlist/*.h numberlist/*.cpp
forbid "the number list" '^#include "numberlist/' vcl/*.h vcl/*.cpp vcl/*/*.h vcl/*/*.cpp
mapfile -t qt_files < <(find vcl/qt -name '*.h' -o -name '*.cpp')
forbid "another toolkit" '^#include <(windows\.h|commctrl\.h)>' "${qt_files[@]}"
if [ -d vcl/win32 ]; then
    mapfile -t win32_files < <(find vcl/win32 -name '*.h' -o -name '*.cpp')
    forbid "Qt" '^#include <Q' "${win32_files[@]}"
fi
[ $status -eq 0 ] && echo "every layer includes only what it may"
exit $status
