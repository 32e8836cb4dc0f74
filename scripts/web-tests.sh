#!/usr/bin/env bash
# Builds the program for the browser with Emscripten in build-web and runs its tests: the number
# list's unit tests and the layer's core under node, the behaviour suite in headless Chromium and
# Firefox ESR with real input, the whole program from its distribution folder, its accessibility
# and its offline start.
set -euo pipefail
source "$(dirname "$0")/common.sh"

need_packages "${WEB_TEST_PACKAGES[@]}"
dir=${NUMBERLIST_WEB_BUILD:-$ROOT/build-web}
# The preset's folder unless NUMBERLIST_WEB_BUILD names another.
web_build_packages "$dir"
configure_and_build web ${NUMBERLIST_WEB_BUILD:+"$NUMBERLIST_WEB_BUILD"}
npm_packages "$dir"
ctest_in web ${NUMBERLIST_WEB_BUILD:+"$NUMBERLIST_WEB_BUILD"}
