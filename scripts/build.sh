#!/usr/bin/env bash
# Configures and builds the game, its tests and its asset pack into BUILD_DIR (default build/).
# Extra arguments go to the CMake configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
cmake --build "$BUILD_DIR" --target assets -j"$JOBS"
cmake --build "$BUILD_DIR" -j"$JOBS"
