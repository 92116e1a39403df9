#!/usr/bin/env bash
# Installs what is needed, builds the game and its asset pack, and plays.
# With a display: the game in a window (mouse as touch; Escape or Backspace is the back key).
# Without one: the whole-game demo (scripts/demo/, put together by scripts/game_demo.py) plays
# headless from launch through every activity built so far, and its screenshots land in SHOTS_DIR
# (default: out/demo-shots). GP_DEMO_ONLY="hairspa makeup" plays just those segments after launch.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD_DIR=build-play bash scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGP_BUILD_TESTS=OFF -DGP_BUILD_BENCH=OFF
BIN=build-play/bin/glimmer_parlour
if [ -n "${DISPLAY:-}" ] && [ "${GP_HEADLESS:-0}" != 1 ]; then
  exec "$BIN" "$@"
fi
SHOTS_DIR=${SHOTS_DIR:-out/demo-shots}
rm -f "$SHOTS_DIR"/*.png "$SHOTS_DIR/trace.jsonl"
mkdir -p "$SHOTS_DIR"
# Every demo starts as a first run: an outfit unlocked by the last demo would skip its rewarded video.
rm -rf "$SHOTS_DIR/data"
DEMO="$SHOTS_DIR/game_demo.txt"
if [ -n "${GP_DEMO_ONLY:-}" ]; then
  # shellcheck disable=SC2086
  python3 scripts/game_demo.py --only $GP_DEMO_ONLY >"$DEMO"
else
  python3 scripts/game_demo.py >"$DEMO"
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$BIN" --headless --script "$DEMO" --screenshot-dir "$SHOTS_DIR" --trace "$SHOTS_DIR/trace.jsonl" \
  --data-dir "$SHOTS_DIR/data" --seed 7 "$@"
# One overview picture of every screenshot, in the order they were taken.
mapfile -t shots < <(grep -o '"ev":"screenshot","file":"[^"]*","ok":true' "$SHOTS_DIR/trace.jsonl" |
  sed 's/.*"file":"\([^"]*\)".*/\1/')
if [ ${#shots[@]} -gt 0 ] && command -v montage >/dev/null; then
  montage -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -label '%t' -pointsize 11 "${shots[@]}" -tile 10x -geometry 154x205+3+3 \
    "$SHOTS_DIR/overview.png" 2>/dev/null || echo "(no overview picture: montage failed)"
fi
echo "No display: played $DEMO headless. Screenshots, overview.png and the trace are in $SHOTS_DIR/"
ls "$SHOTS_DIR"
