#!/usr/bin/env bash
# Plays the whole-game demo headless twice, drawing only what changed (--redraw on) and every frame
# whole (--redraw off), and compares the two runs' screenshots: within a colour step, where the
# order of blending may differ. Usage: redraw_on_off.sh GLIMMER_PARLOUR COMPARE_PICTURES OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$1
compare=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
python3 "$root/scripts/game_demo.py" >"$out/game_demo.txt"
for mode in on off; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --headless --script "$out/game_demo.txt" \
    --screenshot-dir "$out/$mode" --data-dir "$out/data_$mode" --seed 7 --redraw "$mode" 2>"$out/stderr_$mode.txt" \
    || { tail -5 "$out/stderr_$mode.txt"; exit 1; }
done
"$compare" "$out/on" "$out/off" 1
