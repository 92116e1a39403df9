"""The girl: one drawing, used in every scene that shows her.

Every function returns an SVG body (text) in the 768 x 1024 design canvas in
SVG coordinates (y down, (0, 0) top-left), ready for svg.crop(). Gradients are
defined inside the returned body with ids unique per call, so bodies can be
concatenated freely.

The face is drawn once in its own "face units": origin halfway between the
two eye centres, y down, eyes 200 units apart, the face 448 wide. A framing
places it with an eye midpoint given as a DESIGN point (origin bottom-left,
y up) and a scale:

  close face (face spa, makeup)   scale 1     eyes 200 apart, face ~448 wide
  full figure (dress-up, studio)  scale 0.25  the same drawing, a quarter size
  hair spa                         scale 0.72
  underarm care                    scale 0.55

Pictures that several scenes share (eye whites, lips, eye lashes) were laid
out so that the same picture lines up in every scene; the constants below are
where each framing's features end up.
"""

import itertools
import math
import re

from art.items_common import darker as _darker, lighter as _lighter, mix
from art.palette import CREAM, LILAC, MINT, PEACH, ROSE, SKY, SUNSHINE as SUN

# ---------------------------------------------------------------- palette
OUTLINE = "#5B3A4A"          # warm plum brown, the character outline
SKIN = "#F6C9A8"
SKIN_LIGHT = "#FCDCC3"
SKIN_SHADE = "#E8A987"
SKIN_DEEP = "#D98F70"
HAIR = "#7B4A2E"             # chestnut
HAIR_LIGHT = "#A8693F"
HAIR_DARK = "#5A321D"
BROW = "#6A3E27"
CHEEK = "#FF8FB0"
LIP = "#E46A86"
IRIS = "#8A5A3C"             # warm hazel, the eyes she is born with
# The pack's bright colours (ROSE, LILAC, MINT, SKY, SUN, PEACH, CREAM) are art.palette's.

# ---------------------------------------------------------------- geometry
EYE_SPACING = 200.0          # face units between the two eye centres
EYE_HALF_W = 58.0            # half the width of an eye opening
EYE_TOP = -50.0              # top of an eye opening (face units, y down)
EYE_BOTTOM = 42.0            # bottom of an eye opening
BROW_Y = -90.0               # the brows' arch
FACE_HALF_W = 224.0
FACE_TOP = -242.0

# The mouth, in face units from the eye midpoint (x right, y down).
MOUTH_MAKEUP = (0.0, 151.7)       # makeup and (at a quarter) dress-up/studio
MOUTH_FACESPA = (3.0, 163.7)      # the face spa wears the makeup lips picture
                                  # at its own point, so her mouth sits 12 lower

# Eye midpoints (design points, y up) of each framing.
MAKEUP_EYES = (375.0, 676.7)
FACESPA_EYES = (383.0, 642.76)    # = makeup + ("Eye-White-Part.png" offset)
FULL_EYES = (396.0, 917.3)        # dress-up and photo studio
FULL_SCALE = 0.25
HAIRSPA_EYES = (386.0, 645.0)
HAIRSPA_SCALE = 0.72
UNDERARM_EYES = (388.0, 772.0)
UNDERARM_SCALE = 0.55

H = 1024.0                        # design height, for y flips

_ids = itertools.count(1)


def _uid(p):
    return f"girl{p}{next(_ids)}"


_ID_REF = re.compile(r'(id="|url\(#|href="#)([^")]+)')


def stable_ids(svg_text):
    """Renumber a document's ids in order of first appearance. Ids come from
    counters shared by every module of a build run, so without this a change
    in one scene would change the text (and force a rebuild) of pictures that
    did not change at all."""
    names = {}
    for m in _ID_REF.finditer(svg_text):
        if m.group(1) == 'id="' and m.group(2) not in names:
            names[m.group(2)] = f"i{len(names) + 1}"
    return _ID_REF.sub(lambda m: m.group(1) + names.get(m.group(2), m.group(2)), svg_text)


def f(v):
    """Compact number formatting for path data."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def to_svg(design_point):
    """Design point (y up) -> SVG canvas point (y down)."""
    return (design_point[0], H - design_point[1])


def face_transform(eye_mid=MAKEUP_EYES, scale=1.0):
    x, y = to_svg(eye_mid)
    return f"translate({f(x)},{f(y)}) scale({f(scale)})"


def face_point(local, eye_mid=MAKEUP_EYES, scale=1.0):
    """A point in face units -> design point (y up)."""
    return (eye_mid[0] + local[0] * scale, eye_mid[1] - local[1] * scale)


def eye_centres(eye_mid=MAKEUP_EYES, scale=1.0):
    """Design points of the left and right eye centres (left = screen left)."""
    return (face_point((-EYE_SPACING / 2, 0), eye_mid, scale),
            face_point((EYE_SPACING / 2, 0), eye_mid, scale))


def mouth_centre(eye_mid=MAKEUP_EYES, scale=1.0, mouth=MOUTH_MAKEUP):
    return face_point(mouth, eye_mid, scale)


def _sw(scale, base=4.0, least=1.6):
    """Stroke width in face units: `base` at full size, never thinner than
    `least` design units once scaled down (the quarter-size face)."""
    return max(base, least / scale)


def _radial(stops, cx, cy, r, fx=None, fy=None):
    gid = _uid("r")
    s = "".join(f'<stop offset="{o}" stop-color="{c}"'
                + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                for o, c, a in [(st + (None,))[:3] for st in stops])
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    return gid, (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" '
                 f'cy="{f(cy)}" r="{f(r)}" fx="{f(fx)}" fy="{f(fy)}">{s}</radialGradient>')


def _linear(stops, x1, y1, x2, y2):
    gid = _uid("l")
    s = "".join(f'<stop offset="{o}" stop-color="{c}"'
                + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                for o, c, a in [(st + (None,))[:3] for st in stops])
    return gid, (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" '
                 f'y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">{s}</linearGradient>')


# ---------------------------------------------------------------- face shapes (face units)

def chin_y(mouth=MOUTH_MAKEUP):
    return mouth[1] + 104.0


def face_path(mouth=MOUTH_MAKEUP):
    c = chin_y(mouth)
    mx = mouth[0] * 0.5
    return (f"M0,{f(FACE_TOP)} C128,{f(FACE_TOP)} 222,-168 {f(FACE_HALF_W)},-50 "
            f"C226,20 218,{f(c - 150)} 196,{f(c - 100)} "
            f"C166,{f(c - 36)} {f(92 + mx)},{f(c)} {f(mx)},{f(c)} "
            f"C{f(-92 + mx)},{f(c)} -166,{f(c - 36)} -196,{f(c - 100)} "
            f"C-218,{f(c - 150)} -226,20 {f(-FACE_HALF_W)},-50 "
            f"C-222,-168 -128,{f(FACE_TOP)} 0,{f(FACE_TOP)} Z")


def eye_path(side, grow=0.0):
    """Eye opening; side -1 = screen-left eye, +1 = screen-right eye.
    `grow` enlarges it (eye whites are drawn a little bigger than the hole)."""
    cx = side * EYE_SPACING / 2
    s = side  # outer corner lies away from the nose
    k = 1.0 + grow
    t, b, hw = EYE_TOP * k, EYE_BOTTOM * k, EYE_HALF_W * k

    def p(x, y):
        return f"{f(cx + s * x)},{f(y)}"
    return (f"M{p(hw, -2 * k)} C{p(hw - 2, t + 16 * k)} {p(28 * k, t)} {p(0, t)} "
            f"C{p(-28 * k, t)} {p(-hw + 4, t + 18 * k)} {p(-hw + 2, 4 * k)} "
            f"C{p(-hw + 8, b - 10 * k)} {p(-24 * k, b)} {p(0, b)} "
            f"C{p(26 * k, b)} {p(hw - 4, b - 14 * k)} {p(hw, -2 * k)} Z")


def eyes_path(grow=0.0):
    return eye_path(-1, grow) + " " + eye_path(1, grow)


def lips_path(mouth=MOUTH_MAKEUP, width=96.0, height=44.0):
    """Outline of the lips (upper and lower together), face units; C's lip
    pictures follow it so every lips item sits on this mouth."""
    mx, my = mouth
    w, h = width / 2, height / 2
    return (f"M{f(mx - w)},{f(my)} "
            f"C{f(mx - w * 0.7)},{f(my - h * 0.7)} {f(mx - w * 0.35)},{f(my - h * 1.05)} {f(mx - w * 0.12)},{f(my - h * 0.9)} "
            f"Q{f(mx)},{f(my - h * 0.72)} {f(mx + w * 0.12)},{f(my - h * 0.9)} "
            f"C{f(mx + w * 0.35)},{f(my - h * 1.05)} {f(mx + w * 0.7)},{f(my - h * 0.7)} {f(mx + w)},{f(my)} "
            f"C{f(mx + w * 0.65)},{f(my + h * 1.1)} {f(mx - w * 0.65)},{f(my + h * 1.1)} {f(mx - w)},{f(my)} Z")


def lips_parting(mouth=MOUTH_MAKEUP, width=96.0):
    mx, my = mouth
    w = width / 2
    return (f"M{f(mx - w)},{f(my)} C{f(mx - w * 0.5)},{f(my + 7)} {f(mx + w * 0.5)},{f(my + 7)} "
            f"{f(mx + w)},{f(my)}")


def lips(eye_mid=MAKEUP_EYES, scale=1.0, mouth=MOUTH_MAKEUP, colour=LIP, gloss=True):
    """Plain lips in the girl's geometry (the lips item family draws its own
    styles over the same outline)."""
    gid, gd = _linear([(0, "#FFFFFF", 0.0), (1, "#000000", 0.18)], 0, mouth[1] - 22, 0, mouth[1] + 24)
    out = [f'<g transform="{face_transform(eye_mid, scale)}"><defs>{gd}</defs>',
           f'<path d="{lips_path(mouth)}" fill="{colour}" stroke="{_darker(colour)}" '
           f'stroke-width="{f(_sw(scale, 3))}" stroke-linejoin="round"/>',
           f'<path d="{lips_path(mouth)}" fill="url(#{gid})"/>',
           f'<path d="{lips_parting(mouth)}" fill="none" stroke="{_darker(colour, 0.5)}" '
           f'stroke-width="{f(_sw(scale, 3))}" stroke-linecap="round"/>']
    if gloss:
        mx, my = mouth
        out.append(f'<ellipse cx="{f(mx - 14)}" cy="{f(my + 11)}" rx="13" ry="5" fill="#FFFFFF" opacity="0.55"/>')
    out.append("</g>")
    return "".join(out)


# ---------------------------------------------------------------- face layers

def eye_whites(eye_mid=MAKEUP_EYES, scale=1.0):
    """The whites, a little larger than the openings so no gap shows."""
    gid, gd = _linear([(0, "#D9DDF2"), (0.35, "#FFFFFF"), (1, "#F4F4FA")], 0, EYE_TOP, 0, EYE_BOTTOM)
    return (f'<g transform="{face_transform(eye_mid, scale)}"><defs>{gd}</defs>'
            f'<path d="{eyes_path(0.14)}" fill="url(#{gid})"/></g>')


def eyeballs(eye_mid=MAKEUP_EYES, scale=1.0, iris=IRIS, pupil=True):
    """Irises and pupils; lenses are this with another colour."""
    out = [f'<g transform="{face_transform(eye_mid, scale)}">']
    for side in (-1, 1):
        cx, cy = side * EYE_SPACING / 2, 3.0
        gid, gd = _radial([(0, _lighter(iris, 0.55)), (0.55, iris), (1, _darker(iris, 0.45))],
                          cx, cy + 8, 36, cx, cy + 18)
        out.append(f"<defs>{gd}</defs>")
        out.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="38" fill="url(#{gid})" '
                   f'stroke="{_darker(iris, 0.55)}" stroke-width="{f(_sw(scale, 3))}"/>')
        if pupil:
            out.append(f'<circle cx="{f(cx)}" cy="{f(cy + 1)}" r="17" fill="#2E1B26"/>')
        out.append(f'<path d="M{f(cx - 24)},{f(cy + 12)} A26,26 0 0 0 {f(cx + 22)},{f(cy + 14)}" '
                   f'fill="none" stroke="{_lighter(iris, 0.7)}" stroke-width="4" opacity="0.6"/>')
    out.append("</g>")
    return "".join(out)


def catch_lights(side):
    cx = side * EYE_SPACING / 2
    return (f'<circle cx="{f(cx + 13)}" cy="-14" r="12" fill="#FFFFFF"/>'
            f'<circle cx="{f(cx - 13)}" cy="17" r="6" fill="#FFFFFF" opacity="0.9"/>')


def _lid_line(side, scale):
    """The thick upper lid line with three lashes at the outer corner."""
    cx = side * EYE_SPACING / 2
    s = side

    def p(x, y):
        return f"{f(cx + s * x)},{f(y)}"
    w = _sw(scale, 8, 2.2)
    d = (f"M{p(-EYE_HALF_W + 2, 4)} C{p(-EYE_HALF_W + 4, EYE_TOP + 18)} {p(-28, EYE_TOP)} {p(0, EYE_TOP)} "
         f"C{p(28, EYE_TOP)} {p(EYE_HALF_W - 2, EYE_TOP + 16)} {p(EYE_HALF_W + 4, -6)}")
    lashes = (f"M{p(EYE_HALF_W - 2, -8)} q{f(s * 14)},-4 {f(s * 22)},-16 "
              f"M{p(EYE_HALF_W - 12, -22)} q{f(s * 12)},-8 {f(s * 16)},-22 "
              f"M{p(EYE_HALF_W - 26, -34)} q{f(s * 8)},-10 {f(s * 8)},-22")
    return (f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="{f(w)}" stroke-linecap="round"/>'
            f'<path d="{lashes}" fill="none" stroke="{OUTLINE}" stroke-width="{f(w * 0.6)}" '
            f'stroke-linecap="round"/>')


def _closed_eye(side, scale, skin_fill):
    """A closed eye: the lid covers the opening, the lashes curve down."""
    cx = side * EYE_SPACING / 2
    s = side

    def p(x, y):
        return f"{f(cx + s * x)},{f(y)}"
    w = _sw(scale, 7, 2.0)
    return (f'<path d="{eye_path(side, 0.02)}" fill="{skin_fill}"/>'
            f'<path d="M{p(-EYE_HALF_W + 4, 2)} C{p(-24, 26)} {p(24, 26)} {p(EYE_HALF_W, -2)}" '
            f'fill="none" stroke="{OUTLINE}" stroke-width="{f(w)}" stroke-linecap="round"/>'
            f'<path d="M{p(EYE_HALF_W - 6, 6)} l{f(s * 12)},12 M{p(EYE_HALF_W - 20, 14)} l{f(s * 8)},14 '
            f'M{p(EYE_HALF_W - 36, 18)} l{f(s * 4)},14" fill="none" stroke="{OUTLINE}" '
            f'stroke-width="{f(w * 0.6)}" stroke-linecap="round"/>')


def face(eye_mid=MAKEUP_EYES, scale=1.0, mouth=MOUTH_MAKEUP, eyes="open", mouth_shape="smile",
         brows=True, cheeks=True, ears=True, skin=SKIN):
    """The face: skin with TRANSPARENT eye openings (eye whites and lenses lie
    beneath), lid lines, catch-lights, brows, nose, cheeks and a plain mouth.

    eyes: "open" (transparent openings) or "closed" (lids drawn over them).
    mouth_shape: "smile" (a small open smile, what the lips pictures cover),
    "none" (leave the mouth out) or "closed" (a closed smiling line).
    """
    sw = _sw(scale)
    gid, gd = _radial([(0, SKIN_LIGHT), (0.62, skin), (1, SKIN_SHADE)], 0, -30, 270, -20, -80)
    out = [f'<g transform="{face_transform(eye_mid, scale)}"><defs>{gd}</defs>']
    if ears:
        for side in (-1, 1):
            ex = side * (FACE_HALF_W - 6)
            out.append(f'<ellipse cx="{f(ex)}" cy="34" rx="30" ry="44" fill="{skin}" stroke="{OUTLINE}" '
                       f'stroke-width="{f(sw)}"/>')
            out.append(f'<path d="M{f(ex + side * 4)},10 q{f(side * 14)},20 0,46" fill="none" '
                       f'stroke="{SKIN_DEEP}" stroke-width="{f(_sw(scale, 5))}" stroke-linecap="round"/>')
    holes = eyes_path() if eyes == "open" else ""
    out.append(f'<path d="{face_path(mouth)} {holes}" fill="url(#{gid})" fill-rule="evenodd" '
               f'stroke="{OUTLINE}" stroke-width="{f(sw)}" stroke-linejoin="round"/>')
    # one soft highlight on the forehead
    out.append('<ellipse cx="-70" cy="-150" rx="70" ry="34" fill="#FFFFFF" opacity="0.22" '
               'transform="rotate(-12 -70 -150)"/>')
    if cheeks:
        cy = mouth[1] * 0.6
        for side in (-1, 1):
            cid, cd = _radial([(0, CHEEK, 0.55), (1, CHEEK, 0.0)], side * 140, cy, 52)
            out.append(f'<defs>{cd}</defs><ellipse cx="{f(side * 140)}" cy="{f(cy)}" rx="52" ry="34" '
                       f'fill="url(#{cid})"/>')
    for side in (-1, 1):
        if eyes == "open":
            out.append(_lid_line(side, scale))
            out.append(catch_lights(side))
            out.append(f'<path d="M{f(side * 100 - 30)},{f(EYE_BOTTOM + 2)} q30,8 60,0" fill="none" '
                       f'stroke="{SKIN_DEEP}" stroke-width="{f(_sw(scale, 3))}" stroke-linecap="round" '
                       f'opacity="0.7"/>')
        else:
            out.append(_closed_eye(side, scale, skin))
    if brows:
        for side in (-1, 1):
            s = side
            out.append(f'<path d="M{f(s * 46)},-76 Q{f(s * 98)},{f(BROW_Y - 16)} {f(s * 152)},-84" '
                       f'fill="none" stroke="{BROW}" stroke-width="{f(_sw(scale, 12, 2.4))}" '
                       f'stroke-linecap="round"/>')
    # nose: a small friendly hook with a highlight
    ny = mouth[1] * 0.6
    nx = mouth[0] * 0.5
    out.append(f'<path d="M{f(nx - 12)},{f(ny - 2)} Q{f(nx)},{f(ny + 12)} {f(nx + 13)},{f(ny - 3)}" '
               f'fill="none" stroke="{SKIN_DEEP}" stroke-width="{f(_sw(scale, 5, 1.4))}" stroke-linecap="round"/>')
    out.append(f'<ellipse cx="{f(nx - 4)}" cy="{f(ny - 22)}" rx="6" ry="10" fill="#FFFFFF" opacity="0.35"/>')
    mx, my = mouth
    if mouth_shape == "smile":
        out.append(f'<path d="M{f(mx - 38)},{f(my - 4)} Q{f(mx)},{f(my + 34)} {f(mx + 38)},{f(my - 4)} '
                   f'Q{f(mx)},{f(my + 6)} {f(mx - 38)},{f(my - 4)} Z" fill="#C9506A" stroke="{OUTLINE}" '
                   f'stroke-width="{f(_sw(scale, 3))}" stroke-linejoin="round"/>')
        out.append(f'<path d="M{f(mx - 16)},{f(my + 14)} Q{f(mx)},{f(my + 6)} {f(mx + 16)},{f(my + 14)} '
                   f'Q{f(mx)},{f(my + 22)} {f(mx - 16)},{f(my + 14)} Z" fill="#F08AA0"/>')
    elif mouth_shape == "closed":
        out.append(f'<path d="M{f(mx - 34)},{f(my)} Q{f(mx)},{f(my + 22)} {f(mx + 34)},{f(my)}" fill="none" '
                   f'stroke="{OUTLINE}" stroke-width="{f(_sw(scale, 5))}" stroke-linecap="round"/>')
    out.append("</g>")
    return "".join(out)


def cut_eyes(body, eye_mid=MAKEUP_EYES, scale=1.0):
    """Wrap a body so the eye openings stay transparent through it: whatever
    lies behind the face (back hair, a chair) must not fill the eyes, because
    the eye whites and lenses are separate pictures BELOW the character."""
    mid = _uid("m")
    return (f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="-4000" y="-4000" width="9000" height="9000">'
            f'<rect x="-4000" y="-4000" width="9000" height="9000" fill="#FFFFFF"/>'
            f'<path transform="{face_transform(eye_mid, scale)}" d="{eyes_path()}" fill="#000000"/></mask>'
            f'<g mask="url(#{mid})">{body}</g>')


# ---------------------------------------------------------------- hair (face units)

HAIR_STYLES = {
    # name: (length of the back hair below the eye line, bangs, extra)
    "long": (430, "swoop", None),
    "shoulder": (250, "swoop", None),
    "bob": (150, "straight", None),
    "ponytail": (120, "swoop", "ponytail"),
    "buns": (90, "straight", "buns"),
    "pigtails": (110, "straight", "pigtails"),
    "curly": (330, "curly", None),
    "braid": (110, "swoop", "braid"),
    "updo": (60, "swoop", "bun_top"),
    "wavy": (380, "swoop", "waves"),
}


def hair_back_path(length=430):
    L = length
    return (f"M-246,-40 C-262,-232 -140,-304 0,-304 C140,-304 262,-232 246,-40 "
            f"C256,{f(L * 0.3)} 268,{f(L * 0.7)} 236,{f(L)} "
            f"Q200,{f(L + 30)} 150,{f(L + 8)} L-150,{f(L + 8)} Q-200,{f(L + 30)} -236,{f(L)} "
            f"C-268,{f(L * 0.7)} -256,{f(L * 0.3)} -246,-40 Z")


def bangs_path(kind="swoop"):
    if kind == "straight":
        return ("M-234,-10 C-250,-210 -130,-290 0,-290 C130,-290 250,-210 234,-10 "
                "C226,-70 214,-110 196,-128 Q100,-118 0,-124 Q-100,-118 -196,-128 "
                "C-214,-110 -226,-70 -234,-10 Z")
    if kind == "curly":
        return ("M-236,-10 C-256,-210 -130,-296 0,-296 C130,-296 256,-210 236,-10 "
                "C230,-60 222,-96 204,-120 q-24,22 -50,0 q-26,24 -52,-2 q-28,22 -52,-4 "
                "q-26,24 -50,-2 q-26,24 -52,2 q-26,22 -50,-2 q-22,16 -44,4 "
                "C-222,-96 -230,-60 -236,-10 Z")
    return ("M-232,-16 C-246,-206 -124,-290 8,-288 C150,-286 246,-198 232,-16 "
            "C222,-96 200,-144 160,-170 C120,-122 44,-112 -22,-132 "
            "C-90,-152 -150,-150 -192,-118 C-216,-92 -228,-58 -232,-16 Z")


def hair_back(eye_mid=MAKEUP_EYES, scale=1.0, style="long", colour=HAIR):
    """What lies behind the face: the long back hair and any ponytail etc."""
    length, _bangs, extra = HAIR_STYLES.get(style, HAIR_STYLES["long"])
    sw = _sw(scale)
    gid, gd = _linear([(0, _lighter(colour, 0.12)), (1, _darker(colour, 0.25))], 0, -300, 0, length)
    out = [f'<g transform="{face_transform(eye_mid, scale)}"><defs>{gd}</defs>']
    line = f'stroke="{_darker(colour, 0.45)}" stroke-width="{f(sw)}" stroke-linejoin="round"'
    if extra == "ponytail":
        out.append(f'<path d="M150,-230 C300,-260 340,-80 300,120 C280,230 230,300 200,330 '
                   f'C230,220 250,80 210,-60 Z" fill="url(#{gid})" {line}/>')
    if extra == "pigtails":
        for s in (-1, 1):
            out.append(f'<path d="M{s * 200},-150 C{s * 330},-140 {s * 360},60 {s * 320},220 '
                       f'C{s * 300},290 {s * 260},300 {s * 250},260 C{s * 290},120 {s * 270},-40 {s * 210},-80 Z" '
                       f'fill="url(#{gid})" {line}/>')
    if extra == "buns":
        for s in (-1, 1):
            out.append(f'<circle cx="{s * 190}" cy="-250" r="78" fill="url(#{gid})" {line}/>')
    if extra == "bun_top":
        out.append(f'<circle cx="0" cy="-318" r="92" fill="url(#{gid})" {line}/>')
    if extra == "braid":
        for i in range(6):
            y = 120 + i * 62
            out.append(f'<ellipse cx="{200 - i * 6}" cy="{y}" rx="{42 - i * 3}" ry="38" '
                       f'fill="url(#{gid})" {line}/>')
        out.append(f'<rect x="172" y="490" width="40" height="18" rx="9" fill="{ROSE}"/>')
    out.append(f'<path d="{hair_back_path(length)}" fill="url(#{gid})" {line}/>')
    if extra == "waves" or style == "curly":
        for s in (-1, 1):
            for k in range(4):
                y = 40 + k * (length - 40) / 4
                out.append(f'<path d="M{s * 236},{f(y)} q{s * 26},30 0,{f((length - 40) / 8)} '
                           f'q{s * -26},30 0,{f((length - 40) / 8)}" fill="none" '
                           f'stroke="{_darker(colour, 0.35)}" stroke-width="{f(_sw(scale, 4))}" '
                           f'stroke-linecap="round"/>')
    out.append("</g>")
    return "".join(out)


FRINGE_EDGE = {
    # the lower edge of each bangs shape, where it lies on the face
    "swoop": ("M-232,-16 C-228,-58 -216,-92 -192,-118 C-150,-150 -90,-152 -22,-132 "
              "C44,-112 120,-122 160,-170 C200,-144 222,-96 232,-16"),
}


def hair_front(eye_mid=MAKEUP_EYES, scale=1.0, style="long", colour=HAIR, shine=True, crown_line=True):
    """Bangs and the crown: drawn over the face. crown_line=False outlines
    only the fringe's edge on the face (for hair that already has its own
    outline around the head, so no second line crosses the crown)."""
    _length, bangs, extra = HAIR_STYLES.get(style, HAIR_STYLES["long"])
    sw = _sw(scale)
    gid, gd = _linear([(0, _lighter(colour, 0.15)), (1, colour)], 0, -300, 0, -100)
    edge = FRINGE_EDGE.get(bangs)
    if crown_line or edge is None:
        line = f'stroke="{_darker(colour, 0.45)}" stroke-width="{f(sw)}" stroke-linejoin="round"'
        out = [f'<g transform="{face_transform(eye_mid, scale)}"><defs>{gd}</defs>',
               f'<path d="{bangs_path(bangs)}" fill="url(#{gid})" {line}/>']
    else:
        out = [f'<g transform="{face_transform(eye_mid, scale)}"><defs>{gd}</defs>',
               f'<path d="{bangs_path(bangs)}" fill="url(#{gid})"/>',
               f'<path d="{edge}" fill="none" stroke="{_darker(colour, 0.45)}" stroke-width="{f(sw)}" '
               f'stroke-linecap="round" stroke-linejoin="round"/>']
    # a few strands so the hair reads as hair
    out.append(f'<path d="M-120,-250 Q-150,-200 -160,-150 M40,-270 Q20,-210 -10,-150 M150,-240 '
               f'Q180,-200 190,-150" fill="none" stroke="{_darker(colour, 0.3)}" '
               f'stroke-width="{f(_sw(scale, 4))}" stroke-linecap="round"/>')
    if shine:
        out.append(f'<path d="M-150,-228 Q-60,-280 60,-262 Q-40,-248 -136,-206 Z" fill="#FFFFFF" '
                   f'opacity="0.28"/>')
    if extra in ("ponytail", "pigtails", "braid"):
        xs = {"ponytail": [190], "pigtails": [-215, 215], "braid": [196]}[extra]
        for x in xs:
            y = -200 if extra != "braid" else 100
            out.append(f'<ellipse cx="{x}" cy="{y}" rx="24" ry="16" fill="{ROSE}" '
                       f'stroke="{_darker(ROSE)}" stroke-width="{f(_sw(scale, 3))}"/>')
    out.append("</g>")
    return "".join(out)


# ---------------------------------------------------------------- bodies

def neck_and_shoulders(eye_mid=MAKEUP_EYES, scale=1.0, mouth=MOUTH_MAKEUP, top=None, top_colour=CREAM):
    """Neck and shoulders in face units, for the close framings.
    top: None (bare shoulders), "robe" (a spa robe) or "cape" (a salon cape)."""
    c = chin_y(mouth)
    sw = _sw(scale)
    gid, gd = _linear([(0, SKIN_SHADE), (0.3, SKIN), (1, SKIN)], 0, c - 40, 0, c + 200)
    out = [f'<g transform="{face_transform(eye_mid, scale)}"><defs>{gd}</defs>',
           f'<path d="M-64,{f(c - 70)} L-66,{f(c + 50)} C-70,{f(c + 84)} -170,{f(c + 94)} -270,{f(c + 132)} '
           f'C-350,{f(c + 160)} -386,{f(c + 224)} -396,{f(c + 420)} L396,{f(c + 420)} '
           f'C386,{f(c + 224)} 350,{f(c + 160)} 270,{f(c + 132)} C170,{f(c + 94)} 70,{f(c + 84)} '
           f'66,{f(c + 50)} L64,{f(c - 70)} Z" fill="url(#{gid})" stroke="{OUTLINE}" stroke-width="{f(sw)}"/>',
           f'<path d="M-50,{f(c + 4)} Q0,{f(c + 40)} 50,{f(c + 4)}" fill="none" stroke="{SKIN_DEEP}" '
           f'stroke-width="{f(_sw(scale, 6))}" stroke-linecap="round" opacity="0.6"/>']
    if top in ("robe", "cape"):
        col = top_colour
        tid, td = _linear([(0, _lighter(col, 0.3)), (1, _darker(col, 0.12))], 0, c + 120, 0, c + 420)
        out.append(f"<defs>{td}</defs>")
        if top == "robe":
            out.append(f'<path d="M-396,{f(c + 420)} C-390,{f(c + 214)} -330,{f(c + 144)} -200,{f(c + 114)} '
                       f'C-150,{f(c + 114)} -110,{f(c + 124)} -70,{f(c + 154)} L0,{f(c + 284)} '
                       f'L70,{f(c + 154)} C110,{f(c + 124)} 150,{f(c + 114)} 200,{f(c + 114)} '
                       f'C330,{f(c + 144)} 390,{f(c + 214)} 396,{f(c + 420)} Z" fill="url(#{tid})" '
                       f'stroke="{_darker(col, 0.45)}" stroke-width="{f(sw)}" stroke-linejoin="round"/>')
            out.append(f'<path d="M-70,{f(c + 154)} L0,{f(c + 284)} L70,{f(c + 154)}" fill="none" '
                       f'stroke="{_darker(col, 0.3)}" stroke-width="{f(_sw(scale, 10))}" stroke-linecap="round" '
                       f'stroke-linejoin="round" opacity="0.5"/>')
        else:
            out.append(f'<path d="M-410,{f(c + 420)} C-400,{f(c + 204)} -300,{f(c + 104)} -90,{f(c + 66)} '
                       f'Q0,{f(c + 84)} 90,{f(c + 66)} C300,{f(c + 104)} 400,{f(c + 204)} 410,{f(c + 420)} Z" '
                       f'fill="url(#{tid})" stroke="{_darker(col, 0.45)}" stroke-width="{f(sw)}"/>')
            out.append(f'<path d="M-90,{f(c + 66)} Q0,{f(c + 104)} 90,{f(c + 66)}" fill="none" '
                       f'stroke="#FFFFFF" stroke-width="{f(_sw(scale, 14))}" stroke-linecap="round"/>')
            for k in range(-3, 4):
                out.append(f'<circle cx="{k * 90}" cy="{f(c + 300 + abs(k) * 10)}" r="14" fill="#FFFFFF" '
                           f'opacity="0.55"/>')
    out.append("</g>")
    return "".join(out)


def close_face(eye_mid=MAKEUP_EYES, mouth=MOUTH_MAKEUP, *, eyes="open", mouth_shape="smile",
               hair="long", hair_colour=HAIR, top="robe", top_colour=CREAM, brows=True,
               with_lips=False, lip_colour=LIP):
    """The close framing of makeup and face spa: shoulders, neck, head.
    hair: a HAIR_STYLES name, or None (no hair, e.g. under the spa towel)."""
    out = []
    if hair:
        out.append(cut_eyes(hair_back(eye_mid, 1.0, hair, hair_colour), eye_mid, 1.0))
    out.append(neck_and_shoulders(eye_mid, 1.0, mouth, top, top_colour))
    out.append(face(eye_mid, 1.0, mouth, eyes=eyes, mouth_shape=mouth_shape, brows=brows))
    if with_lips:
        out.append(lips(eye_mid, 1.0, mouth, lip_colour))
    if hair:
        out.append(hair_front(eye_mid, 1.0, hair, hair_colour))
    return "".join(out)


# ---- full figure (dress-up, studio). Landmarks in design points (y up).

FULL = {
    "chin": face_point((0, chin_y(MOUTH_MAKEUP)), FULL_EYES, FULL_SCALE),
    "neck_base": (396.0, 806.0),
    "shoulder_l": (330.0, 794.0), "shoulder_r": (462.0, 794.0),
    "waist": (396.0, 655.0), "waist_half": 40.0,
    "hip": (396.0, 585.0), "hip_half": 62.0,
    "knee_l": (372.0, 330.0), "knee_r": (420.0, 330.0),
    "ankle_l": (374.0, 112.0), "ankle_r": (418.0, 112.0),
    "wrist_l": (300.0, 552.0), "wrist_r": (492.0, 552.0),
    "sole_y": 70.0,
}


def _p(dp):
    """Design point -> 'x,y' in SVG canvas coordinates."""
    return f"{f(dp[0])},{f(H - dp[1])}"


def _dpath(points):
    """Smooth closed path through design points (y up)."""
    return smooth_path([(x, H - y) for x, y in points])


FULL_ARM_L = [(336, 802), (318, 790), (307, 764), (303, 722), (299, 668), (293, 612), (291, 566),
              (300, 556), (311, 562), (313, 612), (319, 666), (325, 714), (336, 748)]
FULL_LEG_L = [(338, 592), (331, 520), (339, 440), (351, 372), (355, 330), (355, 272), (359, 200),
              (363, 132), (364, 112), (384, 112), (386, 132), (389, 200), (391, 272), (391, 330),
              (393, 384), (397, 452), (399, 540), (396, 566)]
FULL_FOOT_L = [(364, 118), (359, 94), (349, 80), (351, 68), (371, 65), (386, 71), (389, 94), (386, 118)]
FULL_TORSO = [(380, 816), (352, 810), (331, 800), (320, 784), (323, 762), (337, 742), (345, 712),
              (355, 672), (356, 642), (346, 614), (336, 586), (342, 556), (370, 540), (396, 536),
              (422, 540), (450, 556), (456, 586), (446, 614), (436, 642), (437, 672), (447, 712),
              (455, 742), (469, 762), (472, 784), (461, 800), (440, 810), (412, 816)]


def _mirror(points, cx=396.0):
    return [(2 * cx - x, y) for x, y in points]


def full_body(skin=SKIN, underwear=CREAM):
    """Body below the head for the full figure: neck, arms, torso, legs, bare
    feet, and a plain cream slip so no outfit ever leaves her bare. Follows
    the FULL landmarks (outfits are drawn against those)."""
    sw = 2.2
    gid, gd = _linear([(0, SKIN_SHADE), (0.22, skin), (0.78, skin), (1, SKIN_SHADE)], 290, 0, 502, 0)
    o = OUTLINE
    parts = [f"<defs>{gd}</defs>"]
    fill = f'fill="url(#{gid})" stroke="{o}" stroke-width="{sw}" stroke-linejoin="round"'
    # arms behind the torso
    for arm in (FULL_ARM_L, _mirror(FULL_ARM_L)):
        parts.append(f'<path d="{_dpath(arm)}" {fill}/>')
    for s in (-1, 1):
        hx = 396 + s * (396 - 301)
        parts.append(f'<path d="{_dpath([(hx - 9 * s, 560), (hx - 12 * s, 540), (hx - 6 * s, 524), (hx + 4 * s, 522), (hx + 11 * s, 534), (hx + 12 * s, 552), (hx + 8 * s, 562)])}" {fill}/>')
        parts.append(f'<path d="M{f(hx + 10 * s)},{f(H - 548)} q{f(6 * s)},-2 {f(5 * s)},8" fill="none" '
                     f'stroke="{o}" stroke-width="1.6" stroke-linecap="round"/>')
    # legs and feet
    for leg, foot in ((FULL_LEG_L, FULL_FOOT_L), (_mirror(FULL_LEG_L), _mirror(FULL_FOOT_L))):
        parts.append(f'<path d="{_dpath(leg)}" {fill}/>')
        parts.append(f'<path d="{_dpath(foot)}" {fill}/>')
    for kx in (FULL["knee_l"][0], FULL["knee_r"][0]):
        parts.append(f'<path d="M{f(kx - 6)},{f(H - 334)} q6,4 12,0" fill="none" stroke="{SKIN_DEEP}" '
                     f'stroke-width="1.6" stroke-linecap="round"/>')
    # neck, a touch wider than a stalk, with the shadow under the chin
    parts.append(f'<path d="M{_p((379, 866))} L{_p((378, 808))} Q{_p((396, 800))} {_p((414, 808))} '
                 f'L{_p((413, 866))} Z" {fill}/>')
    # torso
    parts.append(f'<path d="{_dpath(FULL_TORSO)}" {fill}/>')
    parts.append(f'<path d="M{_p((380, 846))} Q{_p((396, 836))} {_p((412, 846))}" fill="none" '
                 f'stroke="{SKIN_DEEP}" stroke-width="2" opacity="0.7"/>')
    parts.append(f'<path d="M{_p((366, 812))} Q{_p((396, 800))} {_p((426, 812))}" fill="none" '
                 f'stroke="{SKIN_DEEP}" stroke-width="1.6" opacity="0.6"/>')
    # plain slip: from the chest to mid-thigh
    uid, ud = _linear([(0, _lighter(underwear, 0.4)), (1, _darker(underwear, 0.1))], 0, H - 760, 0, H - 500)
    slip = _dpath([(346, 752), (396, 760), (446, 752), (444, 700), (437, 660), (448, 600), (462, 540),
                   (466, 500), (396, 488), (326, 500), (330, 540), (344, 600), (355, 660), (348, 700)])
    parts.append(f'<defs>{ud}</defs><path d="{slip}" fill="url(#{uid})" stroke="{_darker(underwear, 0.4)}" '
                 f'stroke-width="{sw}" stroke-linejoin="round"/>')
    for x in (354, 438):
        parts.append(f'<path d="M{_p((x, 752))} L{_p((x + (6 if x < 396 else -6), 804))}" '
                     f'stroke="{_darker(underwear, 0.3)}" stroke-width="3" stroke-linecap="round"/>')
    return "".join(parts)


def full_figure(eye_mid=FULL_EYES, *, hair="long", hair_colour=HAIR, eyes="open", mouth_shape="smile",
                with_lips=False, lip_colour=LIP, body=True):
    """The dress-up / studio girl standing, face at a quarter of the close
    face. Outfit layers go on top (they follow FULL's landmarks)."""
    out = []
    if hair:
        out.append(cut_eyes(hair_back(eye_mid, FULL_SCALE, hair, hair_colour), eye_mid, FULL_SCALE))
    if body:
        # the body is drawn on the FULL landmarks; follow the head if it moved
        dx, dy = eye_mid[0] - FULL_EYES[0], FULL_EYES[1] - eye_mid[1]
        out.append(f'<g transform="translate({f(dx)},{f(dy)})">{full_body()}</g>' if (dx or dy) else full_body())
    out.append(face(eye_mid, FULL_SCALE, MOUTH_MAKEUP, eyes=eyes, mouth_shape=mouth_shape))
    if with_lips:
        out.append(lips(eye_mid, FULL_SCALE, MOUTH_MAKEUP, lip_colour))
    if hair:
        out.append(hair_front(eye_mid, FULL_SCALE, hair, hair_colour))
    return "".join(out)


# ---------------------------------------------------------------- hair spa framing

def smooth_path(points, closed=True, tension=1.0):
    """A smooth curve through points (Catmull-Rom turned into cubic Beziers),
    points in SVG canvas coordinates."""
    n = len(points)
    if n < 3:
        return "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points)
    d = [f"M{f(points[0][0])},{f(points[0][1])}"]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        k = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        d.append(f"C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}")
    if closed:
        d.append("Z")
    return " ".join(d)


# The hair spa's long, full hair: it fills the area of the 28 lather spots
# (design points, y up). The part inside the face is cut away when drawn.
HAIRSPA_MANE = [
    (386, 1008), (500, 1000), (590, 962), (660, 890), (702, 800), (720, 700), (724, 610), (718, 540),
    (706, 488), (684, 468), (662, 492), (638, 462), (612, 486), (580, 500), (528, 520),
    (470, 600), (470, 760), (300, 760), (300, 600), (246, 520), (206, 500), (176, 486), (150, 460),
    (126, 490), (102, 466), (76, 490), (60, 540), (52, 640), (56, 720), (74, 806),
    (112, 890), (182, 962), (272, 1000),
]


def _mane_points(grow=0.0, eye_mid=HAIRSPA_EYES, fluffy=False):
    """The mane in SVG canvas points, grown outward by `grow` design units
    from the head centre; `fluffy` adds soft scallops at the ends."""
    cx, cy = eye_mid[0], eye_mid[1] + 60
    out = []
    for i, (x, y) in enumerate(HAIRSPA_MANE):
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy) or 1.0
        g = grow
        if fluffy and 300 < x < 480 and 590 < y < 770:
            g = 0.0          # the inside of the face stays put
        elif fluffy:
            g += 14.0 * (1 if i % 2 else -0.4)
        out.append((x + dx / d * g, H - (y + dy / d * g)))
    return out


def hairspa_face(eye_mid=HAIRSPA_EYES, scale=HAIRSPA_SCALE, cape=LILAC):
    """The hair spa girl without her hair: shoulders in a salon cape, neck,
    head with a hair-coloured scalp so the towel and every hair picture sit on
    something that reads as hair."""
    out = [neck_and_shoulders(eye_mid, scale, MOUTH_MAKEUP, "cape", cape),
           eye_whites(eye_mid, scale), eyeballs(eye_mid, scale)]
    gid, gd = _linear([(0, HAIR_LIGHT), (1, HAIR_DARK)], 0, -300, 0, 0)
    out.append(f'<g transform="{face_transform(eye_mid, scale)}"><defs>{gd}</defs>'
               f'<path d="M-238,-20 C-250,-220 -130,-298 0,-298 C130,-298 250,-220 238,-20 Z" '
               f'fill="url(#{gid})" stroke="{_darker(HAIR, 0.45)}" stroke-width="{f(_sw(scale))}"/></g>')
    out.append(face(eye_mid, scale, MOUTH_MAKEUP, mouth_shape="smile"))
    return "".join(out)


def _cut_face(body, eye_mid, scale):
    """Mask the face (below the bangs) out of a hair body drawn over it."""
    mid = _uid("m")
    return (f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="-4000" y="-4000" width="9000" height="9000">'
            f'<rect x="-4000" y="-4000" width="9000" height="9000" fill="#FFFFFF"/>'
            f'<path transform="{face_transform(eye_mid, scale)}" d="{face_path(MOUTH_MAKEUP)}" '
            f'fill="#000000"/>'
            f'<path transform="{face_transform(eye_mid, scale)}" d="M-230,-60 C-230,-140 -120,-232 0,-232 '
            f'C120,-232 230,-140 230,-60 L300,-60 L300,-400 L-300,-400 L-300,-60 Z" fill="#FFFFFF"/></mask>'
            f'<g mask="url(#{mid})">{body}</g>')


def mane_path(grow=0.0, eye_mid=HAIRSPA_EYES, fluffy=False):
    return smooth_path(_mane_points(grow, eye_mid, fluffy))


def reframe(body, eye_mid, scale, home_eyes, home_scale):
    """Move and scale a body drawn for one framing (home_eyes, home_scale) so
    that its face lands at eye_mid with the given scale."""
    if tuple(eye_mid) == tuple(home_eyes) and scale == home_scale:
        return body
    k = scale / home_scale
    tx = eye_mid[0] - home_eyes[0] * k
    ty = (H - eye_mid[1]) - (H - home_eyes[1]) * k
    return f'<g transform="translate({f(tx)},{f(ty)}) scale({f(k)})">{body}</g>'


def hairspa_hair(eye_mid=HAIRSPA_EYES, scale=HAIRSPA_SCALE, colour=HAIR, dry=False, wet=0):
    """The hair spa hair, drawn over the face (the face is cut out of it);
    wet=1..4: the frames of the glossy wet look (a shine that runs down), dry:
    the fluffy, brushed look after the dryer."""
    return reframe(_hairspa_hair(colour, dry, wet), eye_mid, scale, HAIRSPA_EYES, HAIRSPA_SCALE)


def _hairspa_hair(colour, dry, wet):
    eye_mid, scale = HAIRSPA_EYES, HAIRSPA_SCALE
    base = _darker(colour, 0.3) if wet else colour
    gid, gd = _linear([(0, _lighter(base, 0.2)), (0.6, base), (1, _darker(base, 0.22))], 0, H - 1004, 0, H - 456)
    d = mane_path(10.0 if dry else 0.0, eye_mid, fluffy=dry)
    line = _darker(colour, 0.5)
    o = [f"<defs>{gd}</defs>",
         f'<path d="{d}" fill="url(#{gid})" stroke="{line}" stroke-width="4" stroke-linejoin="round"/>']
    # strands following the fall of the hair
    ex, ey = eye_mid
    strands = []
    for side in (-1, 1):
        for k, off in enumerate((40, 95, 150, 205)):
            x0 = ex + side * (110 + off * 0.45)
            strands.append(f"M{f(x0)},{f(H - 960 + k * 14)} C{f(x0 + side * (off + 40))},{f(H - 880)} "
                           f"{f(ex + side * (190 + off))},{f(H - 700)} {f(ex + side * (150 + off * 0.9))},{f(H - 500 - k * 6)}")
    clip = _uid("c")
    o.append(f'<clipPath id="{clip}"><path d="{d}"/></clipPath><g clip-path="url(#{clip})">')
    o.append(f'<path d="{" ".join(strands)}" fill="none" stroke="{_darker(base, 0.3)}" stroke-width="4" '
             f'stroke-linecap="round" opacity="0.65"/>')
    if dry:
        o.append(f'<path d="{" ".join(strands)}" fill="none" stroke="{_lighter(colour, 0.35)}" stroke-width="3" '
                 f'stroke-linecap="round" opacity="0.5" transform="translate(12,0)"/>')
        for x, y in ((ex - 200, 880), (ex + 210, 860), (ex - 250, 620), (ex + 260, 600)):
            o.append(f'<path d="M{f(x - 12)},{f(H - y)} l12,-12 l12,12 l-12,12 Z" fill="#FFFFFF" opacity="0.85"/>')
    if wet:
        y0 = 960 - (wet - 1) * 110
        o.append(f'<path d="M{f(ex - 260)},{f(H - y0 + 50)} Q{f(ex)},{f(H - y0 - 30)} {f(ex + 260)},{f(H - y0 + 50)} '
                 f'Q{f(ex)},{f(H - y0 + 16)} {f(ex - 260)},{f(H - y0 + 50)} Z" fill="#FFFFFF" opacity="0.45"/>')
        for i, (x, y) in enumerate(((90, 500), (150, 470), (610, 470), (680, 500), (70, 620), (712, 610),
                                     (120, 560), (660, 560))):
            if (i + wet) % 2 == 0:
                yy = y - 14 * ((wet + i) % 3)
                o.append(f'<path d="M{x},{f(H - yy)} q-9,16 0,22 q9,-6 0,-22 Z" fill="#AFE3FF" stroke="#4FA6DE" '
                         f'stroke-width="2.5"/>')
        o.append(f'<path d="M{f(ex - 200)},{f(H - 930)} Q{f(ex - 20)},{f(H - 990)} {f(ex + 170)},{f(H - 940)}" '
                 f'fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.45"/>')
    else:
        o.append(f'<path d="M{f(ex - 190)},{f(H - 930)} Q{f(ex - 20)},{f(H - 985)} {f(ex + 150)},{f(H - 945)}" '
                 f'fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round" opacity="0.28"/>')
    o.append("</g>")
    body = _cut_face("".join(o), eye_mid, scale)
    return body + hair_front(eye_mid, scale, "long", base, crown_line=False)


# ---------------------------------------------------------------- underarm framing

UNDERARM = {
    # design points (y up): armpits and elbows of the raised arms
    "pit_l": (216.0, 528.0), "pit_r": (578.0, 520.0),
    "elbow_l": (40.0, 830.0), "elbow_r": (738.0, 770.0),
}


def underarm_body(eye_mid=UNDERARM_EYES, scale=UNDERARM_SCALE, top=MINT):
    """The underarm girl: both arms raised, hands behind her head, a sleeveless
    top so both underarms face the player."""
    return reframe(_underarm_body(top), eye_mid, scale, UNDERARM_EYES, UNDERARM_SCALE)


def underarm_forearms():
    """Outlines of the two forearms behind the head of the underarm girl, left
    then right (the head and hair are drawn over their inner ends)."""
    return [f"M{_p((30, 850))} C{_p((90, 930))} {_p((220, 960))} {_p((330, 930))} "
            f"L{_p((340, 880))} C{_p((250, 890))} {_p((140, 860))} {_p((78, 800))} Z",
            f"M{_p((748, 790))} C{_p((700, 890))} {_p((580, 950))} {_p((450, 930))} "
            f"L{_p((444, 880))} C{_p((540, 890))} {_p((640, 850))} {_p((702, 752))} Z"]


def underarm_upper_arms():
    """Outlines (SVG path data) of the two raised upper arms of the underarm
    girl, left then right: what the paste and the dirt must stay within."""
    return [f"M{_p((196, 500))} C{_p((150, 600))} {_p((80, 700))} {_p((20, 790))} "
            f"C{_p((0, 830))} {_p((20, 880))} {_p((60, 880))} C{_p((120, 840))} {_p((200, 760))} "
            f"{_p((300, 640))} C{_p((280, 590))} {_p((240, 540))} {_p((196, 500))} Z",
            f"M{_p((594, 492))} C{_p((640, 580))} {_p((700, 660))} {_p((748, 730))} "
            f"C{_p((766, 770))} {_p((752, 810))} {_p((716, 814))} C{_p((660, 780))} {_p((570, 720))} "
            f"{_p((484, 640))} C{_p((510, 590))} {_p((550, 530))} {_p((594, 492))} Z"]


def _underarm_body(top):
    eye_mid, scale = UNDERARM_EYES, UNDERARM_SCALE
    sw = 3.2
    o = OUTLINE
    gid, gd = _linear([(0, SKIN_SHADE), (0.3, SKIN), (0.7, SKIN), (1, SKIN_SHADE)], 160, 0, 620, 0)
    fill = f'fill="url(#{gid})" stroke="{o}" stroke-width="{sw}" stroke-linejoin="round"'
    out = [f"<defs>{gd}</defs>"]
    # hair behind the head
    back = [hair_back(eye_mid, scale, "shoulder")]
    # forearms behind the head (drawn first), from the elbows to the hands
    for d in underarm_forearms():
        back.append(f'<path d="{d}" {fill}/>')
    out.append(cut_eyes("".join(back), eye_mid, scale))
    # torso
    torso = (f"M{_p((258, 640))} C{_p((300, 660))} {_p((350, 668))} {_p((388, 668))} "
             f"C{_p((430, 668))} {_p((490, 660))} {_p((532, 640))} "
             f"C{_p((590, 600))} {_p((600, 540))} {_p((596, 470))} "
             f"C{_p((590, 380))} {_p((560, 300))} {_p((570, 0))} L{_p((206, 0))} "
             f"C{_p((220, 300))} {_p((196, 380))} {_p((192, 470))} C{_p((190, 540))} {_p((204, 600))} "
             f"{_p((258, 640))} Z")
    out.append(f'<path d="{torso}" {fill}/>')
    # upper arms, raised: from the shoulder up to the elbow; the underside
    # (facing the player) is the underarm the tools work on
    for d in underarm_upper_arms():
        out.append(f'<path d="{d}" {fill}/>')
    # underarm hollows: a soft shade
    for pt in (UNDERARM["pit_l"], UNDERARM["pit_r"]):
        rid, rd = _radial([(0, SKIN_DEEP, 0.5), (1, SKIN_DEEP, 0.0)], pt[0], H - pt[1] - 10, 60)
        out.append(f'<defs>{rd}</defs><ellipse cx="{f(pt[0])}" cy="{f(H - pt[1] - 10)}" rx="60" ry="46" '
                   f'fill="url(#{rid})"/>')
    # the neck goes under the top's neckline
    out.append(neck_and_shoulders_neck_only(eye_mid, scale))
    # the sleeveless top
    tid, td = _linear([(0, _lighter(top, 0.35)), (1, _darker(top, 0.1))], 0, H - 620, 0, H - 0)
    out.append(f'<defs>{td}</defs><path d="M{_p((246, 470))} C{_p((300, 520))} {_p((340, 590))} {_p((352, 624))} '
               f'Q{_p((388, 566))} {_p((426, 624))} C{_p((440, 590))} {_p((490, 520))} {_p((548, 470))} '
               f'C{_p((560, 360))} {_p((556, 250))} {_p((568, 0))} L{_p((208, 0))} '
               f'C{_p((222, 250))} {_p((232, 360))} {_p((246, 470))} Z" fill="url(#{tid})" '
               f'stroke="{_darker(top, 0.45)}" stroke-width="{sw}" stroke-linejoin="round"/>')
    for k in range(5):
        out.append(f'<circle cx="{300 + k * 45}" cy="{f(H - 380 + (k % 2) * 30)}" r="9" fill="#FFFFFF" opacity="0.5"/>')
    # this scene has no eye pictures of its own, so the eyes are part of the body
    out.append(eye_whites(eye_mid, scale) + eyeballs(eye_mid, scale))
    out.append(face(eye_mid, scale, MOUTH_MAKEUP, mouth_shape="smile"))
    out.append(hair_front(eye_mid, scale, "shoulder"))
    return "".join(out)


def neck_and_shoulders_neck_only(eye_mid, scale):
    c = chin_y(MOUTH_MAKEUP)
    return (f'<g transform="{face_transform(eye_mid, scale)}">'
            f'<path d="M-64,{f(c - 70)} L-70,{f(c + 50)} L70,{f(c + 50)} L64,{f(c - 70)} Z" fill="{SKIN}" '
            f'stroke="{OUTLINE}" stroke-width="{f(_sw(scale))}"/>'
            f'<path d="M-50,{f(c + 4)} Q0,{f(c + 40)} 50,{f(c + 4)}" fill="none" stroke="{SKIN_DEEP}" '
            f'stroke-width="{f(_sw(scale, 6))}" stroke-linecap="round" opacity="0.6"/></g>')
