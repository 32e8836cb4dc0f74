#!/usr/bin/env bash
# What the compiler cannot see of the layers' direction. Each target finds only the folders it
# links (a core file that names a toolkit's header does not compile; the seam tests prove it),
# but a quoted include also finds files beside the one that includes it. So no include climbs
# out of its folder, the core names no backend's header, and a backend knows the core only by
# the backend's interface and its value types.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
forbid() { # WHAT PATTERN FILES...
    local what=$1 pattern=$2
    shift 2
    [ $# -gt 0 ] || return 0
    if grep -nE "$pattern" "$@"; then
        echo "the lines above include $what" >&2
        status=1
    fi
}
sources() { # FOLDER...: the C++ files in them, not in their subfolders
    find "$@" -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \) | sort
}
mapfile -t ours < <(sources numberlist vcl vcl/qt vcl/win32 vcl/web vcl/memory ui app)
mapfile -t core < <(sources vcl)
mapfile -t backends < <(sources vcl/qt vcl/win32 vcl/web vcl/memory)

forbid "a file outside their folder" '^#include "([^"]*/)?\.\./' "${ours[@]}"
forbid "a backend's header" '^#include "(vcl/)?(qt|win32|web|memory)/|^#include "Memory[A-Za-z]*\.h"' "${core[@]}"
# A backend sees the seam (Native.h) and the values it passes (Graphics.h, WindowState.h, the
# words of NativeTexts.h), and these see nothing more of the core: not the forms and controls
# (Forms.h, Controls.h, StdCtrls.h), nor the description and its reading (Description.h,
# DescribedGraphics.h), nor the error box's text (ErrorBoxText.h, Texts.h).
seam_headers=(vcl/Native.h vcl/Graphics.h vcl/WindowState.h vcl/NativeTexts.h)
if grep -nE '^#include "vcl/[A-Za-z]+\.h"' "${backends[@]}" "${seam_headers[@]}" |
    grep -vE ':#include "vcl/(Native|Graphics|WindowState|NativeTexts)\.h"'; then
    echo "the lines above include more of the core than a backend needs" >&2
    status=1
fi
[ $status -eq 0 ] && echo "no include climbs out of its folder or past the backend's interface"
exit $status
