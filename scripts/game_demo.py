#!/usr/bin/env python3
"""Puts the demo segments of scripts/demo/ together into one script for the whole game.

Each segment is a script whose times count from the start of the segment. The first segment
(00_launch.txt) starts at launch and ends on the activity selection; every other segment starts
with the activity selection shown on its first page and must end back on it (the settings
panel's menu button or the back key). A segment lasts until its last command plus a short pause,
and the next one starts there. Back from an activity, the selection shows that activity's card:
before the next segment the demo pages back to the first card with Previous taps (as many as the
Next taps that brought the last segment to its card).

    scripts/game_demo.py [--only NAME ...] > demo.txt

--only keeps the launch segment and the named segments (file names without the number and the
extension, e.g. "hairspa"), so one activity can be replayed alone.
"""
import argparse
import pathlib
import re
import sys

GAP = 1.0  # seconds on the activity selection between two segments
NEXT, PREVIOUS, CARD = "tap 700 220", "tap 70 220", "tap 384 512"
PAGE_TURN = 0.7  # seconds between two page taps (a slide takes 0.5 s)
LAST_PAGE = 6
AT = re.compile(r"^at\s+([0-9]+(?:\.[0-9]*)?)\s+(.*)$")


def segments(folder):
    return sorted(p for p in folder.glob("[0-9][0-9]_*.txt"))


def name_of(path):
    return path.stem.split("_", 1)[1]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", nargs="*", default=None)
    ap.add_argument("--dir", default=str(pathlib.Path(__file__).parent / "demo"))
    args = ap.parse_args()
    paths = segments(pathlib.Path(args.dir))
    if args.only is not None:
        unknown = set(args.only) - {name_of(p) for p in paths}
        if unknown:
            sys.exit("game_demo.py: no segment named " + ", ".join(sorted(unknown)))
        paths = [p for p in paths if p.name.startswith("00_") or name_of(p) in args.only]
    out = ["# The whole-game demo, put together by scripts/game_demo.py from scripts/demo/."]
    start = 0.0
    page = 0  # the card the activity selection shows as the next segment starts
    for path in paths:
        if page:
            out.append(f"# ---- back from page {page} to the first card ----")
            for i in range(page):
                out.append(f"at {start + PAGE_TURN * i:.3f} {PREVIOUS}")
            start += PAGE_TURN * page
        last = 0.0
        nexts, picked = 0, None
        out.append(f"# ---- {path.name} from {start:.2f} s ----")
        for n, line in enumerate(path.read_text().splitlines(), 1):
            text = line.strip()
            if not text or text.startswith("#"):
                continue
            m = AT.match(text)
            if not m:
                sys.exit(f"{path}:{n}: not an 'at SECONDS COMMAND' line: {text}")
            if m.group(2).split()[0] == "quit":
                sys.exit(f"{path}:{n}: a segment does not quit; the demo quits after the last one")
            t = float(m.group(1))
            last = max(last, t)
            command = " ".join(m.group(2).split())
            if picked is None and command == NEXT:
                nexts += 1
            elif picked is None and command == CARD:
                picked = min(nexts, LAST_PAGE)
            out.append(f"at {start + t:.3f} {m.group(2)}")
        start += last + GAP
        if picked is not None:
            page = picked
    out.append(f"at {start:.3f} quit")
    print("\n".join(out))


if __name__ == "__main__":
    main()
