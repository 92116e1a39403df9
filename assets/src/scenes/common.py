"""Buttons several scenes share: the settings panels' buttons and the corner buttons.

Sizes (pixels; the panels show them at the average scale, the settings button at 1.9 times it):
the panel's buttons stand 120 units apart when folded out, so each is 90 across (a big target with
a 30-unit gap); the settings button is 56 pixels, 106 units on screen, and still clears its
neighbour."""

from art import palette as P
from art import svg as S

PANEL_BUTTON = 90
SETTINGS_BUTTON = 56


def button(size, colour, icon):
    return S.doc(size, size, S.glossy_button(size, colour, icon))


def pictures():
    b = PANEL_BUTTON
    return [
        ("Setting-Button.png", button(SETTINGS_BUTTON, P.LILAC, "gear")),
        ("Menu-Button.png", button(b, P.GO, "grid")),
        ("Rate-Us.png", button(b, "#FFB300", "star")),
        ("Sound-On.png", button(b, P.SKY, "speaker")),
        ("Sound-Off.png", button(b, "#B9A7C9", "mute")),
        ("main_Share-Button.png", button(b, P.SHARE, "share")),
        ("More.png", button(b, P.ROSE, "plus")),
    ]


def sheets():
    # Every shared button in a row at its usual scale, and the activity panel folded out.
    row = ["Setting-Button.png", "Menu-Button.png", "Sound-On.png", "main_Share-Button.png", "More.png"]
    out = []
    for i, name in enumerate(row):
        sc = 1.9 if i == 0 else 1.0
        out.append((name, 60 + 120 * i, 960, sc, sc, 0.5, 0.5, 100 if i else 101))
    for i, name in enumerate(["Rate-Us.png", "Sound-Off.png"]):
        out.append((name, 180 + 120 * i, 800, 1, 1, 0.5, 0.5, 100))
    out.append(("More.png", 60, 400, 1, 1, 0.5, 0.5, 100))
    out.append(("Rate-Us.png", 700, 400, 1, 1, 0.5, 0.5, 100))
    return {"common_buttons": out}
