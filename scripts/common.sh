# shellcheck shell=bash disable=SC2034
# Shared by the run, test and benchmark commands: what they install, and how they build.
# Sourced; the scripts that source it set their own strict mode, and this holds it too.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${NUMBERLIST_BUILD:-$ROOT/build}
# How many jobs each build and each test run may start at once.
NUMBERLIST_JOBS=${NUMBERLIST_JOBS:-$(nproc)}

# What the program needs to build (its tests are configured with it, so GoogleTest too).
BUILD_PACKAGES=(cmake ninja-build g++ libgtest-dev qt6-base-dev libxcb1-dev)
# The icon files are made from the drawings with ImageMagick and icoutils (ui/make_icons.sh), and
# the suite makes them again to check the committed ones, on Linux and for Windows.
ICON_PACKAGES=(imagemagick icoutils)
# What a developer formats the sources with, and what the suite checks every script with.
DEVELOPER_PACKAGES=(clang-format shellcheck "${ICON_PACKAGES[@]}")
# The whole program is tested in a real window under Xvfb, with a window manager; xrandr
# (x11-xserver-utils) splits a screen into monitors.
WINDOW_TEST_PACKAGES=(xvfb openbox xdotool x11-utils x11-xserver-utils wmctrl xclip imagemagick)
# It is run on Wayland too, under a headless compositor.
WAYLAND_TEST_PACKAGES=(weston qt6-wayland)
# A screen reader's view of it: a private session bus, the accessibility bus, an AT-SPI client.
ACCESSIBILITY_TEST_PACKAGES=(xvfb dbus at-spi2-core python3-pyatspi)
# The installation is checked with the desktop's validators and read as a desktop reads it
# (xmllint), packaged with its dependencies, the package checked with lintian, and the program's
# hardening with hardening-check (devscripts).
PACKAGE_TEST_PACKAGES=(desktop-file-utils appstream libxml2-utils dpkg-dev file lintian devscripts)
# The suite under sanitizers, and the fuzz targets, are built with clang's runtime.
SANITIZER_PACKAGES=(clang libclang-rt-14-dev)
# The Windows build: cross-compiled with MinGW and tested under Wine, its windows under Xvfb
# with a window manager; DejaVu Sans Mono stands in for Lucida Console, which Wine lacks. The
# setup program is made with NSIS and the MSI with wixl, its summary set by msitools' msibuild.
# Wine's preloader, which Debian's wine64 only suggests, keeps the addresses Wine needs free
# before anything else is mapped: without it the kernel may put a program's heap on the page of
# Wine's shared user data (about one start in some thousands), and the program ends at once with
# status 1 and not a word.
WINDOWS_TEST_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64
    wine64-preloader fonts-wine fonts-dejavu-core googletest python3 nsis wixl msitools
    "${WINDOW_TEST_PACKAGES[@]}" "${ICON_PACKAGES[@]}")
# The program in a browser: WebAssembly with Debian's Emscripten, its script minified with terser
# from npm, driven in Chromium and Firefox ESR from node (npm is installed where none is found:
# see npm_pinned); a screen reader's view of the page over AT-SPI as above; the suite checks the
# committed icons there too.
WEB_BUILD_PACKAGES=(cmake ninja-build emscripten nodejs imagemagick)
WEB_TEST_PACKAGES=("${WEB_BUILD_PACKAGES[@]}" chromium firefox-esr xvfb dbus at-spi2-core
    python3-pyatspi "${ICON_PACKAGES[@]}")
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

# Every build is configured, built and tested through its preset in CMakePresets.json (each build
# preset and test preset is named after its configure preset), in the preset's own folder. A
# folder given, which the environment may name, replaces the preset's: it is configured with -B
# and then built and tested by folder. Output: what the build and the tests say; configuring is
# quiet.
configure_and_build() { # PRESET [DIR]
    if [ $# -gt 1 ]; then
        cmake -S "$ROOT" --preset "$1" -B "$2" >/dev/null && cmake --build "$2" -j "$NUMBERLIST_JOBS"
    else
        (cd "$ROOT" && cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$NUMBERLIST_JOBS")
    fi
}

# The npm packages that SOURCE/package-lock.json pins, exactly so, into DEST (npm's cache there
# too), with no browser downloaded; nothing when they are there already. npm writes its record
# of what it installed (node_modules/.package-lock.json) last, so an install that failed is made
# again.
npm_pinned() { # SOURCE DEST
    local source=$1 dest=$2
    [ -f "$dest/node_modules/.package-lock.json" ] &&
        cmp -s "$dest/package.json" "$source/package.json" &&
        cmp -s "$dest/package-lock.json" "$source/package-lock.json" && return 0
    # Debian's nodejs comes without npm, which is a package of its own; a nodejs that brings its
    # own npm conflicts with that package, so it is installed only where no npm is found.
    command -v npm >/dev/null || need_packages npm
    command -v npm >/dev/null || { echo "npm is missing, and installing it did not help" >&2; return 1; }
    rm -rf "$dest/node_modules"
    mkdir -p "$dest"
    cp "$source/package.json" "$source/package-lock.json" "$dest/"
    (cd "$dest" && PUPPETEER_SKIP_DOWNLOAD=1 PUPPETEER_SKIP_CHROME_DOWNLOAD=1 \
        PUPPETEER_SKIP_CHROME_HEADLESS_SHELL_DOWNLOAD=1 npm_config_cache="$dest/.npm" \
        npm ci --no-audit --no-fund --loglevel=error)
}

# What the web build minifies the program's script with (packaging/web/package-lock.json), into
# DIR/build-tools, where its configure looks for it: before the web build is configured.
web_build_packages() { # DIR
    npm_pinned "$ROOT/packaging/web" "$1/build-tools"
}

# The npm packages the web tests drive the browsers with (tests/web/package-lock.json), into
# DIR/web-tests, beside the scripts the build copies there.
npm_packages() { # DIR
    npm_pinned "$ROOT/tests/web" "$1/web-tests"
}

ctest_in() { # PRESET [DIR]
    if [ $# -gt 1 ]; then
        ctest --test-dir "$2" --output-on-failure -j "$NUMBERLIST_JOBS"
    else
        (cd "$ROOT" && ctest --preset "$1" -j "$NUMBERLIST_JOBS")
    fi
}

# Builds TARGET in DIR, configuring DIR from the configure preset PRESET first if it never was,
# and says nothing unless that fails: then it shows what the build said, which is kept in
# DIR/build-TARGET.log either way.
build_quietly() { # PRESET TARGET DIR
    local preset=$1 target=$2 dir=$3
    mkdir -p "$dir"
    local log=$dir/build-$target.log
    {
        { [ -f "$dir/build.ninja" ] || cmake -S "$ROOT" --preset "$preset" -B "$dir"; } &&
            cmake --build "$dir" --target "$target" -j "$NUMBERLIST_JOBS"
    } >"$log" 2>&1 && return 0
    cat "$log" >&2
    echo "Building $target failed; the output above is also in $log" >&2
    return 1
}
