#!/usr/bin/env bash
# Plays the whole-game demo headless drawing every frame from its changes, and has the engine
# check every Nth frame against the same frame drawn whole (--check-redraws): the run fails (exit
# 3) at the first frame whose pixels differ. Usage: check_redraws.sh GLIMMER_PARLOUR_BINARY OUT_DIR [N]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$1
out=$2
every=${3:-20}
rm -rf "$out"
mkdir -p "$out"
python3 "$root/scripts/game_demo.py" >"$out/game_demo.txt"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --headless --script "$out/game_demo.txt" \
  --screenshot-dir "$out" --data-dir "$out/data" --seed 7 --check-redraws "$every" 2>"$out/stderr.txt" \
  || { tail -5 "$out/stderr.txt"; exit 1; }
grep "redraw check" "$out/stderr.txt"
