#!/usr/bin/env bash
# Installs what is missing, builds the program (and nothing else it does not need), and starts
# the window. The build says nothing unless it fails.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

# Say so before installing or building anything that could not be shown.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "numberlist needs a graphical display, and neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
    exit 1
fi
need_packages "${BUILD_PACKAGES[@]}"
build_quietly default numberlist "$BUILD"
exec "$BUILD/app/numberlist"
