#!/usr/bin/env python3
"""Checks the trace of a whole-game demo run: every activity whose segment is in scripts/demo/ was
entered from the activity selection, reached its end and came back.

    check_demo.py DEMO_DIR TRACE SHOTS_DIR

The end of an activity, as the trace shows it:
- the spa activities, makeup and girl dress-up: the completion overlay (its balloons);
- boy dress-up: an outfit unlocked through the rewarded video (a stored "boydress[N]" = true);
- photo studio: "Image_Save.png" saved.
"""
import json
import pathlib
import sys

# segment name -> (scene class, what shows the end)
ACTIVITIES = {
    "facespa": ("spa_screen_playarea", "overlay"),
    "underarm": ("UnderArms", "overlay"),
    "hairspa": ("HairSpa", "overlay"),
    "makeup": ("Makeup_screen_playarea", "overlay"),
    "boydress": ("boy_dressup_screen_playarea", "unlock"),
    "dressup": ("Dressup_playarea", "overlay"),
    "photo": ("photo_view_playarea", "saved"),
}


def main():
    demo_dir, trace_path, shots = (pathlib.Path(a) for a in sys.argv[1:4])
    names = [p.stem.split("_", 1)[1] for p in sorted(demo_dir.glob("[0-9][0-9]_*.txt"))]
    events = [json.loads(line) for line in trace_path.read_text().splitlines() if line.strip()]
    problems = []

    # The scenes in the order they ran, each with the events that happened while it ran.
    visits = []
    for e in events:
        if e["ev"] == "scene":
            visits.append((e["class"], []))
        elif visits:
            visits[-1][1].append(e)

    def ended(kind, evs):
        if kind == "overlay":
            return any(e["ev"] == "particle" and e.get("file") == "ballon_Red.plist" for e in evs)
        if kind == "unlock":
            return any(e["ev"] == "store" and str(e.get("key", "")).startswith("boydress[")
                       and e.get("value") is True for e in evs)
        if kind == "saved":
            return any(e["ev"] == "saved" and str(e.get("file", "")).endswith("Image_Save.png")
                       and e.get("ok", True) for e in evs)
        return False

    order = [v[0] for v in visits]
    for name in names:
        if name == "launch":
            continue
        if name not in ACTIVITIES:
            problems.append(f"segment {name}: no activity of that name to check")
            continue
        cls, kind = ACTIVITIES[name]
        idx = [i for i, c in enumerate(order) if c == cls]
        if not idx:
            problems.append(f"{name}: {cls} never ran")
            continue
        i = idx[0]
        if i == 0 or order[i - 1] != "level_screen":
            problems.append(f"{name}: {cls} was not opened from the activity selection")
        if not ended(kind, visits[i][1]):
            problems.append(f"{name}: {cls} never reached its end ({kind})")
        if i + 1 >= len(order) or order[i + 1] != "level_screen":
            problems.append(f"{name}: did not return to the activity selection")

    shots_taken = [e for e in events if e["ev"] == "screenshot"]
    bad = [e.get("file") for e in shots_taken if e.get("ok") is False]
    if bad:
        problems.append(f"screenshots that failed: {bad}")
    for e in shots_taken:
        f = pathlib.Path(e.get("file", ""))
        if not f.is_absolute():
            f = shots / f
        if e.get("ok", True) and not f.exists():
            problems.append(f"screenshot {f} is missing")

    if problems:
        print("\n".join(problems))
        return 1
    print(f"whole-game demo: {len(names) - 1} activities, {len(shots_taken)} screenshots, "
          f"{len(visits)} scenes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
