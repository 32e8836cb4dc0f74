#!/usr/bin/env bash
# Every script the run, test and benchmark commands run is shellcheck-clean, sourced files
# followed; a script added under tests/ or scripts/ is checked without being named here.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s globstar nullglob
scripts=(test.sh run.sh bench.sh .ci/run scripts/*.sh fuzz/*.sh ui/*.sh tests/**/*.sh)
shellcheck --external-sources --source-path=SCRIPTDIR "${scripts[@]}"
echo "${#scripts[@]} scripts are shellcheck-clean"
