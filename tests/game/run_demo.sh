#!/usr/bin/env bash
# Plays the whole-game demo headless, as the README's play command does without a display, and
# checks its trace (check_demo.py). Usage: run_demo.sh GLIMMER_PARLOUR_BINARY OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
python3 "$root/scripts/game_demo.py" >"$out/game_demo.txt"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --headless --script "$out/game_demo.txt" \
  --screenshot-dir "$out" --trace "$out/trace.jsonl" --data-dir "$out/data" --seed 7
python3 "$here/check_demo.py" "$root/scripts/demo" "$out/trace.jsonl" "$out"
