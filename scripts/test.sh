#!/usr/bin/env bash
# Installs what is needed, builds everything, builds the asset pack and runs every test, then
# builds and runs the whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
BUILD_DIR=build bash scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd build && ctest --output-on-failure -j"$(nproc)")
if [ "${GP_SKIP_SANITIZE:-0}" != 1 ]; then
  BUILD_DIR=build-asan bash scripts/build.sh -DCMAKE_BUILD_TYPE=Debug -DGP_SANITIZE=ON -DGP_BUILD_BENCH=OFF
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  (cd build-asan && ctest --output-on-failure -j"$(nproc)" -LE no_asan)
  # A bounded soak of the whole game under the sanitizers: random play from launch and from every
  # scene (tests/soak/README.md); a failure prints its seed and the events that led to it.
  (cd build-asan && ./bin/gp_soak --seed "${GP_SOAK_SEED:-1}" --events 60000 --session-events 1000 --max-seconds 180)
fi
