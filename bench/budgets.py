#!/usr/bin/env python3
"""Measures every budget of the game and prints them as one Markdown table (for bench/README.md):

- every scene's logic step and drawn frame, and every heavier moment benchmarked beside them
  (build/bin/scenes_bench, bench/scenes/), at most 8 ms;
- the whole-game demo (scripts/game_demo.py) drawn every frame as a window would
  (--frame-times): its worst frame, its worst frame outside scene changes, its 99th-percentile
  frame, its peak resident memory (at most 180 MB, 171.7 MiB) and where that memory goes;
- cold start to the first frame and to the main menu against a bare SDL2 program that opens the
  same renderer and draws one picture (bench/startup/startup.py), at most 1.3 times its time;
- before and after all that, the rasteriser's own speed at the time (a screenful of one
  picture), so that tables of different hours can be told apart from changes of the game.

Everything runs headless (offscreen GLES2 through Mesa) pinned to two cores:

    bash bench/budgets.sh [BUILD_DIR]      # default: build
"""
import json
import os
import re
import subprocess
import sys
import tempfile

FRAME_MS = 8.0
MEMORY_MB = 180.0
MEMORY_MIB = MEMORY_MB * 1e6 / 2**20  # the limit is in megabytes; the figures are in MiB
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PIN = ["taskset", "-c", "0,1"]
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}  # google benchmark's time units


def verdict(value, limit):
    return "ok" if value <= limit else "**over**"


def scenes(bin_dir, rows):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(PIN + [os.path.join(bin_dir, "scenes_bench"), f"--benchmark_out={out.name}",
                              "--benchmark_out_format=json"], check=True, stdout=subprocess.DEVNULL)
        data = json.load(open(out.name))
    for b in data["benchmarks"]:
        ms = b["real_time"] * TO_MS[b["time_unit"]]
        name = re.sub(r"/min_time:[0-9.]+", "", b["name"])
        # Not a frame on the budget's renderer: the software fallback's frames, work done on a
        # worker thread off the frame loop, work done at once that the frames do in parts, and
        # a fallback that play does not reach (the benchmark's label says which).
        label = b.get("label", "")
        if label == "software" or label.startswith(("worker", "whole", "fallback")):
            what = "software fallback" if label == "software" else label
            rows.append((f"{name} ({what}, not a frame of the budget)", f"{ms:.3f} ms", "", "", "scenes_bench"))
            continue
        rows.append((name, f"{ms:.3f} ms", f"{FRAME_MS:g} ms", verdict(ms, FRAME_MS),
                     "scenes_bench"))


def demo(bin_dir, rows):
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "demo.txt")
        with open(script, "w") as fh:
            subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "game_demo.py")], check=True, stdout=fh)
        r = subprocess.run(PIN + [os.path.join(bin_dir, "glimmer_parlour"), "--headless", "--frame-times",
                                  "--script", script, "--screenshot-dir", os.path.join(work, "shots"),
                                  "--data-dir", os.path.join(work, "data"), "--seed", "7"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        sys.exit(f"budgets.py: the demo ended with {r.returncode}:\n{r.stderr[-2000:]}")
    text = r.stderr
    m = re.search(r"frames (\d+), worst ([0-9.]+) ms \(frame (\d+), ([^)]*)\), p99 ([0-9.]+) ms, median ([0-9.]+)", text)
    s = re.search(r"worst frame outside scene changes ([0-9.]+) ms \(frame (\d+), ([^)]*)\)", text)
    mem = re.search(r"memory peak ([0-9.]+) MiB: (.*)", text)
    if not (m and s and mem):
        sys.exit("budgets.py: the demo printed no frame-times report")
    frames, worst, wf, ws, p99, median = m.groups()
    cmd = "glimmer_parlour --frame-times (demo)"
    c = re.search(r"worst frame at scene changes ([0-9.]+) ms \(frame (\d+), ([^)]*)\)", text)
    moment = "building a scene" if not c or c.group(2) == wf else "play"
    rows.append((f"demo: worst frame of {frames} (frame {wf}, {ws}, {moment})", f"{float(worst):.2f} ms",
                 f"{FRAME_MS:g} ms", verdict(float(worst), FRAME_MS), cmd))
    rows.append((f"demo: worst frame outside scene changes (frame {s.group(2)}, {s.group(3)})",
                 f"{float(s.group(1)):.2f} ms", f"{FRAME_MS:g} ms", verdict(float(s.group(1)), FRAME_MS), cmd))
    if c:
        rows.append((f"demo: worst frame at a scene change (frame {c.group(2)}, {c.group(3)})",
                     f"{float(c.group(1)):.2f} ms", f"{FRAME_MS:g} ms", verdict(float(c.group(1)), FRAME_MS), cmd))
    rows.append(("demo: 99th-percentile frame", f"{float(p99):.2f} ms", f"{FRAME_MS:g} ms",
                 verdict(float(p99), FRAME_MS), cmd))
    rows.append(("demo: median frame", f"{float(median):.2f} ms", "", "", cmd))
    o = re.search(r"frames over 8 ms (\d+), over 16.7 ms (\d+)", text)
    if o:
        rows.append((f"demo: frames over 8 ms / over 16.7 ms (of {frames})", f"{o.group(1)} / {o.group(2)}", "", "", cmd))
    peak = float(mem.group(1))
    rows.append(("demo: peak resident memory", f"{peak:.1f} MiB", f"{MEMORY_MB:g} MB ({MEMORY_MIB:.1f} MiB)", verdict(peak, MEMORY_MIB), cmd))
    rows.append(("demo: where the memory goes (MiB)", mem.group(2).replace("|", "/"), "", "", cmd))


def yardstick(bin_dir, when):
    """The rasteriser's speed at the moment (bench/core BM_FullScreenPicture): ms for a screenful
    of one picture, opaque and blended. On this shared machine it moves by half and more from one
    hour to the next, and every frame figure moves with it."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(PIN + [os.path.join(bin_dir, "core_bench"), "--benchmark_filter=BM_FullScreenPicture",
                              f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                       check=True, stdout=subprocess.DEVNULL)
        data = json.load(open(out.name))
    ms = {b["label"]: b["real_time"] * TO_MS[b["time_unit"]] / 10 for b in data["benchmarks"]}  # ten a time
    return (f"yardstick {when}: a screenful of one picture drawn, opaque / blended (core_bench)",
            f"{ms.get('opaque', 0):.2f} / {ms.get('blended', 0):.2f} ms", "", "", "BM_FullScreenPicture")


def startup(bin_dir, rows):
    r = subprocess.run(PIN + [sys.executable, os.path.join(ROOT, "bench", "startup", "startup.py"), bin_dir],
                       check=True, stdout=subprocess.PIPE, text=True)
    for line in r.stdout.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) == 4:
            name, figure, ratio, limit = cells
            ok = "" if "bare SDL2" in name else ("ok" if ratio.endswith("ok") else "**over**")
            rows.append((name, f"{figure} ({ratio.replace(' ok', '').replace(' OVER', '')})", limit, ok, "startup.py"))
        elif len(cells) == 2:
            rows.append((cells[0], cells[1], "", "", "startup.py"))


def main():
    bin_dir = os.path.join(os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build"), "bin")
    os.environ.update(SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    rows = [yardstick(bin_dir, "at the start")]
    scenes(bin_dir, rows)
    demo(bin_dir, rows)
    startup(bin_dir, rows)
    rows.append(yardstick(bin_dir, "at the end"))
    load = os.getloadavg()[0]
    print(f"Measured by `bash bench/budgets.sh` on {os.cpu_count()} cores pinned to 2, load average {load:.1f}.\n")
    print("| budget | figure | limit | | measured by |")
    print("|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()
