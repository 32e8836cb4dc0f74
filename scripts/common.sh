# shellcheck shell=bash disable=SC2034
# Shared by the run, test and benchmark commands: what they install, and how they build.
# Sourced; the scripts that source it set their own strict mode, and this holds it too.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${NUMBERLIST_BUILD:-$ROOT/build}
# How many jobs each build and each test run may start at once.
NUMBERLIST_JOBS=${NUMBERLIST_JOBS:-$(nproc)}

# What the program needs to build (its tests are configured with it, so GoogleTest too).
BUILD_PACKAGES=(cmake ninja-build g++ libgtest-dev qt6-base-dev)
# What a developer formats the sources with.
DEVELOPER_PACKAGES=(clang-format)
# The whole program is tested in a real window under Xvfb, with a window manager.
WINDOW_TEST_PACKAGES=(xvfb openbox xdotool x11-utils wmctrl xclip imagemagick)
# It is run on Wayland too, under a headless compositor.
WAYLAND_TEST_PACKAGES=(weston qt6-wayland)
# A screen reader's view of it: a private session bus, the accessibility bus, an AT-SPI client.
ACCESSIBILITY_TEST_PACKAGES=(xvfb dbus at-spi2-core python3-pyatspi)
# The installation is checked with the desktop's validators, packaged with its dependencies, and
# the package checked with lintian.
PACKAGE_TEST_PACKAGES=(desktop-file-utils appstream dpkg-dev file lintian)
# The suite under sanitizers, and the fuzz targets, are built with clang's runtime.
SANITIZER_PACKAGES=(clang libclang-rt-14-dev)
# The Windows build: cross-compiled with MinGW and tested under Wine, its windows under Xvfb
# with a window manager; DejaVu Sans Mono stands in for Lucida Console, which Wine lacks. The
# setup program is made with NSIS and the MSI with wixl.
WINDOWS_TEST_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64
    fonts-wine fonts-dejavu-core googletest python3 nsis wixl msitools "${WINDOW_TEST_PACKAGES[@]}")
# The benchmarks time the window under Xvfb too.
BENCH_PACKAGES=(xvfb)

# Installs the Debian packages that are not there yet.
need_packages() { # PACKAGE...
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -q &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Configures DIR with the options given and builds everything in it.
configure_and_build() { # DIR [cmake options...]
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null && cmake --build "$dir" -j "$NUMBERLIST_JOBS"
}

# Builds TARGET in DIR, configuring DIR first if it never was, and says nothing unless that fails:
# then it shows what the build said, which is kept in DIR/build-TARGET.log either way.
build_quietly() { # DIR TARGET
    local dir=$1 target=$2
    mkdir -p "$dir"
    local log=$dir/build-$target.log
    {
        { [ -f "$dir/build.ninja" ] || cmake -S "$ROOT" -B "$dir" -G Ninja; } &&
            cmake --build "$dir" --target "$target" -j "$NUMBERLIST_JOBS"
    } >"$log" 2>&1 && return 0
    cat "$log" >&2
    echo "Building $target failed; the output above is also in $log" >&2
    return 1
}

ctest_in() { # DIR [ctest options...]
    local dir=$1
    shift
    ctest --test-dir "$dir" --output-on-failure -j "$NUMBERLIST_JOBS" "$@"
}
