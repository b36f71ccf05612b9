#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test.
# QV_SANITIZE=1 builds into build-asan with the address and undefined-behaviour sanitizers; CC and CXX choose
# the compiler as for any CMake build (CI runs the sanitizer suite under clang). Warnings are errors here.
set -euo pipefail
cd "$(dirname "$0")/.."
# The level checker plays every level five times: under the sanitizers that takes far too long, so the
# sanitizer run leaves it out (it has the label "checker").
extra=()
if [ "${QV_SANITIZE:-0}" = 1 ]; then
  dir=build-asan
  scripts/setup.sh "$dir" -DQV_SANITIZE=ON -DQV_WERROR=ON -DQV_TESTS=ON -DQV_BENCH=OFF
  extra=(-LE checker)
else
  dir=build
  # Explicit, so a build folder that scripts/play.sh configured without tests gets them back.
  scripts/setup.sh "$dir" -DQV_SANITIZE=OFF -DQV_WERROR=ON -DQV_TESTS=ON -DQV_BENCH=ON
fi
jobs=$(nproc 2>/dev/null || echo 2)
cd "$dir"
ctest --output-on-failure -j "$jobs" --timeout 600 "${extra[@]}"
