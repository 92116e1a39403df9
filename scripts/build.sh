#!/usr/bin/env bash
# Configures and builds the game, its tests and its asset pack into BUILD_DIR (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
if cmake --build "$BUILD_DIR" --target help | grep -q '^assets:\| assets$\|assets: phony'; then
  cmake --build "$BUILD_DIR" --target assets -j"$(nproc)"
fi
