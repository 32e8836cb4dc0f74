#!/usr/bin/env bash
# Builds the Windows version with the MinGW-w64 cross-compiler in build-windows and runs its
# tests under Wine: the number list's unit tests, the layer's tests on the system's controls, the
# program's resources, the zip, and the whole program in a window under Xvfb with openbox.
set -euo pipefail
source "$(dirname "$0")/common.sh"

need_packages "${WINDOWS_TEST_PACKAGES[@]}"
# The preset's folder unless NUMBERLIST_WINDOWS_BUILD names another.
configure_and_build windows ${NUMBERLIST_WINDOWS_BUILD:+"$NUMBERLIST_WINDOWS_BUILD"}
ctest_in windows ${NUMBERLIST_WINDOWS_BUILD:+"$NUMBERLIST_WINDOWS_BUILD"}
