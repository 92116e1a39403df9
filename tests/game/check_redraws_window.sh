#!/usr/bin/env bash
# The redraw check of check_redraws.sh in a real window: the whole-game demo played in an X window
# (a virtual X server of our own, Xvfb), where the renderer keeps the window's picture in a
# texture of its own and copies it at every present, every Nth frame checked against the same frame
# drawn whole. Skips (exit 77) where Xvfb is not installed.
# Usage: check_redraws_window.sh GLIMMER_PARLOUR_BINARY OUT_DIR [N]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$1
out=$2
every=${3:-7}
if ! command -v Xvfb >/dev/null; then
  echo "skipped: Xvfb is not installed (scripts/deps.sh installs it)"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
python3 "$root/scripts/game_demo.py" >"$out/game_demo.txt"
# Xvfb picks a free display and writes its number to the descriptor given.
exec 3>"$out/display"
Xvfb -displayfd 3 -screen 0 1024x1100x24 -nolisten tcp >"$out/xvfb.txt" 2>&1 &
xvfb=$!
exec 3>&-
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -s "$out/display" ] && break
  sleep 0.1
done
display=$(cat "$out/display")
[ -n "$display" ] || { echo "Xvfb did not start:"; cat "$out/xvfb.txt"; exit 1; }
DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$bin" --script "$out/game_demo.txt" \
  --screenshot-dir "$out" --data-dir "$out/data" --seed 7 --check-redraws "$every" 2>"$out/stderr.txt" \
  || { tail -5 "$out/stderr.txt"; exit 1; }
grep "render view" "$out/stderr.txt"
grep "redraw check" "$out/stderr.txt"
