#!/usr/bin/env bash
# Installs what is missing, builds, and starts the window.
source "$(dirname "$0")/scripts/common.sh"

# Say so before installing or building anything that could not be shown.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "numberlist needs a graphical display, and neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
    exit 1
fi
need_packages "${BUILD_PACKAGES[@]}"
configure_and_build "$BUILD"
exec "$BUILD/app/numberlist"
