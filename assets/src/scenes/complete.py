"""Completion overlay: its pictures are the dimming "black_bg.png" (language.py) and the balloon
effects (particles/effects.py). This module composes the overlay's contact sheet over the finished
face spa, the first activity that shows it."""

import sys


def _finished_face_spa():
    spa = sys.modules.get("scenes.facespa")
    try:
        return [(n, x, y, sx, sy, ax, ay, min(z, 99)) for n, x, y, sx, sy, ax, ay, z in
                spa._face_layers(dirt=False, targets=False)]
    except Exception:
        return [("spa_I Pad Size.png", 384, 512, 1, 1, 0.5, 0.5, 0)]


def sheets():
    entries = _finished_face_spa()
    # the dimming item: average scale x 2, centred on the bottom-left corner
    entries.append(("black_bg.png", 0, 0, 2, 2, 0.5, 0.5, 100, 150 / 255))
    # the balloons a second or two after they set off from (100..400, 0)
    tints = ["#FF0000", "#00FF00", "#FF00FF", "#0000FF"]
    for i, (x, y) in enumerate([(100, 260), (200, 420), (300, 330), (400, 520), (100, 640), (200, 760),
                                (300, 600), (400, 800)]):
        entries.append(("ballon_tex.png", x, y, 1, 1, 0.5, 0.5, 100, 1, tints[i % 4]))
    for i, name in enumerate(["Setting-Button.png", "Menu-Button.png", "Sound-On.png", "main_Share-Button.png",
                              "More.png"]):
        sc = 1.9 if i == 0 else 1
        entries.append((name, 60 + 120 * i, 960, sc, sc, 0.5, 0.5, 50001 if i == 0 else 50000))
    return {"complete": entries}
