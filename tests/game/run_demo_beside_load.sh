#!/usr/bin/env bash
# Plays the whole-game demo headless twice, alone and beside busy processes on the same cores (they
# inherit this test's CPU affinity), and checks that the two runs are the same: the same trace and
# byte for byte the same screenshots and saved photo. A headless run is a function of its inputs,
# however busy the machine is. Usage: run_demo_beside_load.sh GLIMMER_PARLOUR_BINARY OUT_DIR [BUSY]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$1
out=$2
busy=${3:-2}
rm -rf "$out"
mkdir -p "$out"
python3 "$root/scripts/game_demo.py" >"$out/game_demo.txt"

play() {
  local dir=$out/$1
  mkdir -p "$dir"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --headless --script "$out/game_demo.txt" \
    --screenshot-dir "$dir" --trace "$dir/trace.jsonl" --data-dir "$dir/data" --seed 7 2>"$dir/stderr.txt"
  python3 "$here/check_demo.py" "$root/scripts/demo" "$dir/trace.jsonl" "$dir"
}

play quiet

# Busy loops, each bounded in time, stopped when this script ends however it ends.
pids=()
stop_load() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap stop_load EXIT
for ((i = 0; i < busy; i++)); do
  timeout 600 sh -c 'while :; do :; done' &
  pids+=($!)
done
play busy
stop_load

status=0
# The folder of each run appears in its screenshot events.
if ! diff <(sed "s#$out/quiet/##g" "$out/quiet/trace.jsonl") <(sed "s#$out/busy/##g" "$out/busy/trace.jsonl") \
  >"$out/trace.diff"; then
  echo "the traces differ ($(grep -c '^[<>]' "$out/trace.diff") lines), first differences:"
  head -20 "$out/trace.diff"
  status=1
fi
differ=0
shots=0
for f in "$out"/quiet/*.png "$out"/quiet/data/*.png; do
  [ -e "$f" ] || continue
  shots=$((shots + 1))
  g=$out/busy/${f#"$out"/quiet/}
  if ! cmp -s "$f" "$g"; then
    echo "differs beside the load: ${f#"$out"/quiet/}"
    differ=$((differ + 1))
  fi
done
if [ "$shots" -eq 0 ]; then
  echo "no screenshots to compare"
  status=1
fi
[ "$differ" -eq 0 ] || status=1
[ "$status" -eq 0 ] && echo "beside $busy busy processes: the same trace and the same $shots pictures"
exit "$status"
