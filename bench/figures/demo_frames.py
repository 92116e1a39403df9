#!/usr/bin/env python3
"""The whole-game demo drawn every frame as a window would (--frame-times), pinned to two cores:
mean and 99th-percentile frame from the frame log, and the process's CPU time (all threads) per
frame from the kernel's account of the finished child.

    python3 bench/figures/demo_frames.py BIN [--runs N] [--cores 0,1] [-- extra options]

BIN is a glimmer_parlour binary (several may be given: their runs take turns)."""
import argparse
import os
import resource
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def one_run(binary, cores, extra, script, work):
    log = os.path.join(work, "frames.tsv")
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    r = subprocess.run(["taskset", "-c", cores, binary, "--headless", "--frame-times", "--frame-log", log,
                        "--script", script, "--screenshot-dir", os.path.join(work, "shots"),
                        "--data-dir", os.path.join(work, "data"), "--seed", "7"] + extra,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                       env=dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy"))
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if r.returncode != 0:
        sys.exit(f"demo_frames.py: {binary} ended with {r.returncode}:\n{r.stderr[-2000:]}")
    ms = []
    with open(log) as fh:
        next(fh)
        for line in fh:
            ms.append(float(line.split("\t")[2]))
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    s = sorted(ms)
    return {"frames": len(ms), "mean": sum(ms) / len(ms), "p99": s[min(len(s) - 1, int(len(s) * 0.99))],
            "cpu_ms_per_frame": cpu * 1000 / len(ms)}


def main():
    argv = sys.argv[1:]
    extra = []
    if "--" in argv:
        extra = argv[argv.index("--") + 1:]
        argv = argv[:argv.index("--")]
    ap = argparse.ArgumentParser()
    ap.add_argument("binaries", nargs="+")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--cores", default="0,1")
    a = ap.parse_args(argv)
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "demo.txt")
        with open(script, "w") as fh:
            subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "game_demo.py")], check=True, stdout=fh)
        results = {b: [] for b in a.binaries}
        for i in range(a.runs):
            for b in a.binaries:
                d = os.path.join(work, f"run{i}")
                os.makedirs(d, exist_ok=True)
                res = one_run(b, a.cores, extra, script, d)
                results[b].append(res)
                print(f"{b} run {i + 1}: frames {res['frames']} mean {res['mean']:.3f} ms p99 {res['p99']:.3f} ms "
                      f"process CPU {res['cpu_ms_per_frame']:.3f} ms/frame", flush=True)
        import statistics
        medians = {}
        for b, rs in results.items():
            medians[b] = {k: statistics.median(r[k] for r in rs) for k in ("mean", "p99", "cpu_ms_per_frame")}
            m = medians[b]
            print(f"{b}: medians of {len(rs)} runs: mean frame {m['mean']:.3f} ms, p99 {m['p99']:.3f} ms, "
                  f"process CPU {m['cpu_ms_per_frame']:.3f} ms/frame")
        if len(a.binaries) == 2:
            first, second = (medians[b] for b in a.binaries)
            print("second / first: " + ", ".join(f"{k} {second[k] / first[k]:.3f}"
                                                  for k in ("mean", "p99", "cpu_ms_per_frame")))


if __name__ == "__main__":
    main()
