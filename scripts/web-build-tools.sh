#!/usr/bin/env bash
# Installs what the web build minifies the program's script with, as packaging/web/package-lock.json
# pins it, into build-tools/ of the web build folder DIR (build-web/ unless given), where its
# configure looks for it. run.sh --web, test.sh, bench.sh and web-tests.sh do so themselves.
set -euo pipefail
source "$(dirname "$0")/common.sh"

need_packages nodejs
web_build_packages "${1:-${NUMBERLIST_WEB_BUILD:-$ROOT/build-web}}"
