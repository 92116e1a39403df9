#!/usr/bin/env bash
# Installs what is needed, checks the code's format, builds everything, builds the asset pack and
# runs every test, then builds and runs the whole suite once more under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Every C++ file follows .clang-format (scripts/check_format.sh REV checks only a change's files).
bash scripts/check_format.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
BUILD_DIR=build bash scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd build && ctest --output-on-failure -j"$(nproc)")
if [ "${GP_SKIP_SANITIZE:-0}" != 1 ]; then
  BUILD_DIR=build-asan bash scripts/build.sh -DCMAKE_BUILD_TYPE=Debug -DGP_SANITIZE=ON -DGP_BUILD_BENCH=OFF
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # The leak checker leaves threads' own storage (thread-local variables, per-thread data) out of
  # its roots (use_tls=0): reading that storage at exit, its tracer thread crashed in a small share
  # of runs ("Tracer caught signal 11", exit 1) that had leaked nothing, so a run's result was down
  # to chance; without it every run of the tests and the soak comes out the same. What only that
  # storage still holds at exit is then either the system's (the dynamic loader's and GLib's,
  # suppressed in the file named here, quoted because the option parser splits a path at a space,
  # colon or comma) or SDL's main-thread data, which sanitizer builds free at exit (director.cpp).
  # The suppressions built into sanitizer builds still apply.
  export LSAN_OPTIONS="use_tls=0:suppressions='$PWD/tests/thread_storage_lsan.supp':print_suppressions=0"
  (cd build-asan && ctest --output-on-failure -j"$(nproc)" -LE no_asan)
  # A bounded soak of the whole game under the sanitizers: random play from launch and from every
  # scene (tests/soak/README.md); a failure prints its seed and the events that led to it.
  (cd build-asan && ./bin/gp_soak --seed "${GP_SOAK_SEED:-1}" --events 60000 --session-events 1000 --max-seconds 180)
fi
