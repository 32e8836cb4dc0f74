#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
source "$(dirname "$0")/scripts/common.sh"

need_packages "${BUILD_PACKAGES[@]}" "${WINDOW_TEST_PACKAGES[@]}"
configure_and_build "$BUILD"
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
