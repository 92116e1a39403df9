"""Jewellery families: earrings, necklaces and bracelets, ten styles each.

Each item is drawn around an anchor with a size factor s (1 = the close face of the makeup
scene). Worn pictures and thumbnails call the same functions, so a thumbnail shows exactly
the item that the girl then wears.
"""

import math

from art.items_common import (uid, linear, radial, darker, lighter, mix, fmt, star_path,
                              heart_path, sparkle)

GOLD = "#F5C242"
SILVER = "#D5DCE6"


def _gem(cx, cy, r, col, shape="round"):
    o = darker(col, 0.4)
    if shape == "round":
        g = (f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{col}" stroke="{o}" '
             f'stroke-width="{fmt(max(1.2, r * 0.16))}"/>')
    else:  # drop
        g = (f'<path d="M{fmt(cx)},{fmt(cy - r * 1.4)} C{fmt(cx + r * 1.2)},{fmt(cy - r * 0.2)} '
             f'{fmt(cx + r)},{fmt(cy + r)} {fmt(cx)},{fmt(cy + r)} C{fmt(cx - r)},{fmt(cy + r)} '
             f'{fmt(cx - r * 1.2)},{fmt(cy - r * 0.2)} {fmt(cx)},{fmt(cy - r * 1.4)} Z" fill="{col}" '
             f'stroke="{o}" stroke-width="{fmt(max(1.2, r * 0.16))}" stroke-linejoin="round"/>')
    return g + (f'<ellipse cx="{fmt(cx - r * 0.3)}" cy="{fmt(cy - r * 0.3)}" rx="{fmt(r * 0.35)}" '
                f'ry="{fmt(r * 0.25)}" fill="#FFFFFF" opacity="0.75"/>')


def _flower(cx, cy, r, petal, centre="#FFD54F"):
    s = []
    for i in range(5):
        a = math.radians(i * 72 - 90)
        s.append(f'<circle cx="{fmt(cx + r * 0.55 * math.cos(a))}" cy="{fmt(cy + r * 0.55 * math.sin(a))}" '
                 f'r="{fmt(r * 0.45)}" fill="{petal}" stroke="{darker(petal)}" stroke-width="{fmt(max(1, r * 0.1))}"/>')
    s.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * 0.35)}" fill="{centre}" '
             f'stroke="{darker(centre)}" stroke-width="{fmt(max(1, r * 0.08))}"/>')
    return "".join(s)


def _bow(cx, cy, r, col):
    o = darker(col)
    w = max(1.2, r * 0.12)
    return (f'<path d="M{fmt(cx)},{fmt(cy)} L{fmt(cx - r)},{fmt(cy - r * 0.6)} L{fmt(cx - r)},{fmt(cy + r * 0.6)} Z" '
            f'fill="{col}" stroke="{o}" stroke-width="{fmt(w)}" stroke-linejoin="round"/>'
            f'<path d="M{fmt(cx)},{fmt(cy)} L{fmt(cx + r)},{fmt(cy - r * 0.6)} L{fmt(cx + r)},{fmt(cy + r * 0.6)} Z" '
            f'fill="{col}" stroke="{o}" stroke-width="{fmt(w)}" stroke-linejoin="round"/>'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * 0.3)}" fill="{lighter(col, 0.2)}" stroke="{o}" '
            f'stroke-width="{fmt(w)}"/>')


def _moon(cx, cy, r, col):
    """A crescent opening to the right."""
    return (f'<path d="M{fmt(cx)},{fmt(cy - r)} A{fmt(r)},{fmt(r)} 0 1 0 {fmt(cx)},{fmt(cy + r)} '
            f'A{fmt(r * 0.6)},{fmt(r)} 0 0 1 {fmt(cx)},{fmt(cy - r)} Z" fill="{col}" '
            f'stroke="{darker(col)}" stroke-width="{fmt(max(1, r * 0.1))}" stroke-linejoin="round"/>')


# --- earrings -------------------------------------------------------------------------
# Each hangs from an ear lobe at (x, y); s scales it (1 on the close face).

EARRING_NAMES = ["gold hoops", "pearl drops", "star studs", "heart dangles", "crystal drops",
                 "cherries", "daisies", "moon and star", "rainbow tassels", "butterflies"]


# How far each earring hangs below the lobe (s = 1), for fitting it on a thumbnail.
EARRING_LEN = {1: 50, 2: 51, 3: 24, 4: 54, 5: 82, 6: 52, 7: 52, 8: 78, 9: 74, 10: 50}


def earring(n, x, y, s, mirror=False):
    k = s
    out = []
    hook = (f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(4 * k)}" fill="{GOLD}" stroke="#B8861E" '
            f'stroke-width="{fmt(1.5 * k)}"/>')
    if n == 1:
        out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y + 24 * k)}" r="{fmt(24 * k)}" fill="none" stroke="#B8861E" '
                   f'stroke-width="{fmt(9 * k)}"/><circle cx="{fmt(x)}" cy="{fmt(y + 24 * k)}" r="{fmt(24 * k)}" '
                   f'fill="none" stroke="{GOLD}" stroke-width="{fmt(5.5 * k)}"/>'
                   f'<path d="M{fmt(x - 18 * k)},{fmt(y + 10 * k)} A{fmt(24 * k)},{fmt(24 * k)} 0 0 1 {fmt(x - 6 * k)},'
                   f'{fmt(y + 1 * k)}" fill="none" stroke="#FFF3B0" stroke-width="{fmt(2 * k)}"/>')
    elif n == 2:
        out.append(hook + f'<line x1="{fmt(x)}" y1="{fmt(y)}" x2="{fmt(x)}" y2="{fmt(y + 18 * k)}" stroke="{GOLD}" '
                   f'stroke-width="{fmt(3 * k)}"/>' + _gem(x, y + 34 * k, 15 * k, "#FFF8F0", "drop"))
    elif n == 3:
        out.append(f'<path d="{star_path(x, y + 4 * k, 20 * k, 9 * k)}" fill="#FFD54F" stroke="#C99A1E" '
                   f'stroke-width="{fmt(2.5 * k)}" stroke-linejoin="round"/>' + sparkle(x - 5 * k, y, 4 * k))
    elif n == 4:
        out.append(hook + f'<line x1="{fmt(x)}" y1="{fmt(y)}" x2="{fmt(x)}" y2="{fmt(y + 20 * k)}" stroke="{GOLD}" '
                   f'stroke-width="{fmt(3 * k)}"/><path d="{heart_path(x, y + 36 * k, 16 * k)}" fill="#FF4F8B" '
                   f'stroke="#B81F57" stroke-width="{fmt(2.5 * k)}"/>'
                   f'<circle cx="{fmt(x - 6 * k)}" cy="{fmt(y + 31 * k)}" r="{fmt(3.5 * k)}" fill="#FFFFFF" opacity="0.8"/>')
    elif n == 5:
        out.append(hook)
        for i, r in enumerate((7, 9, 13)):
            yy = y + (14 + i * 22) * k
            out.append(f'<line x1="{fmt(x)}" y1="{fmt(yy - 12 * k)}" x2="{fmt(x)}" y2="{fmt(yy)}" stroke="{SILVER}" '
                       f'stroke-width="{fmt(2.5 * k)}"/>' + _gem(x, yy + r * k * 0.6, r * k, "#7FD3FF", "drop"))
    elif n == 6:
        out.append(f'<path d="M{fmt(x)},{fmt(y)} Q{fmt(x + 4 * k)},{fmt(y + 20 * k)} {fmt(x - 10 * k)},{fmt(y + 34 * k)} '
                   f'M{fmt(x)},{fmt(y)} Q{fmt(x + 8 * k)},{fmt(y + 18 * k)} {fmt(x + 14 * k)},{fmt(y + 32 * k)}" '
                   f'fill="none" stroke="#4FA86F" stroke-width="{fmt(3 * k)}"/>'
                   f'<path d="M{fmt(x)},{fmt(y)} q{fmt(10 * k)},{fmt(-8 * k)} {fmt(18 * k)},{fmt(-2 * k)} '
                   f'q{fmt(-8 * k)},{fmt(8 * k)} {fmt(-18 * k)},{fmt(2 * k)}" fill="#6CC98A" stroke="#3F8F57" '
                   f'stroke-width="{fmt(1.5 * k)}"/>'
                   + _gem(x - 10 * k, y + 40 * k, 10 * k, "#F0283E") + _gem(x + 14 * k, y + 38 * k, 10 * k, "#F0283E"))
    elif n == 7:
        out.append(_flower(x, y + 6 * k, 20 * k, "#FFFFFF") + _flower(x, y + 38 * k, 12 * k, "#FFB3D4"))
    elif n == 8:
        out.append(hook + f'<line x1="{fmt(x)}" y1="{fmt(y)}" x2="{fmt(x)}" y2="{fmt(y + 14 * k)}" stroke="{GOLD}" '
                   f'stroke-width="{fmt(3 * k)}"/>' + _moon(x, y + 32 * k, 17 * k, "#FFE27A")
                   + f'<line x1="{fmt(x + 4 * k)}" y1="{fmt(y + 46 * k)}" x2="{fmt(x + 4 * k)}" y2="{fmt(y + 58 * k)}" '
                     f'stroke="{GOLD}" stroke-width="{fmt(2 * k)}"/>'
                   + f'<path d="{star_path(x + 4 * k, y + 66 * k, 10 * k, 4.5 * k)}" fill="#FFD54F" stroke="#C99A1E" '
                     f'stroke-width="{fmt(1.5 * k)}"/>')
    elif n == 9:
        out.append(hook + _gem(x, y + 12 * k, 8 * k, GOLD))
        cols = ["#FF5C8A", "#FF9A3D", "#FFD54F", "#6EE7A0", "#6EC8FF", "#B58CFF"]
        for i, c in enumerate(cols):
            dx = (i - 2.5) * 5 * k
            out.append(f'<path d="M{fmt(x + dx * 0.4)},{fmt(y + 18 * k)} L{fmt(x + dx)},{fmt(y + 72 * k)}" '
                       f'stroke="{c}" stroke-width="{fmt(5.5 * k)}" stroke-linecap="round"/>')
    elif n == 10:
        sg = -1 if mirror else 1
        for side in (-1, 1):
            out.append(f'<path d="M{fmt(x)},{fmt(y + 14 * k)} C{fmt(x + side * 30 * k)},{fmt(y - 12 * k)} '
                       f'{fmt(x + side * 34 * k)},{fmt(y + 30 * k)} {fmt(x)},{fmt(y + 20 * k)} '
                       f'C{fmt(x + side * 26 * k)},{fmt(y + 34 * k)} {fmt(x + side * 14 * k)},{fmt(y + 48 * k)} '
                       f'{fmt(x)},{fmt(y + 26 * k)} Z" fill="{"#B58CFF" if side == sg else "#FF8EC6"}" '
                       f'stroke="#7A4FC2" stroke-width="{fmt(2.2 * k)}" stroke-linejoin="round"/>')
        out.append(f'<ellipse cx="{fmt(x)}" cy="{fmt(y + 20 * k)}" rx="{fmt(3.5 * k)}" ry="{fmt(10 * k)}" '
                   f'fill="#5B3A4A"/>' + hook)
    return "".join(out), ""


def earring_pair(n, left, right, s):
    a, _ = earring(n, left[0], left[1], s, True)
    b, _ = earring(n, right[0], right[1], s, False)
    return a + b, ""


# --- necklaces ------------------------------------------------------------------------
# Drawn around a neck: the chain leaves the neck sides at (cx -/+ hw, y) and hangs to
# y + depth at the middle; s is the size of beads and pendants.

NECKLACE_NAMES = ["pearls", "heart locket", "star choker", "rainbow beads", "blue gem",
                  "daisy chain", "bow choker", "seashell", "moon pendant", "candy beads"]


def _curve_pts(cx, y, hw, depth, m, t0=0.0, t1=1.0):
    pts = []
    for i in range(m):
        t = t0 + (t1 - t0) * i / (m - 1)
        u = 2 * t - 1
        pts.append((cx + hw * u, y + depth * (1 - u * u) ** 0.9 if abs(u) < 1 else y))
    return pts


def necklace(n, cx, y, hw, depth, s):
    k = s
    out = []
    chain = (f'M{fmt(cx - hw)},{fmt(y)} Q{fmt(cx)},{fmt(y + depth * 2.0)} {fmt(cx + hw)},{fmt(y)}')
    bottom = (cx, y + depth)
    if n == 1:
        for (x, yy) in _curve_pts(cx, y, hw, depth, 15):
            out.append(_gem(x, yy, 7 * k, "#FFF8F0"))
    elif n == 2:
        out.append(f'<path d="{chain}" fill="none" stroke="#B8861E" stroke-width="{fmt(4.5 * k)}"/>'
                   f'<path d="{chain}" fill="none" stroke="{GOLD}" stroke-width="{fmt(2.5 * k)}"/>'
                   f'<path d="{heart_path(bottom[0], bottom[1] + 16 * k, 17 * k)}" fill="{GOLD}" stroke="#B8861E" '
                   f'stroke-width="{fmt(2.5 * k)}"/><path d="{heart_path(bottom[0], bottom[1] + 16 * k, 9 * k)}" '
                   f'fill="#FF6FAE"/>')
    elif n == 3:
        out.append(f'<path d="M{fmt(cx - hw)},{fmt(y)} Q{fmt(cx)},{fmt(y + depth * 0.9)} {fmt(cx + hw)},{fmt(y)}" '
                   f'fill="none" stroke="#6B4FC8" stroke-width="{fmt(12 * k)}" stroke-linecap="round"/>'
                   f'<path d="{star_path(cx, y + depth * 0.45 + 14 * k, 20 * k, 9 * k)}" fill="#FFD54F" '
                   f'stroke="#C99A1E" stroke-width="{fmt(2.5 * k)}" stroke-linejoin="round"/>')
    elif n == 4:
        cols = ["#FF5C8A", "#FF9A3D", "#FFD54F", "#6EE7A0", "#6EC8FF", "#B58CFF"]
        for i, (x, yy) in enumerate(_curve_pts(cx, y, hw, depth, 13)):
            out.append(_gem(x, yy, 8 * k, cols[i % 6]))
    elif n == 5:
        out.append(f'<path d="{chain}" fill="none" stroke="#8E9AAD" stroke-width="{fmt(4 * k)}"/>'
                   f'<path d="{chain}" fill="none" stroke="{SILVER}" stroke-width="{fmt(2 * k)}"/>'
                   + _gem(bottom[0], bottom[1] + 14 * k, 15 * k, "#3F8CFF", "drop"))
    elif n == 6:
        out.append(f'<path d="{chain}" fill="none" stroke="#5BAE6F" stroke-width="{fmt(3.5 * k)}"/>')
        for i, (x, yy) in enumerate(_curve_pts(cx, y, hw, depth, 7)):
            out.append(_flower(x, yy, 11 * k, ("#FFFFFF", "#FFB3D4", "#FFE27A")[i % 3]))
    elif n == 7:
        out.append(f'<path d="M{fmt(cx - hw)},{fmt(y)} Q{fmt(cx)},{fmt(y + depth * 0.8)} {fmt(cx + hw)},{fmt(y)}" '
                   f'fill="none" stroke="#FF6FAE" stroke-width="{fmt(11 * k)}" stroke-linecap="round"/>'
                   + _bow(cx, y + depth * 0.42 + 6 * k, 18 * k, "#FF6FAE"))
    elif n == 8:
        out.append(f'<path d="{chain}" fill="none" stroke="#C9A27E" stroke-width="{fmt(3 * k)}"/>')
        bx, by = bottom[0], bottom[1] + 14 * k
        r = 17 * k
        out.append(f'<path d="M{fmt(bx)},{fmt(by - r)} L{fmt(bx + r)},{fmt(by + r * 0.3)} Q{fmt(bx)},{fmt(by + r * 1.1)} '
                   f'{fmt(bx - r)},{fmt(by + r * 0.3)} Z" fill="#FFC9B8" stroke="#D98C7A" stroke-width="{fmt(2 * k)}" '
                   f'stroke-linejoin="round"/>')
        for dx in (-0.5, 0, 0.5):
            out.append(f'<line x1="{fmt(bx)}" y1="{fmt(by - r)}" x2="{fmt(bx + dx * r * 1.4)}" y2="{fmt(by + r * 0.6)}" '
                       f'stroke="#D98C7A" stroke-width="{fmt(1.5 * k)}"/>')
        for (x, yy) in _curve_pts(cx, y, hw, depth, 9, 0.1, 0.9)[::2]:
            out.append(_gem(x, yy, 4 * k, "#6EE7C8"))
    elif n == 9:
        out.append(f'<path d="{chain}" fill="none" stroke="#B8861E" stroke-width="{fmt(3.5 * k)}"/>'
                   + _moon(bottom[0], bottom[1] + 16 * k, 17 * k, "#FFE27A")
                   + sparkle(bottom[0] + 12 * k, bottom[1] + 4 * k, 6 * k, "#FFFFFF"))
    elif n == 10:
        cols = ["#FF6FAE", "#FFFFFF", "#6EC8FF", "#FFD54F", "#B58CFF", "#6EE7C8"]
        for i, (x, yy) in enumerate(_curve_pts(cx, y, hw, depth, 9)):
            out.append(_gem(x, yy, 11 * k, cols[i % 6]))
            out.append(f'<path d="M{fmt(x - 6 * k)},{fmt(yy)} q{fmt(6 * k)},{fmt(-5 * k)} {fmt(12 * k)},0" '
                       f'fill="none" stroke="#FFFFFF" stroke-width="{fmt(2 * k)}" opacity="0.8"/>')
    return "".join(out), ""


# --- bracelets ------------------------------------------------------------------------
# A band seen from the front around a wrist at (x, y): half width hw, tilt in degrees.

BRACELET_NAMES = ["gold bangle", "pearls", "heart charms", "rainbow beads", "friendship braid",
                  "blue gem", "daisies", "star charms", "ribbon bow", "jelly stack"]


def bracelet(n, x, y, hw, s, tilt=0.0):
    k = s
    out = []
    ry = hw * 0.42

    def ring(col, w, dy=0.0, rx=hw, dash=""):
        return (f'<ellipse cx="{fmt(x)}" cy="{fmt(y + dy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="none" '
                f'stroke="{darker(col, 0.35)}" stroke-width="{fmt(w + 2 * k)}"{dash}/>'
                f'<ellipse cx="{fmt(x)}" cy="{fmt(y + dy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="none" '
                f'stroke="{col}" stroke-width="{fmt(w)}"{dash}/>')

    def beads(cols, r, m=9):
        res = []
        for i in range(m):
            a = math.pi * (0.05 + 0.9 * i / (m - 1))
            res.append(_gem(x - hw * math.cos(a), y + ry * math.sin(a), r * k, cols[i % len(cols)]))
        return "".join(res)

    if n == 1:
        out.append(ring(GOLD, 7 * k) + f'<ellipse cx="{fmt(x)}" cy="{fmt(y + ry - 1 * k)}" rx="{fmt(hw * 0.5)}" '
                   f'ry="{fmt(1.5 * k)}" fill="#FFF3B0"/>')
    elif n == 2:
        out.append(beads(["#FFF8F0"], 5))
    elif n == 3:
        out.append(ring(GOLD, 3 * k))
        for u in (-0.55, 0, 0.55):
            out.append(f'<path d="{heart_path(x + u * hw, y + ry + 7 * k, 6 * k)}" fill="#FF4F8B" '
                       f'stroke="#B81F57" stroke-width="{fmt(1.2 * k)}"/>')
    elif n == 4:
        out.append(beads(["#FF5C8A", "#FF9A3D", "#FFD54F", "#6EE7A0", "#6EC8FF", "#B58CFF"], 5))
    elif n == 5:
        out.append(ring("#FF6FAE", 6 * k) + ring("#6EC8FF", 6 * k, 0, hw, f' stroke-dasharray="{fmt(5 * k)} {fmt(5 * k)}"'))
    elif n == 6:
        out.append(ring(SILVER, 5 * k) + _gem(x, y + ry, 7 * k, "#3F8CFF"))
    elif n == 7:
        out.append(ring("#6CC98A", 3 * k))
        for u in (-0.7, 0, 0.7):
            out.append(_flower(x + u * hw, y + ry * math.sqrt(max(0, 1 - u * u)), 7 * k, "#FFFFFF"))
    elif n == 8:
        out.append(ring(SILVER, 3 * k))
        for u in (-0.55, 0, 0.55):
            out.append(f'<path d="{star_path(x + u * hw, y + ry + 7 * k, 7 * k, 3 * k)}" fill="#FFD54F" '
                       f'stroke="#C99A1E" stroke-width="{fmt(1.2 * k)}"/>')
    elif n == 9:
        out.append(ring("#FF8EC6", 6 * k) + _bow(x, y + ry, 10 * k, "#FF5C8A"))
    elif n == 10:
        for i, c in enumerate(("#B58CFF", "#6EE7C8", "#FFB38A")):
            out.append(ring(c, 4 * k, (i - 1) * 6 * k))
    body = "".join(out)
    if tilt:
        body = f'<g transform="rotate({fmt(tilt)} {fmt(x)} {fmt(y)})">{body}</g>'
    return body, ""
