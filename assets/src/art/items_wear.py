"""Dresses and shoes of the girl dress-up, ten of each, fitted to the full figure of the girl
drawing (girl.FULL landmarks). Drawn in the 768 x 1024 canvas (SVG coordinates); the helper P
takes design points (y up) so the shapes read against the landmarks.
"""

import math

from art import girl
from art.items_common import linear, radial, darker, lighter, mix, fmt, star_path, heart_path, sparkle

H = 1024.0
L = girl.FULL


def P(x, y):
    """A design point (y up) as SVG path text."""
    return f"{fmt(x)},{fmt(H - y)}"


def path(*pts):
    return "M" + " L".join(P(x, y) for x, y in pts) + " Z"


def _hand_points(s):
    """The girl drawing's hand outline (design points); s -1 left, +1 right."""
    hx = 396 + s * (396 - 301)
    return [(hx - 9 * s, 560), (hx - 12 * s, 540), (hx - 6 * s, 524), (hx + 4 * s, 522), (hx + 11 * s, 534),
            (hx + 12 * s, 552), (hx + 8 * s, 562)]


def _arms(grow=1.1):
    """The girl's arms and hands as solid black shapes (for a mask), from the girl drawing."""
    arm_l = girl.FULL_ARM_L
    arm_r = [(2 * CX - x, y) for x, y in arm_l]
    out = []
    for pts in (arm_l, arm_r, _hand_points(-1), _hand_points(1)):
        d = girl.smooth_path([(x, H - y) for x, y in pts])
        out.append(f'<path d="{d}" fill="#000000" stroke="#000000" stroke-width="{grow * 2}" '
                   f'stroke-linejoin="round"/>')
    return "".join(out)


def arm_mask(mid):
    """A mask that keeps everything but her forearms and hands, so her arms hang in front of
    a skirt instead of vanishing under it (the dress layer lies above the character)."""
    cid = mid + "c"
    return (f'<clipPath id="{cid}"><rect x="0" y="{fmt(H - 690)}" width="768" height="690"/></clipPath>'
            f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="768" height="1024">'
            f'<rect x="0" y="0" width="768" height="1024" fill="#FFFFFF"/>'
            f'<g clip-path="url(#{cid})">{_arms()}</g></mask>')


class Draw:
    def __init__(self):
        self.b = []
        self.d = []
        self.top = []             # drawn after the masked part: sleeves cover the arms

    def grad(self, colour, horizontal=False, k=0.3):
        if horizontal:
            g, d = linear([(0, darker(colour, 0.12)), (0.35, lighter(colour, k)), (0.7, colour),
                           (1, darker(colour, 0.15))], 0, 0, 1, 0)
        else:
            g, d = linear([(0, lighter(colour, k)), (0.6, colour), (1, darker(colour, 0.15))])
        self.d.append(d)
        return f"url(#{g})"

    def shape(self, d, colour, w=2.2, horizontal=False, outline=None, extra="", top=False):
        (self.top if top else self.b).append(
            f'<path d="{d}" fill="{self.grad(colour, horizontal)}" stroke="{outline or darker(colour, 0.4)}" '
            f'stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round" {extra}/>')

    def raw(self, s):
        self.b.append(s)

    def out(self):
        return "".join(self.b) + "".join(self.top), "".join(self.d)

    def out_masked(self, mid):
        """The dress with her forearms cut out of everything but the sleeves."""
        return (f'<g mask="url(#{mid})">{"".join(self.b)}</g>{"".join(self.top)}',
                "".join(self.d) + arm_mask(mid))


# --- body-fitted pieces (design points) ---------------------------------------------------

SH_L, SH_R = L["shoulder_l"], L["shoulder_r"]
CX = 396.0


def straps(colour):
    """Thin straps over the slip's own, for the strapless bodices."""
    return "".join(f'<path d="M{P(x, 760)} L{P(x + (8 if x < CX else -8), 802)}" stroke="{colour}" '
                   f'stroke-width="4" stroke-linecap="round"/>' for x in (352, 440))


def bodice(top=770, bottom=640, neck="round", strap=False):
    """Torso cover from `top` (chest) to `bottom`, following the torso outline."""
    wh = L["waist_half"]
    t = top
    if strap:
        return (f"M{P(CX - 52, t)} Q{P(CX, t - 12)} {P(CX + 52, t)} C{P(CX + 54, 720)} {P(CX + wh + 2, 690)} "
                f"{P(CX + wh + 2, 655)} L{P(CX + wh + 6, bottom)} L{P(CX - wh - 6, bottom)} L{P(CX - wh - 2, 655)} "
                f"C{P(CX - wh - 2, 690)} {P(CX - 54, 720)} {P(CX - 52, t)} Z")
    neck_pts = {"round": f"Q{P(CX, 776)} ", "v": f"L{P(CX, 760)} L", "square": f"L{P(CX - 18, 790)} L{P(CX + 18, 790)} L"}
    nk = neck_pts.get(neck, neck_pts["round"])
    if neck == "round":
        mid = f"Q{P(CX, 782)} {P(CX + 22, 806)}"
    elif neck == "v":
        mid = f"L{P(CX, 758)} L{P(CX + 22, 806)}"
    else:
        mid = f"L{P(CX - 20, 786)} L{P(CX + 20, 786)} L{P(CX + 22, 806)}"
    return (f"M{P(CX - 22, 806)} {mid} C{P(SH_R[0] - 14, 806)} {P(SH_R[0] + 4, 800)} {P(SH_R[0] + 2, 784)} "
            f"C{P(SH_R[0] - 4, 760)} {P(CX + 56, 730)} {P(CX + 54, 712)} C{P(CX + 50, 690)} {P(CX + wh + 2, 672)} "
            f"{P(CX + wh + 2, 655)} L{P(CX + wh + 6, bottom)} L{P(CX - wh - 6, bottom)} L{P(CX - wh - 2, 655)} "
            f"C{P(CX - wh - 2, 672)} {P(CX - 50, 690)} {P(CX - 54, 712)} C{P(CX - 56, 730)} {P(SH_L[0] + 4, 760)} "
            f"{P(SH_L[0] - 2, 784)} C{P(SH_L[0] - 4, 800)} {P(SH_L[0] + 14, 806)} {P(CX - 22, 806)} Z")


def skirt(top, bottom, top_half, bottom_half, hem="round", waves=0):
    """A skirt from a waistline to a hem, flaring from top_half to bottom_half."""
    tl, tr = CX - top_half, CX + top_half
    bl, br = CX - bottom_half, CX + bottom_half
    mid_y = (top + bottom) / 2
    if waves:
        n = waves
        seg = []
        for i in range(n):
            x0 = br - (br - bl) * i / n
            x1 = br - (br - bl) * (i + 1) / n
            seg.append(f"Q{P((x0 + x1) / 2, bottom - 14)} {P(x1, bottom)}")
        hem_d = " ".join(seg)
    else:
        hem_d = f"Q{P(CX, bottom - 16)} {P(bl, bottom)}"
    # the first control point swings out past the hips at once, so the slip never peeks out
    out = max(top_half + (bottom_half - top_half) * 0.3, 80)
    return (f"M{P(tl, top)} L{P(tr, top)} C{P(CX + out, top - 50)} {P(br - 6, bottom + 40)} {P(br, bottom)} "
            f"{hem_d} C{P(bl + 6, bottom + 40)} {P(CX - out, top - 50)} {P(tl, top)} Z")


def sleeve(side, length="short", puff=False, wide=False):
    """A sleeve over the arm; side -1 left, +1 right."""
    sh = SH_L if side < 0 else SH_R
    wr = L["wrist_l"] if side < 0 else L["wrist_r"]
    ex = sh[0] + side * 22
    if puff:
        cx, cy = sh[0] + side * 10, 776
        return (f"M{P(sh[0] - side * 14, 806)} C{P(sh[0] + side * 40, 818)} {P(sh[0] + side * 46, 760)} "
                f"{P(sh[0] + side * 24, 740)} Q{P(cx, 732)} {P(sh[0] - side * 14, 752)} Z")
    if length == "short":
        return (f"M{P(sh[0] - side * 10, 808)} C{P(sh[0] + side * 30, 810)} {P(ex + side * 12, 760)} "
                f"{P(ex + side * 10, 728)} L{P(ex - side * 20, 724)} L{P(sh[0] - side * 18, 770)} Z")
    if wide:
        return (f"M{P(sh[0] - side * 10, 808)} C{P(sh[0] + side * 34, 810)} {P(ex + side * 20, 720)} "
                f"{P(wr[0] + side * 34, 600)} L{P(wr[0] - side * 20, 584)} L{P(ex - side * 18, 660)} "
                f"L{P(sh[0] - side * 20, 766)} Z")
    return (f"M{P(sh[0] - side * 10, 808)} C{P(sh[0] + side * 30, 810)} {P(ex + side * 12, 720)} "
            f"{P(ex + side * 10, 660)} L{P(wr[0] + side * 12, 568)} L{P(wr[0] - side * 10, 566)} "
            f"L{P(ex - side * 18, 660)} L{P(sh[0] - side * 20, 766)} Z")


def _stars(dr, pts, col="#FFE27A", r=7):
    for (x, y) in pts:
        dr.raw(f'<path d="{star_path(x, H - y, r, r * 0.45)}" fill="{col}"/>')


# --- the ten dresses -------------------------------------------------------------------------

DRESS_NAMES = ["ball gown", "sundress", "tutu", "party dress with bow", "mermaid", "overalls",
               "princess with puff sleeves", "sporty", "kimono wrap", "starry night"]


# Outline of each dress for fitting it on a thumbnail: top, hem (design y) and half width.
DRESS_BOUNDS = {1: (806, 118, 205), 2: (806, 396, 112), 3: (806, 510, 150), 4: (808, 380, 130),
                5: (806, 54, 150), 6: (808, 136, 72), 7: (808, 70, 200), 8: (808, 466, 86),
                9: (808, 196, 132), 10: (806, 70, 190)}


def dress(n, worn=True):
    """Dress n; worn=True cuts her forearms out of it (for the worn layer), False draws it whole
    (for its thumbnail)."""
    dr = Draw()
    if n == 1:   # ball gown, rose with lace layers
        col = "#FF7FB6"
        # The hem stops above her ankles so the shoes chosen under the first gown show.
        dr.shape(skirt(650, 128, 44, 205, waves=7), col, horizontal=True)
        dr.shape(skirt(650, 300, 44, 150, waves=6), lighter(col, 0.3), horizontal=True)
        dr.raw(straps(darker(col, 0.1)))
        dr.shape(bodice(770, 640, strap=True), col)
        dr.raw(f'<path d="M{P(CX - 44, 652)} Q{P(CX, 640)} {P(CX + 44, 652)}" fill="none" stroke="#FFD54F" '
               f'stroke-width="6" stroke-linecap="round"/>')
        for x, y in ((CX - 120, 200), (CX + 90, 160), (CX - 40, 120), (CX + 150, 260), (CX - 160, 320)):
            dr.raw(sparkle(x, H - y, 7, "#FFFFFF", 0.9))
    elif n == 2:  # yellow sundress with daisies
        col = "#FFD54F"
        dr.shape(skirt(652, 400, 42, 112), col, horizontal=True)
        dr.shape(bodice(760, 640, strap=True), col)
        for x in (CX - 44, CX + 44):
            dr.raw(f'<path d="M{P(x, 760)} L{P(x + (8 if x < CX else -8), 802)}" stroke="{darker(col)}" stroke-width="5" '
                   f'stroke-linecap="round"/>')
        for (x, y) in ((CX - 60, 470), (CX + 30, 440), (CX + 70, 520), (CX - 20, 560), (CX - 80, 560)):
            for i in range(5):
                a = math.radians(i * 72)
                dr.raw(f'<circle cx="{fmt(x + 7 * math.cos(a))}" cy="{fmt(H - y + 7 * math.sin(a))}" r="5" fill="#FFFFFF"/>')
            dr.raw(f'<circle cx="{x}" cy="{H - y}" r="4" fill="#FF9A3D"/>')
    elif n == 3:  # lilac tutu
        col = "#C9A6FF"
        for k, hw in enumerate((150, 130, 110)):
            dr.shape(skirt(648, 488 + k * 16, 44, hw, waves=9), mix(col, "#FFFFFF", 0.15 * k), horizontal=True,
                     extra='opacity="0.95"')
        dr.shape(bodice(768, 640, neck="round"), "#A77BFF")
        dr.raw(f'<path d="{star_path(CX, H - 700, 14, 6)}" fill="#FFFFFF" opacity="0.9"/>')
    elif n == 4:  # red party dress with a big bow
        col = "#F0465E"
        dr.shape(skirt(650, 390, 44, 130, waves=5), col, horizontal=True)
        dr.shape(bodice(772, 640, neck="round"), col)
        dr.shape(sleeve(-1, "short"), col, top=True)
        dr.shape(sleeve(1, "short"), col, top=True)
        bx, by = CX, 650
        dr.shape(f"M{P(bx, by)} L{P(bx - 48, by + 28)} L{P(bx - 52, by - 22)} Z", "#FFFFFF")
        dr.shape(f"M{P(bx, by)} L{P(bx + 48, by + 28)} L{P(bx + 52, by - 22)} Z", "#FFFFFF")
        dr.raw(f'<circle cx="{bx}" cy="{H - by}" r="10" fill="#FFFFFF" stroke="#C9B8C0" stroke-width="2.5"/>')
    elif n == 5:  # mermaid, sea green with scales and a fin hem
        col = "#2EC9A8"
        # the fin's hem stays below her soles (y 64) all the way across, so no shoe peeks out
        # under the tail
        d = (f"M{P(CX - 44, 650)} L{P(CX + 44, 650)} C{P(CX + 92, 540)} {P(CX + 64, 330)} {P(CX + 40, 200)} "
             f"Q{P(CX + 150, 110)} {P(CX + 140, 54)} Q{P(CX, 64)} {P(CX - 140, 54)} Q{P(CX - 150, 110)} {P(CX - 40, 200)} "
             f"C{P(CX - 64, 330)} {P(CX - 92, 540)} {P(CX - 44, 650)} Z")
        dr.shape(d, col, horizontal=True)
        # fin ribs fanning out from where the tail narrows: the flat hem still reads as a fin
        for k in (-3, -1.5, 0, 1.5, 3):
            dr.raw(f'<path d="M{P(CX + k * 8, 186)} Q{P(CX + k * 22, 130)} {P(CX + k * 40, 76)}" fill="none" '
                   f'stroke="{lighter(col, 0.45)}" stroke-width="4" stroke-linecap="round" opacity="0.8"/>')
        for row in range(8):
            y = 600 - row * 50
            for k in range(-2, 3):
                x = CX + k * 22 + (11 if row % 2 else 0)
                if abs(x - CX) < 46 - row * 1.5:
                    dr.raw(f'<path d="M{P(x - 10, y)} Q{P(x, y - 14)} {P(x + 10, y)}" fill="none" '
                           f'stroke="{lighter(col, 0.5)}" stroke-width="3"/>')
        dr.raw(straps("#4FA6DE"))
        dr.shape(bodice(768, 640, strap=True), "#6EC8FF")
        for x in (CX - 24, CX + 24):
            dr.raw(f'<circle cx="{x}" cy="{H - 744}" r="18" fill="#B5E8FF" stroke="#4FA6DE" stroke-width="3"/>')
    elif n == 6:  # blue overalls over a striped top
        dr.shape(bodice(790, 640, neck="round"), "#FFFFFF")
        for y in range(770, 640, -18):
            dr.raw(f'<path d="M{P(CX - 50, y)} L{P(CX + 50, y)}" stroke="#FF6FAE" stroke-width="7" opacity="0.8"/>')
        dr.shape(sleeve(-1, "short"), "#FFFFFF", top=True)
        dr.shape(sleeve(1, "short"), "#FFFFFF", top=True)
        col = "#4A8FE0"
        legs = (f"M{P(CX - 60, 650)} L{P(CX + 60, 650)} C{P(CX + 84, 560)} {P(CX + 66, 420)} {P(448, 140)} "
                f"L{P(400, 140)} L{P(CX, 500)} L{P(392, 140)} L{P(344, 140)} C{P(CX - 66, 420)} {P(CX - 84, 560)} "
                f"{P(CX - 60, 650)} Z")
        dr.shape(legs, col, horizontal=True)
        dr.shape(path((CX - 38, 730), (CX + 38, 730), (CX + 42, 640), (CX - 42, 640)), col)
        for x in (CX - 30, CX + 30):
            dr.raw(f'<path d="M{P(x, 730)} L{P(x + (-16 if x < CX else 16), 800)}" stroke="{col}" stroke-width="10" '
                   f'stroke-linecap="round"/><circle cx="{x}" cy="{H - 724}" r="5" fill="#FFD54F" stroke="#C99A1E" '
                   f'stroke-width="2"/>')
        dr.raw(f'<rect x="{CX - 18}" y="{H - 712}" width="36" height="28" rx="6" fill="{lighter(col, 0.25)}" '
               f'stroke="{darker(col)}" stroke-width="2"/><path d="{heart_path(CX, H - 698, 7)}" fill="#FF6FAE"/>')
    elif n == 7:  # princess gown with puff sleeves
        col = "#6EC8FF"
        dr.shape(skirt(650, 80, 44, 200, waves=6), col, horizontal=True)
        dr.shape(f"M{P(CX - 26, 650)} L{P(CX + 26, 650)} Q{P(CX + 80, 300)} {P(CX + 118, 84)} "
                 f"Q{P(CX, 70)} {P(CX - 118, 84)} Q{P(CX - 80, 300)} {P(CX - 26, 650)} Z", "#EAF7FF")
        for k in range(9):
            x = CX - 104 + k * 26
            dr.raw(f'<circle cx="{fmt(x)}" cy="{fmt(H - 92)}" r="9" fill="#FFFFFF" stroke="#A9D8F5" stroke-width="2"/>')
        dr.shape(bodice(776, 640, neck="square"), col)
        dr.shape(sleeve(-1, puff=True), lighter(col, 0.35))
        dr.shape(sleeve(1, puff=True), lighter(col, 0.35))
        for y in (560, 440, 320, 200):
            dr.raw(f'<path d="{star_path(CX, H - y, 9, 4)}" fill="#FFD54F" stroke="#C99A1E" stroke-width="1.5"/>')
        dr.raw(f'<path d="M{P(CX - 30, 786)} Q{P(CX, 770)} {P(CX + 30, 786)}" fill="none" stroke="#FFD54F" '
               f'stroke-width="4"/>')
    elif n == 8:  # sporty: mint tee and a pink skort
        dr.shape(bodice(800, 600, neck="round"), "#6EE7C8")
        dr.shape(sleeve(-1, "short"), "#6EE7C8", top=True)
        dr.shape(sleeve(1, "short"), "#6EE7C8", top=True)
        dr.raw(f'<text x="{CX}" y="{H - 690}" font-family="DejaVu Sans" font-weight="bold" font-size="30" '
               f'fill="#FFFFFF" stroke="#2FAE8E" stroke-width="1.5" text-anchor="middle">7</text>')
        dr.shape(skirt(610, 470, 60, 86), "#FF6FAE", horizontal=True)
        dr.raw(f'<path d="M{P(CX - 84, 490)} L{P(CX + 84, 490)}" stroke="#FFFFFF" stroke-width="6"/>')
    elif n == 9:  # kimono-style wrap with wide sleeves and an obi
        col = "#FF8A65"
        dr.shape(sleeve(-1, wide=True), col, top=True)
        dr.shape(sleeve(1, wide=True), col, top=True)
        d = (f"M{P(CX - 54, 800)} L{P(CX + 54, 800)} C{P(CX + 60, 700)} {P(CX + 70, 500)} {P(CX + 80, 200)} "
             f"L{P(CX - 80, 200)} C{P(CX - 70, 500)} {P(CX - 60, 700)} {P(CX - 54, 800)} Z")
        dr.shape(d, col, horizontal=True)
        dr.raw(f'<path d="M{P(CX - 22, 806)} L{P(CX + 30, 690)} L{P(CX + 70, 210)}" fill="none" stroke="#FFF4E6" '
               f'stroke-width="8"/>')
        for (x, y) in ((CX - 40, 520), (CX + 30, 420), (CX - 30, 320), (CX + 40, 260), (CX - 50, 700)):
            for i in range(5):
                a = math.radians(i * 72)
                dr.raw(f'<circle cx="{fmt(x + 8 * math.cos(a))}" cy="{fmt(H - y + 8 * math.sin(a))}" r="6" '
                       f'fill="#FFD1E6"/>')
            dr.raw(f'<circle cx="{x}" cy="{H - y}" r="4" fill="#FFD54F"/>')
        dr.shape(path((CX - 50, 680), (CX + 50, 680), (CX + 52, 620), (CX - 52, 620)), "#B58CFF")
        dr.shape(f"M{P(CX + 30, 650)} L{P(CX + 70, 600)} L{P(CX + 44, 590)} Z", "#B58CFF")
    elif n == 10:  # starry night: navy gown with stars and a moon
        col = "#4A55CC"
        dr.shape(skirt(650, 80, 44, 190), col, horizontal=True)
        dr.shape(bodice(772, 640, neck="v"), col)
        _stars(dr, [(CX - 110, 160), (CX + 60, 120), (CX - 30, 260), (CX + 120, 300), (CX - 80, 400),
                    (CX + 40, 470), (CX - 20, 560), (CX + 20, 720), (CX + 140, 150), (CX - 150, 220)])
        dr.raw(f'<path d="M{P(CX + 70, 380)} A22,22 0 1 0 {P(CX + 70, 336)} A14,22 0 0 1 {P(CX + 70, 380)} Z" '
               f'fill="#FFE27A"/>')
        for i in range(14):
            x = CX + ((i * 53) % 300) - 150
            y = 100 + (i * 71) % 520
            if abs(x - CX) < 40 + (650 - y) * 0.22:
                dr.raw(f'<circle cx="{fmt(x)}" cy="{fmt(H - y)}" r="2" fill="#FFFFFF" opacity="0.9"/>')
    return dr.out_masked(f"armcut{n}") if worn else dr.out()


# --- the ten pairs of shoes ------------------------------------------------------------------

SHOE_NAMES = ["ballet flats", "mary janes", "glass slippers", "sneakers", "rain boots", "ankle boots",
              "sandals", "high-tops", "heart heels", "star shoes"]


def _foot_box(side):
    an = L["ankle_l"] if side < 0 else L["ankle_r"]
    fx = an[0] + side * 6
    return an, fx


def shoe(n, side):
    """One shoe; side -1 = the left foot on screen."""
    dr = Draw()
    an, fx = _foot_box(side)
    ax, ay = an
    sole = L["sole_y"]
    lo = sole - 6

    def low(col, top=None, w=2.2):
        top = top or ay - 14
        d = (f"M{P(ax - 15, top)} Q{P(ax, top - 6)} {P(ax + 15, top)} C{P(fx + 26, 86)} {P(fx + 24, lo)} {P(fx, lo)} "
             f"C{P(fx - 24, lo)} {P(fx - 26, 86)} {P(ax - 15, top)} Z")
        dr.shape(d, col, w)

    if n == 1:
        low("#FFB3D4")
        dr.raw(f'<path d="M{P(fx - 9, 92)} L{P(fx + 9, 84)} M{P(fx - 9, 84)} L{P(fx + 9, 92)}" stroke="#FF6FAE" '
               f'stroke-width="5" stroke-linecap="round"/>')
    elif n == 2:
        low("#E0283E")
        dr.raw(f'<path d="M{P(ax - 14, 96)} L{P(ax + 14, 96)}" stroke="#A81E36" stroke-width="5"/>'
               f'<circle cx="{ax + side * 10}" cy="{H - 96}" r="3.5" fill="#FFD54F"/>')
    elif n == 3:
        low("#BFEFFF")
        dr.raw(f'<path d="M{P(fx - 8, 78)} Q{P(fx, 90)} {P(fx + 10, 80)}" fill="none" stroke="#FFFFFF" stroke-width="3"/>'
               + sparkle(fx + side * 10, H - 92, 6, "#FFFFFF"))
    elif n == 4:
        low("#FFFFFF", ay - 4)
        dr.raw(f'<path d="M{P(fx - 24, lo + 4)} L{P(fx + 24, lo + 4)}" stroke="#FF6FAE" stroke-width="6" '
               f'stroke-linecap="round"/><path d="M{P(ax - 8, 100)} L{P(ax + 8, 104)} M{P(ax - 8, 92)} L{P(ax + 8, 96)}" '
               f'stroke="#FF6FAE" stroke-width="3" stroke-linecap="round"/>')
    elif n == 5:
        d = (f"M{P(ax - 17, 190)} L{P(ax + 17, 190)} L{P(ax + 18, 100)} C{P(fx + 28, 92)} {P(fx + 26, lo)} {P(fx, lo)} "
             f"C{P(fx - 26, lo)} {P(fx - 28, 92)} {P(ax - 18, 100)} Z")
        dr.shape(d, "#FFD54F")
        dr.raw(f'<path d="M{P(ax - 17, 178)} L{P(ax + 17, 178)}" stroke="#FFFFFF" stroke-width="5"/>'
               f'<path d="{heart_path(ax, H - 140, 7)}" fill="#FF6FAE"/>')
    elif n == 6:
        d = (f"M{P(ax - 16, 140)} L{P(ax + 16, 140)} L{P(ax + 17, 100)} C{P(fx + 26, 92)} {P(fx + 24, lo)} {P(fx, lo)} "
             f"C{P(fx - 24, lo)} {P(fx - 26, 92)} {P(ax - 17, 100)} Z")
        dr.shape(d, "#8A4FD6")
        dr.raw(f'<path d="M{P(ax - 16, 132)} L{P(ax + 16, 132)}" stroke="#D9C2FF" stroke-width="5" '
               f'stroke-dasharray="4 3"/>')
    elif n == 7:
        dr.raw(f'<path d="M{P(fx - 22, lo + 2)} Q{P(fx, lo - 4)} {P(fx + 22, lo + 2)}" fill="none" stroke="#C99A1E" '
               f'stroke-width="7" stroke-linecap="round"/>')
        for y in (80, 96, 110):
            dr.raw(f'<path d="M{P(ax - 16, y)} Q{P(ax, y - 6)} {P(ax + 16, y)}" fill="none" stroke="#F5C242" '
                   f'stroke-width="5" stroke-linecap="round"/>')
        dr.raw(f'<circle cx="{ax}" cy="{H - 104}" r="4" fill="#6EC8FF" stroke="#FFFFFF" stroke-width="1.5"/>')
    elif n == 8:
        d = (f"M{P(ax - 16, 150)} L{P(ax + 16, 150)} L{P(ax + 17, 100)} C{P(fx + 28, 92)} {P(fx + 26, lo)} {P(fx, lo)} "
             f"C{P(fx - 26, lo)} {P(fx - 28, 92)} {P(ax - 17, 100)} Z")
        dr.shape(d, "#6EE7C8")
        dr.raw(f'<path d="M{P(fx - 25, lo + 4)} L{P(fx + 25, lo + 4)}" stroke="#FFFFFF" stroke-width="7" '
               f'stroke-linecap="round"/><circle cx="{ax}" cy="{H - 128}" r="7" fill="#FFFFFF" stroke="#2FAE8E" '
               f'stroke-width="2"/><path d="{star_path(ax, H - 128, 5, 2.2)}" fill="#FF6FAE"/>')
    elif n == 9:
        low("#FF5C8A")
        dr.raw(f'<path d="M{P(ax - 13, 112)} L{P(ax + 13, 112)}" stroke="#C2305F" stroke-width="4" '
               f'stroke-linecap="round"/><path d="{heart_path(fx, H - 88, 7)}" fill="#FFFFFF"/>')
    elif n == 10:
        low("#DCE3EE")
        dr.raw(f'<path d="{star_path(fx, H - 86, 10, 4.5)}" fill="#FFD54F" stroke="#C99A1E" stroke-width="1.5"/>'
               + sparkle(ax - 8, H - 100, 4, "#FFFFFF") + sparkle(fx + 14, H - 76, 4, "#FFFFFF"))
    return dr.out()


SHOE_TOP = {5: 196, 6: 146, 8: 156}   # boots reach up the leg (design y); others stop at the ankle


def shoes(n):
    a, da = shoe(n, -1)
    b, db = shoe(n, 1)
    return a + b, da + db
