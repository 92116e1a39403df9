#!/usr/bin/env python3
"""Cold start of the game against a bare SDL2 program that opens the same renderer and draws one
picture: wall time from starting the process to the line "frame-times: first frame ... drawn" on
its standard error (the game prints it with --frame-times once its first frame is drawn and
finished). Runs are interleaved, the median of each is reported.

    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy taskset -c 0,1 \\
        python3 bench/startup/startup.py build/bin [--runs 15]

Prints one table row per figure: name, median ms, ratio to the bare program, the limit (1.3);
and, as a yardstick for the game's first frame in --frame-times, how long the bare program's own
first frame took to draw (its first shaders made by the driver included).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

LIMIT = 1.3


DRAWING = "startup_bare_sdl: the first frame's drawing took "


def first_frame_ms(cmd, env, drawings=None):
    """ms from exec to the first frame's line; the bare program's drawing time goes to `drawings`."""
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, text=True)
    ms = None
    for line in p.stderr:
        if line.startswith(DRAWING) and drawings is not None:
            drawings.append(float(line[len(DRAWING):].split()[0]))
        if line.startswith("frame-times: first frame"):
            ms = (time.perf_counter() - t0) * 1000
            break
    p.stderr.close()
    p.wait()
    if ms is None:
        sys.exit(f"startup.py: {cmd[0]} never reported its first frame (exit {p.returncode})")
    return ms


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--runs", type=int, default=15)
    args = ap.parse_args()
    game = os.path.join(args.bin, "glimmer_parlour")
    bare = os.path.join(args.bin, "startup_bare_sdl")
    picture = os.path.join(args.bin, "assets", "Loading_Background.png")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as data:
        common = [game, "--headless", "--frame-times", "--frames", "2", "--data-dir", data]
        cases = [("bare SDL2, one picture", [bare, picture]),
                 ("game, first frame (loading screen)", common),
                 ("game, main menu as first scene", common + ["--scene", "HelloWorld"])]
        for _, cmd in cases:  # warm the file cache: cold start means a fresh process, not a cold disk
            first_frame_ms(cmd, env)
        times = {name: [] for name, _ in cases}
        drawings = []
        for _ in range(args.runs):
            for name, cmd in cases:
                times[name].append(first_frame_ms(cmd, env, drawings))
    base = statistics.median(times[cases[0][0]])
    for name, _ in cases:
        med = statistics.median(times[name])
        ratio = med / base
        verdict = "" if name == cases[0][0] else (" ok" if ratio <= LIMIT else " OVER")
        print(f"| cold start: {name} | {med:.0f} ms | {ratio:.2f} x bare{verdict} | at most {LIMIT} x bare |")
    if drawings:
        print(f"| bare SDL2, its first frame's drawing (the demo's frame 1 is the same work and more) | "
              f"{statistics.median(drawings):.1f} ms (min {min(drawings):.1f}, max {max(drawings):.1f}) |")


if __name__ == "__main__":
    main()
