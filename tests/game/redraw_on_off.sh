#!/usr/bin/env bash
# Plays the whole-game demo headless drawing only what changed (--redraw on) and every frame whole
# (--redraw off) and compares the screenshots of the two ways: within two colour steps, where the
# order of blending or the rasteriser's rounding may differ. Each run is a function of its inputs
# (background results land in their due frames), so every picture is compared.
# Usage: redraw_on_off.sh GLIMMER_PARLOUR COMPARE_PICTURES OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$1
compare=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
python3 "$root/scripts/game_demo.py" >"$out/game_demo.txt"
run() {  # name, then options
  local name=$1
  shift
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --headless --script "$out/game_demo.txt" \
    --screenshot-dir "$out/$name" --data-dir "$out/data_$name" --seed 7 "$@" 2>"$out/stderr_$name.txt" \
    || { tail -5 "$out/stderr_$name.txt"; exit 1; }
}
run on --redraw on
run off --redraw off
grep "drawing" "$out/stderr_off.txt"
"$compare" "$out/on" "$out/off" 2
