# Shared by the run and test commands: installs what is missing and builds.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${NUMBERLIST_BUILD:-$ROOT/build}

# Installs the Debian packages that are not there yet.
need_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(cmake ninja-build g++ clang-format libgtest-dev qt6-base-dev)
# The whole program is tested in a real window under Xvfb, with a window manager.
WINDOW_TEST_PACKAGES=(xvfb openbox xdotool x11-utils wmctrl xclip imagemagick)
# It is run on Wayland too, under a headless compositor.
WAYLAND_TEST_PACKAGES=(weston qt6-wayland)
# The installation is checked with the desktop's validators, and packaged with its dependencies.
PACKAGE_TEST_PACKAGES=(desktop-file-utils appstream dpkg-dev file)

configure_and_build() { # DIR [cmake options...]
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null && cmake --build "$dir" -j "$(nproc)"
}
