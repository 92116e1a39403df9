#!/usr/bin/env bash
# Installs what is needed, builds the game and its asset pack, and plays.
# With a display: the game in a window (mouse as touch; Escape or Backspace is the back key).
# Without one: the demo script plays headless through the menus into the face spa and to its end,
# and its screenshots land in SHOTS_DIR (default: out/demo-shots).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD_DIR=build-play bash scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGP_BUILD_TESTS=OFF -DGP_BUILD_BENCH=OFF
BIN=build-play/bin/glimmer_parlour
if [ -n "${DISPLAY:-}" ] && [ "${GP_HEADLESS:-0}" != 1 ]; then
  exec "$BIN" "$@"
fi
SHOTS_DIR=${SHOTS_DIR:-out/demo-shots}
mkdir -p "$SHOTS_DIR"
DEMO=scripts/facespa_demo.txt
[ -f "$DEMO" ] || DEMO=scripts/menus_demo.txt
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$BIN" --headless --script "$DEMO" --screenshot-dir "$SHOTS_DIR" --trace "$SHOTS_DIR/trace.jsonl" \
  --data-dir "$SHOTS_DIR/data" --seed 7 "$@"
echo "No display: played $DEMO headless. Screenshots and the trace are in $SHOTS_DIR/"
ls "$SHOTS_DIR"
