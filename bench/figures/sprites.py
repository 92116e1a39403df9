#!/usr/bin/env python3
"""The renderer's scene (sprite_scene.h) in three programs side by side: the engine (redraw off and
on), a bare SDL2 program and LÖVE where it is installed, in real windows of a virtual X server of
our own (Xvfb), pinned to the same cores, Mesa's rasteriser given as many threads as those cores,
runs in turn. Prints each program's median per frame of its main thread's CPU time
(CLOCK_THREAD_CPUTIME_ID), the process's CPU time (every thread) and the wall clock, and the
ratios the budgets name.

    python3 bench/figures/sprites.py [BUILD_DIR] [--rounds N] [--frames N] [--cores 0,1] [--shots DIR]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
LINE = re.compile(r"main-thread CPU ([0-9.]+) ms/frame, process CPU ([0-9.]+) ms/frame, wall ([0-9.]+) ms/frame")


def start_xvfb(work):
    r, w = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x1100x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "xvfb.txt"), "w"))
    os.close(w)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(r, 16)
        if not chunk:
            break
        number += chunk
    os.close(r)
    if not number.strip():
        proc.kill()
        sys.exit("sprites.py: Xvfb did not start")
    return proc, ":" + number.decode().strip()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default="build")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--frames", type=int, default=600)
    ap.add_argument("--cores", default="0,1")
    ap.add_argument("--shots", help="save each program's last frame here")
    a = ap.parse_args()
    bin_dir = os.path.join(os.path.abspath(a.build), "bin")
    assets = os.path.join(bin_dir, "assets")
    shots = os.path.abspath(a.shots) if a.shots else None
    if shots:
        os.makedirs(shots, exist_ok=True)

    def shot(name):
        return ["--shot", os.path.join(shots, name + ".png")] if shots else []

    programs = [
        ("engine, redraw off", [os.path.join(bin_dir, "figures_engine_scene"), assets, "--redraw", "off",
                                "--frames", str(a.frames)] + shot("engine_redraw_off")),
        ("engine, redraw off, through SDL's renderer", [os.path.join(bin_dir, "figures_engine_scene"), assets,
                                                        "--redraw", "off", "--gl-batcher", "off",
                                                        "--frames", str(a.frames)] + shot("engine_sdl")),
        ("engine, redraw on", [os.path.join(bin_dir, "figures_engine_scene"), assets, "--redraw", "on",
                               "--frames", str(a.frames)] + shot("engine_redraw_on")),
        ("bare SDL2", [os.path.join(bin_dir, "figures_bare_sdl_scene"), assets, "--frames", str(a.frames)]
         + shot("bare_sdl")),
    ]
    love = shutil.which("love")
    if love:
        programs.append(("LOVE", [love, os.path.join(HERE, "love"), assets, str(a.frames)]
                         + ([os.path.join(shots, "love.png")] if shots else [])))
    else:
        print("LÖVE is not installed (apt-get install love): measured without it")
    cores = len(a.cores.split(","))
    with tempfile.TemporaryDirectory() as work:
        xvfb, display = start_xvfb(work)
        env = dict(os.environ, DISPLAY=display, LP_NUM_THREADS=str(cores), SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        results = {name: [] for name, _ in programs}
        try:
            for _ in range(a.rounds):
                for name, cmd in programs:
                    r = subprocess.run(["taskset", "-c", a.cores] + cmd, env=env, capture_output=True, text=True,
                                       timeout=600)
                    m = LINE.search(r.stdout)
                    if r.returncode != 0 or not m:
                        sys.exit(f"sprites.py: {name} failed ({r.returncode}):\n{r.stdout}{r.stderr[-2000:]}")
                    results[name].append(tuple(float(x) for x in m.groups()))
        finally:
            xvfb.kill()
            xvfb.wait()
    med = {name: tuple(statistics.median(v[i] for v in rs) for i in range(3)) for name, rs in results.items()}
    print(f"{a.rounds} rounds of {a.frames} frames, pinned to cores {a.cores}, medians per frame:")
    print("| program | main-thread CPU | process CPU | wall |")
    print("|---|---|---|---|")
    for name, (t, p, w) in med.items():
        print(f"| {name} | {t:.2f} ms | {p:.2f} ms | {w:.2f} ms |")
    off = med["engine, redraw off"][0]
    print(f"engine (redraw off) main thread / bare SDL2: {off / med['bare SDL2'][0]:.2f} (budget 1.0)")
    if "LOVE" in med:
        print(f"engine (redraw off) main thread / LÖVE: {off / med['LOVE'][0]:.2f} (budget 0.9)")


if __name__ == "__main__":
    main()
