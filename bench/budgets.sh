#!/usr/bin/env bash
# Every budget in one table (see bench/budgets.py): scene frames, the whole-game demo's frames and
# memory, cold start. Pinned to two cores, headless GLES2. Needs a build with the benchmarks
# (scripts/build.sh builds them) and the asset pack.
#     bash bench/budgets.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 bench/budgets.py "${1:-build}"
