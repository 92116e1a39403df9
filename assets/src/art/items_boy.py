"""The boy of the boy dress-up and his ten outfits.

One drawing of the boy (SVG coordinates of the 768 x 1024 screen; he stands left of the
outfit panel, centred on x 320, feet on y 950). Each outfit is the whole boy: the scene
swaps full-screen pictures, so an outfit may change hat, shoes and the prop he holds.
"""

from art.items_common import (uid, linear, radial, darker, lighter, mix, fmt, star_path,
                              heart_path, sparkle, OUTLINE)

SKIN = "#F6C9A8"
SKIN_SH = "#E8A987"
HAIR = "#6B3F26"
O = OUTLINE
CX = 320.0

OUTFIT_NAMES = ["prince", "pilot", "football kit", "astronaut", "chef", "pirate", "knight",
                "rock star", "explorer", "tuxedo"]


class _Doc:
    def __init__(self):
        self.body = []
        self.defs = []

    def add(self, s):
        self.body.append(s)

    def grad(self, colour, horizontal=False):
        if horizontal:
            g, d = linear([(0, lighter(colour, 0.25)), (0.5, colour), (1, darker(colour, 0.15))], 0, 0, 1, 0)
        else:
            g, d = linear([(0, lighter(colour, 0.3)), (0.6, colour), (1, darker(colour, 0.15))])
        self.defs.append(d)
        return f"url(#{g})"

    def shape(self, d, colour, w=4.0, outline=None, flat=False, extra=""):
        fill = colour if flat else self.grad(colour)
        self.add(f'<path d="{d}" fill="{fill}" stroke="{outline or darker(colour, 0.4)}" stroke-width="{w}" '
                 f'stroke-linejoin="round" stroke-linecap="round" {extra}/>')


# --- body parts -------------------------------------------------------------------------

def _leg(x, top, bottom, w):
    return f"M{x - w / 2},{top} L{x + w / 2},{top} L{x + w / 2 - 2},{bottom} L{x - w / 2 + 2},{bottom} Z"


LEG_L, LEG_R = CX - 38, CX + 38
HIP_Y, KNEE_Y, ANKLE_Y, FOOT_Y = 625, 770, 900, 948
SHOULDER_Y = 408
NECK_Y = 370


def _torso(top=SHOULDER_Y, bottom=640, sw=100, ww=78, flare=0):
    return (f"M{CX - sw},{top + 28} Q{CX - sw},{top} {CX - sw + 30},{top} L{CX + sw - 30},{top} "
            f"Q{CX + sw},{top} {CX + sw},{top + 28} L{CX + ww + flare},{bottom} "
            f"Q{CX},{bottom + 10} {CX - ww - flare},{bottom} Z")


def _arm(side, sleeve_end=None):
    """Outline of an arm hanging beside the body; side -1 left, +1 right."""
    x0 = CX + side * 92
    return (f"M{x0 - side * 6},{SHOULDER_Y + 6} Q{x0 + side * 30},{SHOULDER_Y + 10} {x0 + side * 36},"
            f"{SHOULDER_Y + 60} L{x0 + side * 44},{600} L{x0 + side * 8},{604} L{x0 - side * 2},{SHOULDER_Y + 80} Z")


HAND_L = (CX - 118, 622)
HAND_R = (CX + 118, 622)


def _hand(d, x, y):
    d.shape(f"M{x - 20},{y - 14} Q{x - 24},{y + 20} {x},{y + 24} Q{x + 24},{y + 20} {x + 20},{y - 14} Z",
            SKIN, 3.5, O)


def _shoe(d, x, colour, kind="shoe"):
    if kind == "boot":
        d.shape(f"M{x - 26},{ANKLE_Y - 60} L{x + 24},{ANKLE_Y - 60} L{x + 26},{FOOT_Y - 20} "
                f"Q{x + 52},{FOOT_Y - 18} {x + 52},{FOOT_Y} L{x - 30},{FOOT_Y} Z", colour, 4)
        d.add(f'<path d="M{x - 26},{ANKLE_Y - 44} L{x + 24},{ANKLE_Y - 44}" stroke="{lighter(colour, 0.3)}" '
              f'stroke-width="5"/>')
    elif kind == "sneaker":
        d.shape(f"M{x - 28},{FOOT_Y - 34} Q{x},{FOOT_Y - 44} {x + 22},{FOOT_Y - 30} Q{x + 52},{FOOT_Y - 22} "
                f"{x + 52},{FOOT_Y - 6} L{x - 30},{FOOT_Y - 6} Z", colour, 4)
        d.add(f'<path d="M{x - 32},{FOOT_Y - 6} L{x + 54},{FOOT_Y - 6} L{x + 52},{FOOT_Y + 2} L{x - 30},{FOOT_Y + 2} Z" '
              f'fill="#FFFFFF" stroke="#8C7A84" stroke-width="3"/>'
              f'<path d="M{x - 8},{FOOT_Y - 36} l10,12 M{x + 4},{FOOT_Y - 38} l10,12" stroke="#FFFFFF" stroke-width="4" '
              f'stroke-linecap="round"/>')
    else:
        d.shape(f"M{x - 26},{FOOT_Y - 32} Q{x},{FOOT_Y - 42} {x + 22},{FOOT_Y - 28} Q{x + 50},{FOOT_Y - 20} "
                f"{x + 50},{FOOT_Y} L{x - 28},{FOOT_Y} Z", colour, 4)
        d.add(f'<ellipse cx="{x + 20}" cy="{FOOT_Y - 22}" rx="12" ry="4" fill="#FFFFFF" opacity="0.45"/>')


def _legs(d, colour, short=False, socks=None):
    bottom = KNEE_Y - 20 if short else ANKLE_Y - 8
    for x in (LEG_L, LEG_R):
        if short:
            d.shape(_leg(x, HIP_Y - 10, ANKLE_Y, 46), SKIN, 3.5, O)
            if socks:
                d.shape(_leg(x, KNEE_Y + 10, ANKLE_Y, 48), socks, 3.5)
                d.add(f'<path d="M{x - 23},{KNEE_Y + 24} L{x + 23},{KNEE_Y + 24}" stroke="#FFFFFF" stroke-width="6"/>')
    # trousers / shorts as one shape with a seam between the legs
    d.shape(f"M{CX - 82},{HIP_Y - 30} L{CX + 82},{HIP_Y - 30} L{LEG_R + 30},{bottom} L{LEG_R - 26},{bottom} "
            f"L{CX},{HIP_Y + 30} L{LEG_L + 26},{bottom} L{LEG_L - 30},{bottom} Z", colour, 4)


def _neck(d):
    d.shape(f"M{CX - 22},{NECK_Y - 20} L{CX + 22},{NECK_Y - 20} L{CX + 24},{SHOULDER_Y + 6} "
            f"L{CX - 24},{SHOULDER_Y + 6} Z", SKIN_SH, 3.5, O, flat=True)


def _head(d, hair=True, hair_colour=HAIR, cap=False, glasses=False, moustache=False):
    hx, hy = CX, 268
    if hair and not cap:
        # back of the hair behind the head
        d.shape(f"M{hx - 112},{hy + 10} Q{hx - 120},{hy - 118} {hx},{hy - 124} Q{hx + 120},{hy - 118} "
                f"{hx + 112},{hy + 10} Z", hair_colour, 4)
    # ears
    for sx in (-1, 1):
        d.shape(f"M{hx + sx * 96},{hy - 8} Q{hx + sx * 126},{hy - 14} {hx + sx * 122},{hy + 20} "
                f"Q{hx + sx * 116},{hy + 44} {hx + sx * 92},{hy + 36} Z", SKIN, 3.5, O)
    # face
    g, dd = radial([(0, "#FAD7BC"), (0.75, SKIN), (1, SKIN_SH)], cx=0.45, cy=0.4, r=0.65)
    d.defs.append(dd)
    d.add(f'<path d="M{hx - 100},{hy - 10} Q{hx - 104},{hy - 96} {hx},{hy - 100} Q{hx + 104},{hy - 96} '
          f'{hx + 100},{hy - 10} Q{hx + 96},{hy + 92} {hx},{hy + 98} Q{hx - 96},{hy + 92} {hx - 100},{hy - 10} Z" '
          f'fill="url(#{g})" stroke="{O}" stroke-width="4"/>')
    # cheeks
    for sx in (-1, 1):
        d.add(f'<ellipse cx="{hx + sx * 60}" cy="{hy + 40}" rx="20" ry="13" fill="#FF9EB5" opacity="0.55"/>')
    # eyes: big, two catch-lights
    for sx in (-1, 1):
        ex, ey = hx + sx * 40, hy + 6
        d.add(f'<ellipse cx="{ex}" cy="{ey}" rx="22" ry="27" fill="#FFFFFF" stroke="{O}" stroke-width="3.5"/>'
              f'<circle cx="{ex}" cy="{ey + 4}" r="17" fill="#6B4A2E"/><circle cx="{ex}" cy="{ey + 4}" r="9" '
              f'fill="#2A1620"/><circle cx="{ex + 6}" cy="{ey - 4}" r="6" fill="#FFFFFF"/>'
              f'<circle cx="{ex - 6}" cy="{ey + 12}" r="2.8" fill="#FFFFFF"/>'
              f'<path d="M{ex - 20},{ey - 38} Q{ex},{ey - 46} {ex + 20},{ey - 38}" fill="none" stroke="{hair_colour}" '
              f'stroke-width="6" stroke-linecap="round"/>')
    # nose and smile
    d.add(f'<path d="M{hx - 5},{hy + 34} Q{hx},{hy + 40} {hx + 5},{hy + 34}" fill="none" stroke="{SKIN_SH}" '
          f'stroke-width="4" stroke-linecap="round"/>'
          f'<path d="M{hx - 26},{hy + 54} Q{hx},{hy + 80} {hx + 26},{hy + 54} Q{hx},{hy + 64} {hx - 26},{hy + 54} Z" '
          f'fill="#FFFFFF" stroke="{O}" stroke-width="3.5" stroke-linejoin="round"/>'
          f'<path d="M{hx - 12},{hy + 66} Q{hx},{hy + 74} {hx + 12},{hy + 66}" fill="#FF8A9E"/>')
    if hair and not cap:
        # fringe: three soft locks across the forehead
        d.shape(f"M{hx - 104},{hy - 20} Q{hx - 110},{hy - 110} {hx - 10},{hy - 112} Q{hx + 100},{hy - 116} "
                f"{hx + 106},{hy - 24} Q{hx + 80},{hy - 70} {hx + 40},{hy - 62} Q{hx + 20},{hy - 40} {hx - 4},"
                f"{hy - 58} Q{hx - 30},{hy - 34} {hx - 50},{hy - 58} Q{hx - 84},{hy - 58} {hx - 104},{hy - 20} Z",
                hair_colour, 4)
        d.add(f'<path d="M{hx - 60},{hy - 92} Q{hx - 20},{hy - 108} {hx + 30},{hy - 98}" fill="none" '
              f'stroke="{lighter(hair_colour, 0.35)}" stroke-width="6" stroke-linecap="round" opacity="0.7"/>')
    if glasses:
        d.add(f'<path d="M{hx - 70},{hy - 70} L{hx + 70},{hy - 70}" stroke="#2E2E3A" stroke-width="6"/>'
              f'<rect x="{hx - 78}" y="{hy - 84}" width="62" height="34" rx="14" fill="#3B2E5A" stroke="#1E1830" '
              f'stroke-width="4"/><rect x="{hx + 16}" y="{hy - 84}" width="62" height="34" rx="14" fill="#3B2E5A" '
              f'stroke="#1E1830" stroke-width="4"/><path d="M{hx - 68},{hy - 76} l16,0 M{hx + 26},{hy - 76} l16,0" '
              f'stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.7"/>')


def _buttons(d, xs, ys, col="#FFD54F", r=6):
    for x in xs:
        for y in ys:
            d.add(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{col}" stroke="{darker(col)}" stroke-width="2.5"/>')


def _sleeves(d, colour, short=False):
    for side in (-1, 1):
        x0 = CX + side * 92
        end = SHOULDER_Y + 90 if short else 598
        d.shape(f"M{x0 - side * 8},{SHOULDER_Y + 2} Q{x0 + side * 32},{SHOULDER_Y + 6} {x0 + side * 38},"
                f"{SHOULDER_Y + 60} L{x0 + side * (38 + (end - SHOULDER_Y - 60) * 0.08)},{end} "
                f"L{x0 + side * (2 + (end - SHOULDER_Y) * 0.01)},{end + 4} L{x0 - side * 4},{SHOULDER_Y + 70} Z",
                colour, 4)
    if short:
        for side in (-1, 1):
            x0 = CX + side * 92
            d.shape(f"M{x0 + side * 6},{SHOULDER_Y + 96} L{x0 + side * 44},{SHOULDER_Y + 92} L{x0 + side * 44},"
                    f"{600} L{x0 + side * 8},{604} Z", SKIN, 3.5, O)


def _hands(d):
    _hand(d, *HAND_L)
    _hand(d, *HAND_R)


# --- outfits ----------------------------------------------------------------------------

def _prince(d):
    d.shape(f"M{CX - 96},{SHOULDER_Y + 4} Q{CX - 170},{700} {CX - 150},{890} L{CX + 150},{890} "
            f"Q{CX + 170},{700} {CX + 96},{SHOULDER_Y + 4} Z", "#E8405E", 4)          # cape
    _legs(d, "#FFFFFF")
    _shoe(d, LEG_L, "#7B4A2E", "boot"); _shoe(d, LEG_R, "#7B4A2E", "boot")
    d.shape(_torso(bottom=660, flare=14), "#3E7BE0", 4)
    d.add(f'<path d="M{CX - 96},{SHOULDER_Y + 30} L{CX + 80},{640}" stroke="#FFD54F" stroke-width="18" '
          f'stroke-linecap="round"/>')
    _buttons(d, [CX - 40], [450, 500, 550, 600])
    _sleeves(d, "#3E7BE0")
    for side in (-1, 1):
        d.add(f'<rect x="{CX + side * 96 - 26}" y="{SHOULDER_Y - 8}" width="52" height="18" rx="8" fill="#FFD54F" '
              f'stroke="#C99A1E" stroke-width="3"/>')
    _hands(d); _neck(d)
    d.add(f'<path d="M{CX - 30},{SHOULDER_Y - 6} L{CX},{SHOULDER_Y + 30} L{CX + 30},{SHOULDER_Y - 6} Z" '
          f'fill="#FFFFFF" stroke="#C5B3E6" stroke-width="3"/>')
    _head(d)
    d.shape(f"M{CX - 74},{176} L{CX - 84},{110} L{CX - 42},{140} L{CX},{96} L{CX + 42},{140} L{CX + 84},{110} "
            f"L{CX + 74},{176} Z", "#FFD54F", 4)
    for x, c in ((CX - 40, "#FF4F8B"), (CX, "#3F8CFF"), (CX + 40, "#6EE7A0")):
        d.add(f'<circle cx="{x}" cy="158" r="9" fill="{c}" stroke="#FFFFFF" stroke-width="2"/>')


def _pilot(d):
    _legs(d, "#C9B27E")
    _shoe(d, LEG_L, "#5E3B1E", "boot"); _shoe(d, LEG_R, "#5E3B1E", "boot")
    d.shape(_torso(bottom=650, flare=6), "#9A5B34", 4)
    d.add(f'<path d="M{CX},{SHOULDER_Y + 20} L{CX},{650}" stroke="#6B3A1E" stroke-width="5"/>')
    d.shape(f"M{CX - 80},{SHOULDER_Y + 2} L{CX - 20},{SHOULDER_Y + 2} L{CX - 40},{SHOULDER_Y + 70} Z", "#C9855A", 3)
    d.shape(f"M{CX + 80},{SHOULDER_Y + 2} L{CX + 20},{SHOULDER_Y + 2} L{CX + 40},{SHOULDER_Y + 70} Z", "#C9855A", 3)
    d.add(f'<rect x="{CX - 92}" y="{630}" width="184" height="24" rx="10" fill="#6B3A1E"/>')
    _sleeves(d, "#9A5B34")
    _hands(d); _neck(d)
    # white scarf flying to one side
    d.shape(f"M{CX - 40},{SHOULDER_Y - 10} Q{CX},{SHOULDER_Y + 14} {CX + 40},{SHOULDER_Y - 10} L{CX + 44},"
            f"{SHOULDER_Y + 10} Q{CX + 110},{SHOULDER_Y + 20} {CX + 150},{SHOULDER_Y + 60} Q{CX + 90},"
            f"{SHOULDER_Y + 60} {CX + 30},{SHOULDER_Y + 30} Q{CX},{SHOULDER_Y + 36} {CX - 44},{SHOULDER_Y + 10} Z",
            "#FFFFFF", 3.5, "#B9A8B4")
    d.shape(f"M{CX - 28},{SHOULDER_Y + 60} L{CX - 70},{SHOULDER_Y + 70} L{CX - 50},{SHOULDER_Y + 96} Z", "#FFD54F", 3)
    _head(d, cap=True)
    # leather cap with ear flaps and goggles
    d.shape(f"M{CX - 108},{270} Q{CX - 116},{148} {CX},{140} Q{CX + 116},{148} {CX + 108},{270} "
            f"L{CX + 92},{300} L{CX + 80},{232} Q{CX},{196} {CX - 80},{232} L{CX - 92},{300} Z", "#8A4E2A", 4)
    for sx in (-1, 1):
        d.add(f'<circle cx="{CX + sx * 40}" cy="{188}" r="30" fill="#9FE3FF" stroke="#5E5E6E" stroke-width="8"/>'
              f'<path d="M{CX + sx * 40 - 14},{180} q10,-12 22,-8" fill="none" stroke="#FFFFFF" stroke-width="5" '
              f'stroke-linecap="round"/>')
    d.add(f'<path d="M{CX - 10},{188} L{CX + 10},{188}" stroke="#5E5E6E" stroke-width="8"/>')


def _football(d):
    _legs(d, "#FFFFFF", short=True, socks="#E8405E")
    _shoe(d, LEG_L, "#2E2E3A", "sneaker"); _shoe(d, LEG_R, "#2E2E3A", "sneaker")
    d.shape(_torso(bottom=636), "#E8405E", 4)
    for x in (CX - 50, CX, CX + 50):
        d.add(f'<rect x="{x - 12}" y="{SHOULDER_Y + 2}" width="24" height="226" fill="#FFFFFF" opacity="0.9"/>')
    d.add(f'<text x="{CX}" y="{560}" font-family="DejaVu Sans" font-weight="bold" font-size="86" fill="#3E7BE0" '
          f'stroke="#FFFFFF" stroke-width="3" text-anchor="middle">10</text>')
    _sleeves(d, "#E8405E", short=True)
    _hands(d); _neck(d)
    d.add(f'<path d="M{CX - 28},{SHOULDER_Y} Q{CX},{SHOULDER_Y + 26} {CX + 28},{SHOULDER_Y}" fill="none" '
          f'stroke="#FFFFFF" stroke-width="8"/>')
    _head(d)
    # the ball at his feet
    d.add(f'<circle cx="{CX + 150}" cy="{905}" r="44" fill="#FFFFFF" stroke="{O}" stroke-width="4"/>'
          f'<path d="{star_path(CX + 150, 905, 18, 14, 5)}" fill="#2E2E3A"/>'
          f'<path d="M{CX + 150},{887} L{CX + 150},{862} M{CX + 167},{899} L{CX + 190},{890} M{CX + 133},{899} '
          f'L{CX + 110},{890} M{CX + 160},{920} L{CX + 172},{942} M{CX + 140},{920} L{CX + 128},{942}" '
          f'stroke="#2E2E3A" stroke-width="3"/>')


def _astronaut(d):
    d.shape(f"M{CX - 86},{SHOULDER_Y + 10} L{CX + 86},{SHOULDER_Y + 10} L{CX + 96},{600} L{CX - 96},{600} Z",
            "#C9D3E6", 4)                                           # backpack
    _legs(d, "#F4F6FA")
    for x in (LEG_L, LEG_R):
        d.add(f'<path d="M{x - 28},{KNEE_Y} L{x + 28},{KNEE_Y}" stroke="#FF9A3D" stroke-width="10"/>')
    _shoe(d, LEG_L, "#9AA8B8", "boot"); _shoe(d, LEG_R, "#9AA8B8", "boot")
    d.shape(_torso(bottom=650, flare=8), "#F4F6FA", 4, "#8E9AAD")
    d.add(f'<rect x="{CX - 44}" y="{470}" width="88" height="64" rx="12" fill="#DCE3EE" stroke="#8E9AAD" '
          f'stroke-width="3"/><circle cx="{CX - 22}" cy="{490}" r="8" fill="#FF5C8A"/><circle cx="{CX}" cy="{490}" '
          f'r="8" fill="#FFD54F"/><circle cx="{CX + 22}" cy="{490}" r="8" fill="#6EE7A0"/>'
          f'<rect x="{CX - 30}" y="{508}" width="60" height="12" rx="5" fill="#6EC8FF"/>')
    d.add(f'<path d="{star_path(CX - 60, 440, 14, 6)}" fill="#3E7BE0"/>')
    _sleeves(d, "#F4F6FA")
    for side in (-1, 1):
        d.add(f'<path d="M{CX + side * 132},{540} L{CX + side * 98},{544}" stroke="#FF9A3D" stroke-width="10"/>')
    for (x, y) in (HAND_L, HAND_R):
        d.shape(f"M{x - 22},{y - 16} Q{x - 26},{y + 24} {x},{y + 26} Q{x + 26},{y + 24} {x + 22},{y - 16} Z",
                "#FFFFFF", 3.5, "#8E9AAD")
    _neck(d)
    d.add(f'<rect x="{CX - 70}" y="{SHOULDER_Y - 18}" width="140" height="30" rx="14" fill="#DCE3EE" '
          f'stroke="#8E9AAD" stroke-width="4"/>')
    _head(d)
    # glass bubble helmet over the head
    g, dd = radial([(0, "#FFFFFF", 0.05), (0.8, "#BFE6FF", 0.25), (1, "#8FCFFF", 0.55)])
    d.defs.append(dd)
    d.add(f'<circle cx="{CX}" cy="{262}" r="150" fill="url(#{g})" stroke="#8E9AAD" stroke-width="6"/>'
          f'<path d="M{CX - 110},{200} Q{CX - 90},{140} {CX - 40},{124}" fill="none" stroke="#FFFFFF" '
          f'stroke-width="12" stroke-linecap="round" opacity="0.8"/>')


def _chef(d):
    _legs(d, "#FFFFFF")
    for x in range(int(CX - 80), int(CX + 80), 24):
        for y in range(int(HIP_Y - 30), int(ANKLE_Y - 8), 24):
            if (x // 24 + y // 24) % 2 == 0:
                d.add(f'<rect x="{x}" y="{y}" width="12" height="12" fill="#3E4A6E" opacity="0.55"/>')
    _shoe(d, LEG_L, "#2E2E3A"); _shoe(d, LEG_R, "#2E2E3A")
    d.shape(_torso(bottom=680, flare=16), "#FFFFFF", 4, "#B9A8B4")
    _buttons(d, [CX - 26, CX + 26], [460, 520, 580], "#E0E4EE", 7)
    _sleeves(d, "#FFFFFF")
    for side in (-1, 1):
        d.add(f'<path d="M{CX + side * 96},{598} L{CX + side * 134},{596}" stroke="#E0E4EE" stroke-width="12"/>')
    _hands(d); _neck(d)
    d.shape(f"M{CX - 40},{SHOULDER_Y - 8} Q{CX},{SHOULDER_Y + 20} {CX + 40},{SHOULDER_Y - 8} L{CX + 20},"
            f"{SHOULDER_Y + 30} L{CX},{SHOULDER_Y + 60} L{CX - 20},{SHOULDER_Y + 30} Z", "#E8405E", 3.5)
    # a wooden spoon in his hand
    x, y = HAND_R
    d.add(f'<path d="M{x},{y - 10} L{x + 30},{y - 120}" stroke="#C98E5A" stroke-width="10" stroke-linecap="round"/>'
          f'<ellipse cx="{x + 34}" cy="{y - 138}" rx="16" ry="24" transform="rotate(15 {x + 34} {y - 138})" '
          f'fill="#E3A86E" stroke="#A86E3C" stroke-width="3"/>')
    _hand(d, x, y)
    _head(d)
    d.shape(f"M{CX - 86},{178} Q{CX - 140},{120} {CX - 96},{70} Q{CX - 80},{20} {CX - 30},{40} Q{CX},{0} "
            f"{CX + 36},{36} Q{CX + 90},{20} {CX + 100},{74} Q{CX + 140},{124} {CX + 86},{178} Z",
            "#FFFFFF", 4, "#B9A8B4")
    d.add(f'<rect x="{CX - 88}" y="{160}" width="176" height="36" rx="10" fill="#FFFFFF" stroke="#B9A8B4" '
          f'stroke-width="4"/>')


def _pirate(d):
    _legs(d, "#3E4A6E")
    _shoe(d, LEG_L, "#2E2E3A", "boot"); _shoe(d, LEG_R, "#2E2E3A", "boot")
    d.shape(_torso(bottom=650, flare=8), "#FFFFFF", 4, "#B9A8B4")
    for y in range(int(SHOULDER_Y + 20), 650, 32):
        d.add(f'<rect x="{CX - 90}" y="{y}" width="180" height="14" fill="#E8405E" opacity="0.9"/>')
    d.shape(f"M{CX - 100},{SHOULDER_Y + 28} Q{CX - 100},{SHOULDER_Y} {CX - 70},{SHOULDER_Y} L{CX - 30},"
            f"{SHOULDER_Y} L{CX - 40},{650} L{CX - 84},{650} Z", "#7B4A2E", 4)
    d.shape(f"M{CX + 100},{SHOULDER_Y + 28} Q{CX + 100},{SHOULDER_Y} {CX + 70},{SHOULDER_Y} L{CX + 30},"
            f"{SHOULDER_Y} L{CX + 40},{650} L{CX + 84},{650} Z", "#7B4A2E", 4)
    d.add(f'<rect x="{CX - 92}" y="{600}" width="184" height="30" rx="8" fill="#FFD54F" stroke="#C99A1E" '
          f'stroke-width="3"/><rect x="{CX - 18}" y="{596}" width="36" height="38" rx="6" fill="none" '
          f'stroke="#8A6A1E" stroke-width="5"/>')
    _sleeves(d, "#FFFFFF")
    # toy sword in the left hand
    x, y = HAND_L
    d.add(f'<path d="M{x},{y} L{x - 20},{y - 190}" stroke="#DCE3EE" stroke-width="14" stroke-linecap="round"/>'
          f'<path d="M{x},{y} L{x - 20},{y - 190}" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'
          f'<path d="M{x - 30},{y - 12} L{x + 30},{y - 18}" stroke="#FFD54F" stroke-width="10" stroke-linecap="round"/>')
    _hands(d); _neck(d)
    _head(d)
    # tricorn hat with a friendly white star
    d.shape(f"M{CX - 150},{190} Q{CX - 120},{60} {CX},{70} Q{CX + 120},{60} {CX + 150},{190} Q{CX},{150} "
            f"{CX - 150},{190} Z", "#2E2E3A", 4, "#14141C")
    d.add(f'<path d="M{CX - 140},{186} Q{CX},{146} {CX + 140},{186}" fill="none" stroke="#FFD54F" stroke-width="6"/>'
          f'<path d="{star_path(CX, 120, 26, 11)}" fill="#FFFFFF"/>')


def _knight(d):
    _legs(d, "#B9C3D3")
    for x in (LEG_L, LEG_R):
        d.add(f'<ellipse cx="{x}" cy="{KNEE_Y - 6}" rx="24" ry="18" fill="#DCE3EE" stroke="#6B7A90" stroke-width="3"/>')
    _shoe(d, LEG_L, "#8E9AAD", "boot"); _shoe(d, LEG_R, "#8E9AAD", "boot")
    d.shape(_torso(bottom=660, flare=10), "#C9D3E6", 4, "#6B7A90")
    d.shape(f"M{CX - 70},{SHOULDER_Y + 20} L{CX + 70},{SHOULDER_Y + 20} L{CX + 76},{680} L{CX - 76},{680} Z",
            "#3E7BE0", 4)                                           # tabard
    d.shape(f"M{CX - 36},{460} L{CX + 36},{460} L{CX + 36},{510} Q{CX + 30},{548} {CX},{566} Q{CX - 30},{548} "
            f"{CX - 36},{510} Z", "#FFD54F", 3.5)
    d.add(f'<path d="{heart_path(CX, 508, 16)}" fill="#E8405E"/>')
    _sleeves(d, "#C9D3E6")
    for side in (-1, 1):
        d.add(f'<ellipse cx="{CX + side * 104}" cy="{SHOULDER_Y + 16}" rx="36" ry="26" fill="#DCE3EE" '
              f'stroke="#6B7A90" stroke-width="4"/>')
    # toy sword held up in the right hand
    x, y = HAND_R
    d.add(f'<path d="M{x},{y} L{x + 10},{y - 230}" stroke="#DCE3EE" stroke-width="16" stroke-linecap="round"/>'
          f'<path d="M{x},{y} L{x + 10},{y - 230}" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>'
          f'<path d="M{x - 32},{y - 16} L{x + 34},{y - 12}" stroke="#FFD54F" stroke-width="12" stroke-linecap="round"/>')
    for (hx, hy) in (HAND_L, HAND_R):
        d.shape(f"M{hx - 22},{hy - 16} Q{hx - 26},{hy + 24} {hx},{hy + 26} Q{hx + 26},{hy + 24} {hx + 22},{hy - 16} Z",
                "#B9C3D3", 3.5, "#6B7A90")
    _neck(d)
    _head(d, cap=True)
    # helmet with the visor up and a plume
    d.shape(f"M{CX - 112},{300} Q{CX - 124},{132} {CX},{126} Q{CX + 124},{132} {CX + 112},{300} L{CX + 96},{300} "
            f"L{CX + 96},{236} Q{CX},{216} {CX - 96},{236} L{CX - 96},{300} Z", "#C9D3E6", 4, "#6B7A90")
    d.shape(f"M{CX - 100},{230} Q{CX},{190} {CX + 100},{230} L{CX + 96},{200} Q{CX},{164} {CX - 96},{200} Z",
            "#DCE3EE", 3.5, "#6B7A90")
    d.shape(f"M{CX},{128} Q{CX + 30},{40} {CX + 110},{60} Q{CX + 60},{80} {CX + 40},{130} Z", "#FF6FAE", 4)


def _rockstar(d):
    _legs(d, "#4A7FD6")
    d.add(f'<path d="M{LEG_L - 12},{KNEE_Y} l20,8 M{LEG_R + 4},{KNEE_Y + 30} l18,-6" stroke="#BFD6FF" stroke-width="5" '
          f'stroke-linecap="round"/>')
    _shoe(d, LEG_L, "#E8405E", "sneaker"); _shoe(d, LEG_R, "#E8405E", "sneaker")
    d.shape(_torso(bottom=640), "#2E2E3A", 4, "#14141C")
    d.add(f'<path d="{star_path(CX, 500, 40, 17)}" fill="#FFD54F" stroke="#C99A1E" stroke-width="3"/>')
    # open purple jacket
    for side in (-1, 1):
        d.shape(f"M{CX + side * 100},{SHOULDER_Y + 28} Q{CX + side * 100},{SHOULDER_Y} {CX + side * 70},{SHOULDER_Y} "
                f"L{CX + side * 34},{SHOULDER_Y} L{CX + side * 50},{650} L{CX + side * 88},{650} Z", "#8A4FD6", 4)
        d.add(f'<circle cx="{CX + side * 64}" cy="{600}" r="5" fill="#DCE3EE"/>')
    _sleeves(d, "#8A4FD6")
    # a toy guitar across him
    d.add(f'<g transform="rotate(-32 {CX + 20} {560})">'
          f'<rect x="{CX + 40}" y="{548}" width="170" height="18" rx="6" fill="#8A5B34" stroke="#5E3B1E" stroke-width="3"/>'
          f'<rect x="{CX + 200}" y="{540}" width="36" height="34" rx="8" fill="#5E3B1E"/>'
          f'<path d="M{CX - 90},{556} Q{CX - 90},{490} {CX - 30},{500} Q{CX + 0},{520} {CX + 30},{504} '
          f'Q{CX + 80},{500} {CX + 70},{556} Q{CX + 80},{620} {CX + 20},{612} Q{CX - 10},{600} {CX - 40},{616} '
          f'Q{CX - 90},{622} {CX - 90},{556} Z" fill="#E8405E" stroke="#A82340" stroke-width="4"/>'
          f'<circle cx="{CX}" cy="{556}" r="16" fill="#2E2E3A"/>'
          f'<path d="M{CX - 60},{552} L{CX + 230},{552} M{CX - 60},{560} L{CX + 230},{560}" stroke="#FFFFFF" '
          f'stroke-width="1.5"/></g>')
    _hands(d); _neck(d)
    _head(d, hair_colour="#2E2E3A", glasses=True)
    # spiky tuft on top
    d.shape(f"M{CX - 70},{170} L{CX - 60},{110} L{CX - 30},{150} L{CX - 10},{90} L{CX + 14},{146} L{CX + 44},{100} "
            f"L{CX + 56},{156} Z", "#2E2E3A", 4, "#14141C")


def _explorer(d):
    _legs(d, "#C9A86E", short=True, socks="#FFFFFF")
    _shoe(d, LEG_L, "#7B4A2E", "boot"); _shoe(d, LEG_R, "#7B4A2E", "boot")
    d.shape(_torso(bottom=640), "#D9BE84", 4)
    for side in (-1, 1):
        d.add(f'<rect x="{CX + side * 48 - 26}" y="{470}" width="52" height="44" rx="6" fill="#C9A86E" '
              f'stroke="#8A6E3C" stroke-width="3"/><path d="M{CX + side * 48 - 26},{484} h52" stroke="#8A6E3C" '
              f'stroke-width="3"/>')
        d.add(f'<path d="M{CX + side * 60},{SHOULDER_Y} L{CX + side * 50},{640}" stroke="#7B4A2E" stroke-width="10"/>')
    _sleeves(d, "#D9BE84", short=True)
    _hands(d); _neck(d)
    # binoculars on a strap
    d.add(f'<path d="M{CX - 30},{SHOULDER_Y} Q{CX},{SHOULDER_Y + 100} {CX + 30},{SHOULDER_Y}" fill="none" '
          f'stroke="#2E2E3A" stroke-width="4"/><rect x="{CX - 34}" y="{SHOULDER_Y + 86}" width="30" height="40" rx="10" '
          f'fill="#2E2E3A"/><rect x="{CX + 4}" y="{SHOULDER_Y + 86}" width="30" height="40" rx="10" fill="#2E2E3A"/>'
          f'<circle cx="{CX - 19}" cy="{SHOULDER_Y + 122}" r="9" fill="#6EC8FF"/><circle cx="{CX + 19}" '
          f'cy="{SHOULDER_Y + 122}" r="9" fill="#6EC8FF"/>')
    _head(d)
    # safari hat
    d.shape(f"M{CX - 160},{190} Q{CX},{150} {CX + 160},{190} Q{CX + 150},{206} {CX},{196} Q{CX - 150},{206} "
            f"{CX - 160},{190} Z", "#E3CC94", 4)
    d.shape(f"M{CX - 94},{184} Q{CX - 100},{80} {CX},{76} Q{CX + 100},{80} {CX + 94},{184} Z", "#E3CC94", 4)
    d.add(f'<path d="M{CX - 94},{170} Q{CX},{150} {CX + 94},{170}" fill="none" stroke="#7B4A2E" stroke-width="12"/>')


def _tuxedo(d):
    _legs(d, "#2B2F4A")
    _shoe(d, LEG_L, "#14141C"); _shoe(d, LEG_R, "#14141C")
    d.shape(_torso(bottom=660, flare=10), "#2B2F4A", 4, "#14141C")
    d.shape(f"M{CX - 40},{SHOULDER_Y} L{CX + 40},{SHOULDER_Y} L{CX + 14},{600} L{CX - 14},{600} Z", "#FFFFFF", 3,
            "#B9A8B4")
    _buttons(d, [CX], [500, 540, 580], "#2E2E3A", 4)
    for side in (-1, 1):
        d.shape(f"M{CX + side * 40},{SHOULDER_Y} L{CX + side * 12},{600} L{CX + side * 30},{600} L{CX + side * 70},"
                f"{SHOULDER_Y + 60} Z", "#3E4466", 3, "#14141C")
    d.add(f'<path d="{heart_path(CX + 62, 470, 10)}" fill="#FF6FAE"/><circle cx="{CX + 62}" cy="{470}" r="4" '
          f'fill="#FFD54F"/>')
    _sleeves(d, "#2B2F4A")
    for side in (-1, 1):
        d.add(f'<path d="M{CX + side * 98},{596} L{CX + side * 136},{594}" stroke="#FFFFFF" stroke-width="10"/>')
    _hands(d); _neck(d)
    d.add(f'<path d="M{CX - 30},{SHOULDER_Y - 2} L{CX},{SHOULDER_Y + 16} L{CX + 30},{SHOULDER_Y - 2}" fill="#FFFFFF" '
          f'stroke="#B9A8B4" stroke-width="3"/>')
    d.shape(f"M{CX},{SHOULDER_Y + 14} L{CX - 34},{SHOULDER_Y - 4} L{CX - 34},{SHOULDER_Y + 32} Z "
            f"M{CX},{SHOULDER_Y + 14} L{CX + 34},{SHOULDER_Y - 4} L{CX + 34},{SHOULDER_Y + 32} Z", "#E8405E", 3.5)
    d.add(f'<circle cx="{CX}" cy="{SHOULDER_Y + 14}" r="8" fill="#C2305F"/>')
    _head(d)
    d.add(f'<path d="M{CX - 80},{170} Q{CX - 10},{130} {CX + 90},{176}" fill="none" stroke="{lighter(HAIR, 0.4)}" '
          f'stroke-width="6" stroke-linecap="round" opacity="0.7"/>')


_OUTFITS = [_prince, _pilot, _football, _astronaut, _chef, _pirate, _knight, _rockstar, _explorer, _tuxedo]


def boy(n):
    """(body, defs) of the boy in outfit n (1..10), screen coordinates."""
    d = _Doc()
    d.add(f'<ellipse cx="{CX + 10}" cy="{FOOT_Y + 2}" rx="150" ry="22" fill="#5B3A4A" opacity="0.18"/>')
    _OUTFITS[n - 1](d)
    return "".join(d.body), "".join(d.defs)
