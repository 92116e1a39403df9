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


# The hand that shows a child how to take the next tool: a pointing hand, its fingertip at
# (HAND_TIP_X, HAND_TIP_Y) from the top-left, where the scenes anchor it.
HAND_W, HAND_H = 84, 112
HAND_TIP_X, HAND_TIP_Y = 30, 6


def pointing_hand():
    o, skin, shade = P.OUTLINE, P.SKIN, P.SKIN_SHADE
    body = (
        # the palm with the three folded fingers and the thumb, then the raised index finger
        f'<path d="M20 60 Q16 44 30 46 L30 14 Q30 4 38 6 Q46 8 45 18 L45 50 Q52 44 58 50 '
        f'Q66 46 70 54 Q80 52 80 64 L78 86 Q74 106 52 108 L38 108 Q22 106 18 90 L10 72 '
        f'Q6 62 14 58 Q20 56 24 64 Z" fill="{skin}" stroke="{o}" stroke-width="4" stroke-linejoin="round"/>'
        f'<path d="M45 50 L46 66 M58 50 L58 68 M70 56 L69 70" stroke="{shade}" stroke-width="4" '
        f'stroke-linecap="round" fill="none"/>'
        f'<ellipse cx="37" cy="13" rx="4" ry="3" fill="#FFFFFF" opacity="0.7"/>'
    )
    return S.doc(HAND_W, HAND_H, body)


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
        ("hint_hand.png", pointing_hand()),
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
    out.append(("hint_hand.png", 384, 400, 1, 1, HAND_TIP_X / HAND_W, 1 - HAND_TIP_Y / HAND_H, 100))
    return {"common_buttons": out}
