#!/usr/bin/env bash
# Installs what is missing, builds the program (and nothing else it does not need), and starts
# the window. The build says nothing unless it fails.
# With --web it builds the page's folder instead (build-web/numberlist-web/), serves it on
# 127.0.0.1 (port NUMBERLIST_WEB_PORT, 8000 unless set) and prints the address to open.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

if [ "${1:-}" = --web ]; then
    need_packages "${WEB_BUILD_PACKAGES[@]}"
    web=${NUMBERLIST_WEB_BUILD:-$ROOT/build-web}
    web_build_packages "$web"
    build_quietly web web_dist "$web"
    exec node "$ROOT/packaging/web/serve.mjs" "$web/numberlist-web" "${NUMBERLIST_WEB_PORT:-8000}"
fi

# Say so before installing or building anything that could not be shown.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "numberlist needs a graphical display, and neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
    exit 1
fi
need_packages "${BUILD_PACKAGES[@]}"
build_quietly default numberlist "$BUILD"
# Where the session gives no runtime folder of the user's alone (sudo leaves none, su the user's),
# Qt warns that it falls back to one in /tmp: the program gets one in the build folder instead.
if [ "$(stat -c '%u %a %F' -- "${XDG_RUNTIME_DIR:-}" 2>/dev/null)" != "$(id -u) 700 directory" ]; then
    export XDG_RUNTIME_DIR=$BUILD/runtime
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
fi
exec "$BUILD/app/numberlist"
