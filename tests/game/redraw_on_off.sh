#!/usr/bin/env bash
# Plays the whole-game demo headless drawing only what changed (--redraw on) and every frame whole
# (--redraw off), twice each, and compares the screenshots of the two ways: within two colour steps,
# where the order of blending or the rasteriser's rounding may differ. A picture that two runs
# drawing the same way do not agree on depends on something besides the run's inputs (a chosen
# item shown once its picture is decoded): it is named, and left out of the comparison.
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
run on_again --redraw on
run off --redraw off
run off_again --redraw off
grep "drawing" "$out/stderr_off.txt"
# Pictures two runs drawing the same way disagree on.
unsteady=$(for pair in "on on_again" "off off_again"; do
  set -- $pair
  { "$compare" "$out/$1" "$out/$2" 0 || true; } | sed -n 's/^\([^:]*\.png\): .*/\1/p'
done | sort -u)
for f in $unsteady; do
  echo "not a function of the run's inputs, left out: $f"
  rm -f "$out/on/$f"
done
"$compare" "$out/on" "$out/off" 2
