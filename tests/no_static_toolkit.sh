#!/usr/bin/env bash
# Everything a backend keeps while its toolkit runs is the toolkit's (vcl/Native.h): no backend
# source holds a toolkit or a window in a static or namespace-scope variable, as a pointer, a
# reference, a smart pointer or a handle. The code puts nothing of a namespace in from the left,
# so a declaration there starts at the line's start; a static one inside a class or a function
# says so.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t backends < <(find vcl/qt vcl/win32 vcl/web vcl/memory \( -name '*.h' -o -name '*.cpp' \) | sort)
held='[A-Za-z0-9_:]*(Toolkit|Window|Widget)[A-Za-z0-9_]*'
type="((const|volatile) )*(${held} *[*&]+|(std::)?(unique_ptr|shared_ptr|weak_ptr|QPointer|reference_wrapper|optional)<[^;=]*${held}[^;=]*> *|HWND +)"
name=' *(const )?[A-Za-z_][A-Za-z_0-9]* *(=|;|\{|\[)'
specifiers='((static|inline|extern|thread_local|constinit|constexpr) +)'
if grep -nE "^${specifiers}*${type}${name}|^[[:space:]]+${specifiers}*static +${specifiers}*${type}${name}" "${backends[@]}"; then
    echo "the lines above keep a toolkit or a window outside the toolkit" >&2
    exit 1
fi
echo "no backend keeps a toolkit or a window in a static or namespace-scope variable"
