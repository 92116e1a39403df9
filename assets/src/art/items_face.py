"""Makeup item families drawn on the girl's face: lenses, eye lashes, eye shadows, lips and
blushers, ten styles each.

Every drawing is made in "face units": the close face of the makeup scene (eyes 200 apart)
in SVG coordinates. The smaller dress-up face uses the same drawing through a transform,
so an item looks the same in every scene and on its thumbnail.
"""

import math

from art import girl
from art.items_common import (uid, linear, radial, darker, lighter, mix, fmt, star_path,
                              heart_path, sparkle, OUTLINE)

# --- styles ---------------------------------------------------------------------------

# Lens: (iris colour, rim colour, pattern)
LENSES = [
    ("#4FA8F0", "#1F5FA8", "rays"),      # 1 sky blue
    ("#3FCB7E", "#1B7A46", "rays"),      # 2 emerald green
    ("#B07A45", "#5E3B1E", "rays"),      # 3 hazel brown
    ("#A77BFF", "#5B34B8", "ring"),      # 4 violet
    ("#FF7DB8", "#C23A7A", "flower"),    # 5 rose pink
    ("#2EC9C4", "#137874", "ring"),      # 6 aqua teal
    ("#F2B233", "#A86A10", "rays"),      # 7 amber gold
    ("#9AA8B8", "#4D5A6B", "ring"),      # 8 silver grey
    ("#FF7A9C", "#B8345A", "heart"),     # 9 candy pink with a heart
    ("#3B3FA8", "#191B5E", "galaxy"),    # 10 starry galaxy
]

# Lashes: (colour, kind)
LASHES = [
    ("#3A2230", "natural"),
    ("#3A2230", "curly"),
    ("#2B1A26", "wing"),
    ("#3A2230", "doll"),
    ("#2F6FD0", "curly"),     # blue
    ("#E0468F", "natural"),   # pink
    ("#3A2230", "gems"),
    ("#7A3FC8", "feather"),   # purple feathers
    ("#2B1A26", "thick"),
    ("#3A2230", "stars"),
]

# Eye shadow: (list of colours from lid to brow, sparkle)
SHADOWS = [
    (["#FF8EC6", "#FFC4E1"], False),                 # 1 pink
    (["#B58CFF", "#DCC8FF"], False),                 # 2 lilac
    (["#5CB8FF", "#B5E1FF"], False),                 # 3 sky blue
    (["#49D6AE", "#B3F2DF"], False),                 # 4 mint
    (["#F2B533", "#FFE38A"], True),                  # 5 gold
    (["#FF9466", "#FFC9A8"], False),                 # 6 peach orange
    (["#FF6FAE", "#FFD54F", "#6EC8FF"], False),      # 7 rainbow
    (["#7C6A9E", "#BBAFD1"], False),                 # 8 smoky plum
    (["#C9D3E6", "#F2F5FA"], True),                  # 9 silver glitter
    (["#8F5BFF", "#4FD8E8"], True),                  # 10 violet to aqua
]

# Lips: (colour, gloss, glitter, shape)
LIPS = [
    ("#E0283E", 0.45, False, "full"),      # 1 classic red
    ("#FF7A63", 0.45, False, "full"),      # 2 coral
    ("#FF7FC0", 0.55, False, "heart"),     # 3 bubble-gum pink
    ("#A3245C", 0.35, False, "full"),      # 4 berry
    ("#D99A86", 0.40, False, "thin"),      # 5 nude
    ("#B98AF0", 0.50, False, "full"),      # 6 lilac
    ("#FF5FA8", 0.50, True, "full"),       # 7 glitter pink
    ("#FF8C1A", 0.50, False, "full"),      # 8 orange
    ("#7E2E6E", 0.35, False, "thin"),      # 9 plum
    ("#E3A08C", 0.60, True, "heart"),      # 10 rose gold
]

# Blusher: (colour, shape)
BLUSHERS = [
    ("#FF7FAF", "round"),
    ("#FFA27A", "oval"),
    ("#FF6F6F", "round"),
    ("#FF6FAE", "hearts"),
    ("#C38CFF", "oval"),
    ("#FFB13D", "stars"),
    ("#FF5C8A", "stripes"),
    ("#FF9466", "freckles"),
    ("#FF8EC6", "glitter"),
    ("#C2316E", "flower"),
]


# --- geometry of the close face -------------------------------------------------------

class Face:
    """Points of the girl's face in face units (origin between the eyes, y down, eyes 200
    apart), taken from the girl drawing so every item sits on her features."""
    eye_l = (-girl.EYE_SPACING / 2, 0.0)    # screen-left eye
    eye_r = (girl.EYE_SPACING / 2, 0.0)
    eye_a = girl.EYE_HALF_W
    eye_up = -girl.EYE_TOP
    eye_dn = girl.EYE_BOTTOM
    iris_r = 39.0
    lips = girl.MOUTH_MAKEUP
    lips_w = 104.0                          # a little wider than her smile, which it covers
    cheek_l = (-140.0, girl.MOUTH_MAKEUP[1] * 0.6)
    cheek_r = (140.0, girl.MOUTH_MAKEUP[1] * 0.6)
    cheek_r_size = 50.0


def _lid_ctrl(cx, cy, mirror):
    """Control points of the upper lid line of the girl drawing, inner to outer corner."""
    s = -1 if mirror else 1
    a, t = Face.eye_a, -Face.eye_up

    def p(x, y):
        return (cx + s * x, cy + y)
    return [p(-a + 2, 4), p(-a + 4, t + 18), p(-28, t), p(0, t),
            p(28, t), p(a - 2, t + 16), p(a + 4, -6)]


def _upper_lid(cx, cy, a, up, mirror, s=1.0):
    q = _lid_ctrl(cx, cy, mirror)
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s"
            % tuple(fmt(v) for pt in q for v in pt))


# --- lens -----------------------------------------------------------------------------

def lens_iris(n, cx, cy, r, lights=False):
    """One iris of lens style n centred on (cx, cy). The character draws the catch-lights
    over its eyes, so worn lenses leave them out; thumbnails ask for them."""
    col, rim, pattern = LENSES[n - 1]
    g, d = radial([(0, lighter(col, 0.55)), (0.55, col), (0.9, darker(col, 0.1)), (1, rim)],
                  cx=0.5, cy=0.62, r=0.55)
    s = [f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="url(#{g})" stroke="{rim}" '
         f'stroke-width="{fmt(r * 0.08)}"/>']
    defs = [d]
    if pattern == "rays":
        for i in range(16):
            a = math.radians(i * 22.5)
            s.append(f'<line x1="{fmt(cx + r * 0.5 * math.cos(a))}" y1="{fmt(cy + r * 0.5 * math.sin(a))}" '
                     f'x2="{fmt(cx + r * 0.86 * math.cos(a))}" y2="{fmt(cy + r * 0.86 * math.sin(a))}" '
                     f'stroke="{lighter(col, 0.5)}" stroke-width="{fmt(r * 0.06)}" opacity="0.7" '
                     f'stroke-linecap="round"/>')
    elif pattern == "ring":
        s.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * 0.7)}" fill="none" '
                 f'stroke="{lighter(col, 0.6)}" stroke-width="{fmt(r * 0.1)}" opacity="0.8"/>')
    elif pattern == "flower":
        for i in range(6):
            a = math.radians(i * 60)
            s.append(f'<ellipse cx="{fmt(cx + r * 0.62 * math.cos(a))}" cy="{fmt(cy + r * 0.62 * math.sin(a))}" '
                     f'rx="{fmt(r * 0.2)}" ry="{fmt(r * 0.13)}" transform="rotate({i * 60} '
                     f'{fmt(cx + r * 0.62 * math.cos(a))} {fmt(cy + r * 0.62 * math.sin(a))})" '
                     f'fill="{lighter(col, 0.6)}" opacity="0.85"/>')
    elif pattern == "heart":
        pass
    elif pattern == "galaxy":
        for (dx, dy, rr) in ((-0.55, -0.3, 0.13), (0.5, 0.35, 0.1), (0.2, -0.62, 0.08), (-0.3, 0.6, 0.09)):
            s.append(f'<path d="{star_path(cx + dx * r, cy + dy * r, rr * r * 1.6, rr * r * 0.65)}" '
                     f'fill="#FFE27A"/>')
    # pupil
    if pattern == "heart":
        s.append(f'<path d="{heart_path(cx, cy, r * 0.4)}" fill="#5E0F22"/>')
    elif pattern == "galaxy":
        s.append(f'<path d="{star_path(cx, cy, r * 0.5, r * 0.22)}" fill="#0E0F33"/>')
    else:
        s.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * 0.42)}" fill="#2A1620"/>')
    if lights:
        s.append(f'<circle cx="{fmt(cx + 13)}" cy="{fmt(cy - 17)}" r="12" fill="#FFFFFF"/>'
                 f'<circle cx="{fmt(cx - 13)}" cy="{fmt(cy + 14)}" r="6" fill="#FFFFFF" opacity="0.9"/>')
    return "".join(s), "".join(defs)


def lens_pair(n):
    """Both irises, face units. They lie under the character, whose eye openings crop them."""
    b1, d1 = lens_iris(n, Face.eye_l[0], 3.0, Face.iris_r)
    b2, d2 = lens_iris(n, Face.eye_r[0], 3.0, Face.iris_r)
    return b1 + b2, d1 + d2


def eye_white(cx, cy, mirror=False):
    """The girl's eye opening at (cx, cy) (for thumbnails, where no character covers it)."""
    side = -1 if mirror else 1
    p = girl.eye_path(side)
    # eye_path draws the eye at side * 100; move it to (cx, cy)
    return p, (cx - side * girl.EYE_SPACING / 2, cy)


def thumb_eye(cx, cy, inner="", mirror=False, lid=True):
    """A single friendly eye for thumbnails: white, what lies in it (given), lid line."""
    cid = uid("clip")
    p, (dx, dy) = eye_white(cx, cy, mirror)
    t = f'transform="translate({fmt(dx)},{fmt(dy)})"'
    out = (f'<clipPath id="{cid}"><path d="{p}" {t}/></clipPath>'
           f'<path d="{p}" {t} fill="#FFFFFF"/>'
           f'<g clip-path="url(#{cid})">{inner}</g>'
           f'<path d="{p}" {t} fill="none" stroke="{OUTLINE}" stroke-width="3.5"/>')
    if lid:
        out += (f'<path d="{_upper_lid(cx, cy, Face.eye_a, Face.eye_up, mirror)}" fill="none" '
                f'stroke="{OUTLINE}" stroke-width="8" stroke-linecap="round"/>')
    return out


# --- lashes ---------------------------------------------------------------------------

def _lid_point(cx, cy, a, up, t, mirror):
    """Point and outward normal on the upper lid for t in 0 (inner corner) .. 1 (outer)."""
    q = _lid_ctrl(cx, cy, mirror)
    seg = q[0:4] if t < 0.5 else q[3:7]
    u0 = t * 2 if t < 0.5 else t * 2 - 1

    def bez(u):
        v = 1 - u
        return (v ** 3 * seg[0][0] + 3 * v * v * u * seg[1][0] + 3 * v * u * u * seg[2][0] + u ** 3 * seg[3][0],
                v ** 3 * seg[0][1] + 3 * v * v * u * seg[1][1] + 3 * v * u * u * seg[2][1] + u ** 3 * seg[3][1])
    x, y = bez(u0)
    x2, y2 = bez(min(1, u0 + 0.01))
    x1, y1 = bez(max(0, u0 - 0.01))
    tx, ty = x2 - x1, y2 - y1
    ln = math.hypot(tx, ty) or 1
    nx, ny = ty / ln, -tx / ln      # normal pointing away from the eye (upwards)
    if ny > 0:
        nx, ny = -nx, -ny
    return x, y, nx, ny


def lash_eye(n, cx, cy, mirror):
    col, kind = LASHES[n - 1]
    a, up = Face.eye_a, Face.eye_up
    sgn = -1 if mirror else 1
    s = []
    lw = {"thick": 10, "wing": 9, "doll": 7}.get(kind, 6.5)
    lid = _upper_lid(cx, cy, a, up, mirror)
    if kind == "wing":
        ox, oy = cx + sgn * a, cy - 2
        s.append(f'<path d="M{fmt(ox - sgn * 10)},{fmt(oy - 6)} L{fmt(ox + sgn * 38)},{fmt(oy - 30)} '
                 f'L{fmt(ox + sgn * 2)},{fmt(oy + 4)} Z" fill="{col}" stroke="{col}" stroke-width="3" '
                 f'stroke-linejoin="round"/>')
    s.append(f'<path d="{lid}" fill="none" stroke="{col}" stroke-width="{lw}" stroke-linecap="round"/>')
    counts = {"natural": 5, "curly": 6, "wing": 4, "doll": 9, "gems": 5, "feather": 5,
              "thick": 7, "stars": 5}
    m = counts[kind]
    for i in range(m):
        t = 0.25 + 0.75 * (i / (m - 1))
        x, y, nx, ny = _lid_point(cx, cy, a, up, t, mirror)
        ln = {"natural": 18, "curly": 26, "wing": 22, "doll": 20, "gems": 20, "feather": 30,
              "thick": 22, "stars": 20}[kind] * (0.7 + 0.45 * t)
        # lashes sweep towards the outer corner
        ox, oy = nx + sgn * 0.55, ny
        ol = math.hypot(ox, oy)
        ox, oy = ox / ol, oy / ol
        ex, ey = x + ox * ln, y + oy * ln
        if kind in ("curly", "feather"):
            c1x, c1y = x + nx * ln * 0.7, y + ny * ln * 0.7
            w = 5 if kind == "curly" else 4
            s.append(f'<path d="M{fmt(x)},{fmt(y)} Q{fmt(c1x)},{fmt(c1y)} {fmt(ex + sgn * 6)},{fmt(ey + 3)}" '
                     f'fill="none" stroke="{col}" stroke-width="{w}" stroke-linecap="round"/>')
            if kind == "feather":
                s.append(f'<ellipse cx="{fmt(ex + sgn * 4)}" cy="{fmt(ey)}" rx="7" ry="4" '
                         f'transform="rotate({fmt(math.degrees(math.atan2(oy, ox)))} {fmt(ex + sgn * 4)} {fmt(ey)})" '
                         f'fill="{lighter(col, 0.3)}"/>')
        else:
            w = {"doll": 4.5, "thick": 7}.get(kind, 5)
            s.append(f'<path d="M{fmt(x)},{fmt(y)} L{fmt(ex)},{fmt(ey)}" stroke="{col}" stroke-width="{w}" '
                     f'stroke-linecap="round"/>')
        if kind == "gems" and i % 2 == 0:
            gc = ("#FF6FAE", "#6EC8FF", "#FFD54F")[i // 2 % 3]
            s.append(f'<circle cx="{fmt(ex)}" cy="{fmt(ey)}" r="5.5" fill="{gc}" stroke="#FFFFFF" stroke-width="1.5"/>')
        if kind == "stars" and i % 2 == 0:
            s.append(f'<path d="{star_path(ex, ey, 9, 4)}" fill="#FFD54F" stroke="#C99A1E" stroke-width="1.5"/>')
    if kind in ("doll", "thick"):
        # lower lashes
        for i in range(4 if kind == "doll" else 3):
            t = 0.35 + 0.18 * i
            x = cx + sgn * a * (2 * t - 1) * 0.85
            y = cy + Face.eye_dn * 1.0 * (1 - (2 * t - 1) ** 2) + 2
            s.append(f'<path d="M{fmt(x)},{fmt(y)} L{fmt(x + sgn * 3)},{fmt(y + 11)}" stroke="{col}" '
                     f'stroke-width="3.5" stroke-linecap="round"/>')
    return "".join(s)


def lash_pair(n):
    return lash_eye(n, *Face.eye_l, True) + lash_eye(n, *Face.eye_r, False), ""


# --- eye shadow -----------------------------------------------------------------------

def shadow_eye(n, cx, cy, mirror):
    """Colour on the lid: from the lid line up towards the brow, wider at the outer corner."""
    cols, glitter = SHADOWS[n - 1]
    a = Face.eye_a
    sgn = -1 if mirror else 1
    q = _lid_ctrl(cx, cy, mirror)
    tip = (cx + sgn * (a + 16), cy - 18)
    d = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s " % tuple(fmt(v) for pt in q for v in pt)
         + f"L{fmt(tip[0])},{fmt(tip[1])} "
         f"C{fmt(cx + sgn * (a - 4))},{fmt(cy - 92)} {fmt(cx - sgn * (a * 0.55))},{fmt(cy - 96)} "
         f"{fmt(q[0][0])},{fmt(q[0][1])} Z")
    if len(cols) == 3:
        stops = [(0, cols[2], 0.8), (0.45, cols[1], 0.85), (1, cols[0], 0.92)]
    else:
        stops = [(0, cols[1], 0.35), (0.55, cols[0], 0.78), (1, cols[0], 0.95)]
    g, gd = linear(stops, 0, 0, 0, 1)
    s = [f'<path d="{d}" fill="url(#{g})"/>']
    if glitter:
        for i, (u, v) in enumerate(((-0.5, -58), (-0.1, -70), (0.3, -66), (0.65, -50), (0.1, -57),
                                    (-0.3, -62))):
            s.append(sparkle(cx + sgn * a * u, cy + v, 7 if i % 2 else 4.5, "#FFFFFF", 0.95))
    return "".join(s), gd


def shadow_pair(n):
    b1, d1 = shadow_eye(n, *Face.eye_l, True)
    b2, d2 = shadow_eye(n, *Face.eye_r, False)
    return b1 + b2, d1 + d2


# --- lips -----------------------------------------------------------------------------

def lips_at(n, cx, cy, w):
    col, gloss, glitter, shape = LIPS[n - 1]
    h = w * (0.34 if shape == "thin" else 0.42)
    hw = w / 2
    up_h = h * (0.42 if shape != "heart" else 0.5)
    lo_h = h - up_h
    dip = h * (0.12 if shape != "heart" else 0.22)
    upper = (f"M{fmt(cx - hw)},{fmt(cy)} C{fmt(cx - hw * 0.6)},{fmt(cy - up_h * 0.9)} "
             f"{fmt(cx - hw * 0.3)},{fmt(cy - up_h * 1.25)} {fmt(cx)},{fmt(cy - up_h + dip)} "
             f"C{fmt(cx + hw * 0.3)},{fmt(cy - up_h * 1.25)} {fmt(cx + hw * 0.6)},{fmt(cy - up_h * 0.9)} "
             f"{fmt(cx + hw)},{fmt(cy)} Q{fmt(cx)},{fmt(cy + h * 0.1)} {fmt(cx - hw)},{fmt(cy)} Z")
    lower = (f"M{fmt(cx - hw)},{fmt(cy)} Q{fmt(cx)},{fmt(cy + h * 0.14)} {fmt(cx + hw)},{fmt(cy)} "
             f"C{fmt(cx + hw * 0.7)},{fmt(cy + lo_h * 1.45)} {fmt(cx - hw * 0.7)},{fmt(cy + lo_h * 1.45)} "
             f"{fmt(cx - hw)},{fmt(cy)} Z")
    g1, d1 = linear([(0, lighter(col, 0.15)), (1, col)])
    g2, d2 = linear([(0, col), (1, darker(col, 0.12))])
    o = darker(col, 0.4)
    s = [f'<path d="{upper}" fill="url(#{g1})" stroke="{o}" stroke-width="3" stroke-linejoin="round"/>',
         f'<path d="{lower}" fill="url(#{g2})" stroke="{o}" stroke-width="3" stroke-linejoin="round"/>',
         f'<path d="M{fmt(cx - hw * 0.92)},{fmt(cy)} Q{fmt(cx)},{fmt(cy + h * 0.12)} {fmt(cx + hw * 0.92)},'
         f'{fmt(cy)}" fill="none" stroke="{darker(col, 0.5)}" stroke-width="3" stroke-linecap="round"/>',
         f'<ellipse cx="{fmt(cx - hw * 0.18)}" cy="{fmt(cy + lo_h * 0.55)}" rx="{fmt(hw * 0.3)}" '
         f'ry="{fmt(lo_h * 0.2)}" fill="#FFFFFF" opacity="{gloss}"/>',
         f'<ellipse cx="{fmt(cx - hw * 0.42)}" cy="{fmt(cy - up_h * 0.45)}" rx="{fmt(hw * 0.14)}" '
         f'ry="{fmt(up_h * 0.15)}" fill="#FFFFFF" opacity="{gloss * 0.8}"/>']
    if glitter:
        for (u, v, r) in ((-0.5, 0.5, 5), (0.35, 0.6, 6), (0.1, -0.45, 4), (0.6, -0.2, 4), (-0.2, 0.8, 3.5),
                          (0.05, 0.35, 3)):
            s.append(sparkle(cx + u * hw, cy + v * (lo_h if v > 0 else up_h), r, "#FFF6D6", 0.95))
    return "".join(s), d1 + d2


def lips_worn(n):
    return lips_at(n, Face.lips[0], Face.lips[1], Face.lips_w)


# --- blusher --------------------------------------------------------------------------

def blush_at(n, cx, cy, r, mirror=False):
    col, shape = BLUSHERS[n - 1]
    g, d = radial([(0, col, 0.7), (0.6, col, 0.45), (1, col, 0)])
    s = []
    if shape in ("round", "glitter"):
        s.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="url(#{g})"/>')
    elif shape == "oval":
        s.append(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(r * 1.35)}" ry="{fmt(r * 0.8)}" '
                 f'fill="url(#{g})"/>')
    if shape == "hearts":
        s.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="url(#{g})" opacity="0.6"/>')
        s.append(f'<path d="{heart_path(cx, cy, r * 0.55)}" fill="{col}" opacity="0.75"/>')
    elif shape == "stars":
        s.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="url(#{g})" opacity="0.6"/>')
        s.append(f'<path d="{star_path(cx, cy, r * 0.62, r * 0.28)}" fill="{col}" opacity="0.8"/>')
    elif shape == "stripes":
        s.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="url(#{g})" opacity="0.5"/>')
        for i in (-1, 0, 1):
            x = cx + i * r * 0.38
            s.append(f'<path d="M{fmt(x - r * 0.12)},{fmt(cy + r * 0.3)} L{fmt(x + r * 0.12)},{fmt(cy - r * 0.3)}" '
                     f'stroke="{col}" stroke-width="{fmt(r * 0.14)}" stroke-linecap="round" opacity="0.8"/>')
    elif shape == "freckles":
        s.append(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(r * 1.2)}" ry="{fmt(r * 0.85)}" '
                 f'fill="url(#{g})" opacity="0.8"/>')
        for (u, v) in ((-0.4, -0.2), (0.0, -0.35), (0.4, -0.15), (-0.2, 0.2), (0.25, 0.25)):
            s.append(f'<circle cx="{fmt(cx + u * r)}" cy="{fmt(cy + v * r)}" r="{fmt(r * 0.08)}" '
                     f'fill="#B5643F" opacity="0.75"/>')
    elif shape == "glitter":
        for (u, v, k) in ((-0.4, -0.3, 0.16), (0.3, -0.35, 0.12), (0.05, 0.2, 0.18), (-0.35, 0.4, 0.1),
                          (0.45, 0.3, 0.12)):
            s.append(sparkle(cx + u * r, cy + v * r, r * k * 1.6, "#FFFFFF", 0.95))
    elif shape == "flower":
        s.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="url(#{g})" opacity="0.55"/>')
        for i in range(5):
            a = math.radians(i * 72 - 90)
            s.append(f'<circle cx="{fmt(cx + r * 0.3 * math.cos(a))}" cy="{fmt(cy + r * 0.3 * math.sin(a))}" '
                     f'r="{fmt(r * 0.2)}" fill="{col}" opacity="0.6"/>')
        s.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * 0.13)}" fill="#FFD54F" opacity="0.8"/>')
    return "".join(s), d


def blush_pair(n):
    b1, d1 = blush_at(n, *Face.cheek_l, Face.cheek_r_size, True)
    b2, d2 = blush_at(n, *Face.cheek_r, Face.cheek_r_size, False)
    return b1 + b2, d1 + d2
