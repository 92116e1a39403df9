"""Pictures of the makeup scene: the girl's close face and the eight makeup and jewellery
families (ten items each, worn pictures and thumbnails), the tool bar and the item panel.

Every worn picture is cropped out of a drawing made on the girl's own face (face units of
art/girl.py at the makeup framing), at the point where the scene places it, so each layer
lines up with her features by construction.
"""

from art import girl
from art import items_face as F
from art import items_hair as HAIR
from art import items_jewel as J
from art import items_bg as BG
from art import items_ui as UI
from art import items_tools as TOOLS
from art.items_common import linear, darker, lighter, fmt
from art.items_pack import fresh, doc, crop, face_units, card_doc, fit

E = girl.MAKEUP_EYES          # eye midpoint, design point
C = girl.chin_y()             # chin, face units

# Where the scene puts each layer (design points) and the size of its box (design units).
LAYERS = {
    "lens": ("Lence %d_Use.png", (373.02, 674.73), (300, 110)),
    "hair": ("makeupHair %d_Use.png", (386.99, 504.01), (768, 1040)),
    "lash": ("Eye Lash %d_Use.png", (372.02, 674.73), (440, 200)),
    "shadow": ("Eye Shadow %d_Use.png", (375.01, 688.71), (400, 200)),
    "lips": ("Lips %d_Use.png", (375.01, 524.98), (150, 90)),
    "blush": ("Blusher %d_Use.png", (380.01, 553.93), (440, 190)),
    "earring": ("Earing %d_Use.png", (380.00, 523.98), (560, 220)),
    "necklace": ("Neckless %d_Use.png", (390.99, 206.50), (280, 360)),
}

# Thumbnails: name pattern, scale in the scene, pixel size: 92 design units on screen, so five
# fit the panel's slots (115 apart here, 100 at the closest in the dress-up) with a gap.
THUMBS = {
    "lens": ("Lence %d_Penal.png", 1.0, 92),
    "hair": ("Hair %d_Penal.png", 0.6, 153),
    "lash": ("Eye Lash %d_Penal.png", 0.8, 115),
    "shadow": ("Eye Shadow %d_Penal.png", 0.7, 131),
    "lips": ("Lip %d_Penal.png", 0.6, 153),
    "blush": ("Blusher %d_Penal.png", 0.7, 131),
    "earring": ("Earing %d_Penal 2.png", 0.7, 131),
    "necklace": ("Neckless %d_Penal.png", 0.6, 153),
}

EARRING_SCALE = 1.3           # jewellery a little larger than life reads better on a child's screen
NECK_Y = C + 62               # where a necklace leaves the neck, face units
NECK_HW = 74


def ear_lobes():
    ex = girl.FACE_HALF_W - 6
    return (-ex - 4, 74.0), (ex + 4, 74.0)


# --- worn drawings (face units) ------------------------------------------------------------

def worn(kind, n):
    if kind == "lens":
        return F.lens_pair(n)
    if kind == "lash":
        return F.lash_pair(n)
    if kind == "shadow":
        return F.shadow_pair(n)
    if kind == "lips":
        return F.lips_worn(n)
    if kind == "blush":
        return F.blush_pair(n)
    if kind == "earring":
        l, r = ear_lobes()
        return J.earring_pair(n, l, r, EARRING_SCALE)
    if kind == "necklace":
        return J.necklace(n, 0, NECK_Y, NECK_HW, 66, 1.5)
    raise KeyError(kind)


def camisole():
    """An off-shoulder top with a frilled neckline just above the tool tray, so she is dressed
    and the neck and collarbones stay free for necklaces."""
    c = C
    g, d = linear([(0, "#DCC8FF"), (1, "#A98AF0")])
    y0, dip = c + 138, 20
    top = (f'M-420,{y0 + 2} Q0,{y0 + dip * 2 + 12} 420,{y0 + 2} L420,{c + 430} L-420,{c + 430} Z')
    frill = []
    n = 30
    for i in range(n):
        x0 = -400 + 800 * i / n
        x1 = -400 + 800 * (i + 1) / n
        xm = (x0 + x1) / 2
        y = y0 + dip * (1 - (xm / 420) ** 2) - 6
        frill.append(f'<circle cx="{fmt(xm)}" cy="{fmt(y + 4)}" r="{fmt((x1 - x0) * 0.55)}" fill="#FFFFFF" '
                     f'stroke="#C9B3F2" stroke-width="2.5"/>')
    body = ("".join(frill) + f'<path d="{top}" fill="url(#{g})" stroke="{darker("#A98AF0")}" stroke-width="4" '
            f'stroke-linejoin="round"/>')
    for x in (-60, 0, 60):
        body += f'<circle cx="{x}" cy="{c + 230 + abs(x) * 0.1}" r="9" fill="#FFFFFF" opacity="0.7"/>'
    return body, d


def character():
    cam, d = camisole()
    body = (girl.close_face(E, hair=None, mouth_shape="none", top=None)
            + face_units(cam, E))
    return body, d


# --- thumbnails ----------------------------------------------------------------------------

def _thumb(kind, n, size):
    fresh()
    name = THUMBS[kind][0] % n
    m = size * 0.14
    box = (m, m, size - m, size - m * 1.2)
    if kind == "lens":
        iris, d = F.lens_iris(n, 0, 3, F.Face.iris_r, lights=True)
        inner = F.thumb_eye(0, 0, iris)
        return card_doc(name, size, fit(inner, (-64, -58, 64, 50), box), d)
    if kind == "lash":
        iris, d = F.lens_iris(3, 0, 3, F.Face.iris_r, lights=True)
        inner = F.thumb_eye(0, 0, iris, lid=False) + F.lash_eye(n, 0, 0, False)
        return card_doc(name, size, fit(inner, (-70, -100, 100, 64), box), d)
    if kind == "shadow":
        sb, sd = F.shadow_eye(n, 0, 0, False)
        iris, d = F.lens_iris(3, 0, 3, F.Face.iris_r, lights=True)
        inner = (f'<ellipse cx="6" cy="-20" rx="96" ry="84" fill="{girl.SKIN}"/>' + sb
                 + F.thumb_eye(0, 0, iris))
        return card_doc(name, size, fit(inner, (-84, -104, 96, 60), box), d + sd)
    if kind == "lips":
        lb, ld = F.lips_at(n, 0, 0, 104)
        return card_doc(name, size, fit(lb, (-58, -30, 58, 30), box), ld)
    if kind == "blush":
        col = F.BLUSHERS[n - 1][0]
        g, gd = linear([(0, "#FFE88A"), (1, "#E8A92E")])
        bb, bd = F.blush_at(n, 0, 0, 40)
        inner = (f'<circle cx="0" cy="0" r="58" fill="url(#{g})" stroke="#B8861E" stroke-width="4"/>'
                 f'<circle cx="0" cy="0" r="48" fill="{girl.SKIN}" stroke="#D9A98A" stroke-width="2.5"/>' + bb)
        return card_doc(name, size, fit(inner, (-60, -60, 60, 60), box), gd + bd)
    if kind == "earring":
        return earring_thumb(name, n, size)
    if kind == "necklace":
        return necklace_thumb(name, n, size)
    if kind == "hair":
        return hair_thumb(name, n, size)
    raise KeyError(kind)


def earring_thumb(name, n, size):
    """The pair of earrings side by side on a card."""
    m = size * 0.14
    body, _ = J.earring_pair(n, (-26, 0), (26, 0), 1.0)
    return card_doc(name, size, fit(body, (-52, -22, 52, J.EARRING_LEN[n] + 6), (m, m, size - m, size - m * 1.2)))


def necklace_thumb(name, n, size):
    m = size * 0.12
    body, _ = J.necklace(n, 0, 0, 60, 46, 1.1)
    return card_doc(name, size, fit(body, (-74, -16, 74, 96), (m, m, size - m, size - m * 1.2)))


def hair_thumb(name, n, size):
    """Her head wearing the style, like a tiny portrait."""
    m = size * 0.08
    cid = "hthumbclip"
    head = HAIR.portrait(n, (0, 0), 1.0)
    # portrait() draws at eye midpoint design (0, 0) i.e. SVG (0, 1024); bring it back to face units
    inner = f'<g transform="translate(0,-1024)">{head}</g>'
    fitted = fit(inner, (-380, -430, 380, 330), (m, m, size - m, size - m * 1.2))
    clip = (f'<clipPath id="{cid}"><rect x="{m * 0.6}" y="{m * 0.6}" width="{size - m * 1.2}" '
            f'height="{size - m * 1.6}" rx="{size * 0.14}"/></clipPath>')
    return card_doc(name, size, f'<g clip-path="url(#{cid})">{fitted}</g>', clip)


# --- the module interface ------------------------------------------------------------------

MIN_TOUCH = 70                # buttons and thumbnails are at least this many design units across
CLOSEST_SLOTS = 100           # the closest two item slots of the panel (dress-up necklace column)


def check_sizes():
    """Refuse sizes that would break the scene's taps: a thumbnail too small to hit or so big
    that one tap lands on two of them."""
    for kind, (pat, scale, size) in THUMBS.items():
        on_screen = size * scale
        if not MIN_TOUCH <= on_screen < CLOSEST_SLOTS:
            raise ValueError(f"{pat}: {on_screen:.0f} design units on screen, need {MIN_TOUCH}..{CLOSEST_SLOTS}")
    if TOOLS.TOOL_W < MIN_TOUCH or 650 + TOOLS.TOOL_W / 2 > 735.42 - 35:
        raise ValueError("tool pictures must be 70 wide and leave the lips tool clear of the next button")


def pictures():
    check_sizes()
    out = []
    fresh()
    b, d = BG.makeup_vanity()
    out.append(doc("makeup_I-Pad-Size.png", 768, 1024, b, d))
    fresh()
    b, d = character()
    out.append(crop("makeup_Character.png", b, d, 375, 523, 768, 1024))
    for n in range(1, 11):
        for kind, (pat, (x, y), (w, h)) in LAYERS.items():
            fresh()
            if kind == "hair":
                b, d = HAIR.hair(n, E, 1.0, "close")
            else:
                b, d = worn(kind, n)
                b = face_units(b, E)
            out.append(crop(pat % n, b, d, x, y, w, h))
        for kind, (pat, scale, size) in THUMBS.items():
            out.append(_thumb(kind, n, size))
    for name, fn in TOOLS.TOOLS.items():
        fresh()
        b, d = fn()
        out.append(doc(name, TOOLS.TOOL_W, TOOLS.TOOL_H, b, d))
    for name, direction, colour in (("down_panal_next_button.png", "right", UI.LILAC),
                                    ("down_panal_back_button.png", "left", UI.LILAC),
                                    ("dress_up_next_button.png", "down", UI.ROSE),
                                    ("dress_up_back_button.png", "up", UI.ROSE)):
        fresh()
        w, h, b, d = UI.arrow_button(140, direction, colour)   # 70 design units at scale 0.5
        out.append(doc(name, w, h, b, d))
    fresh()
    w, h, b, d = UI.side_panel()
    out.append(doc("Side-Penal.png", w, h, b, d))
    return out


TOOL_PAGE1 = [("Lence-Tool-Penal.png", 150, 180), ("Eye-Lash-Tool-Penal.png", 620, 230)]
TOOL_PAGE2 = [("Eye-Shadow-Tool.png", 150, 230), ("Comb-Tool-penal.png", 380, 200), ("Lipstick-Penal.png", 650, 220)]
TOOL_PAGE3 = [("Blusher-Tool-Penal.png", 150, 200), ("Earing-Tool-Penal.png", 380, 200),
              ("Neckless-Tool-Penal.png", 650, 210)]
SLOTS_Y = (925, 810, 695, 580, 465)


def _girl_entries(items):
    """The character and its worn layers in the scene's order, wearing `items`."""
    e = [("makeup_I-Pad-Size.png", 384, 512, 1, 1, 0.5, 0.5, 0),
         ("Eye-White-Part.png", 375.01, 676.73, 1, 1, 0.5, 0.5, 0)]
    pat, (x, y), _ = LAYERS["lens"]
    e.append((pat % items["lens"], x, y, 1, 1, 0.5, 0.5, 0))
    e.append(("makeup_Character.png", 375, 523, 1, 1, 0.5, 0.5, 0))
    for kind in ("shadow", "lash", "necklace", "hair", "earring", "lips", "blush"):
        pat, (x, y), _ = LAYERS[kind]
        e.append((pat % items[kind], x, y, 1, 1, 0.5, 0.5, 0))
    e += [("Bottom-Penall.png", 384, -10, 1, 1, 0.5, 0.0, 0),
          ("Bottom-Penall.png", 384, 140.64, 1, 1, 0.5, 0.5, 0)]
    return e


def sheets():
    start = dict(lens=1, hair=5, lash=1, shadow=5, lips=1, blush=1, earring=1, necklace=1)
    e = _girl_entries(start)
    e.append(("down_panal_next_button.png", 735.42, 270.33, 0.5, 0.5, 0.5, 0.5, 0))
    for name, x, y in TOOL_PAGE1:
        e.append((name, x, y, 1, 1, 0.5, 0.5, 0))
    e += [("More.png", 60, 400, 1, 1, 0.5, 0.5, 100), ("Rate-Us.png", 60, 510, 1, 1, 0.5, 0.5, 100)]
    out = {"makeup": e}
    # Two more looks: the item panel open on page 2 of the tool bar, and on page 3.
    for sheet, items, page, kind in (
            ("makeup_lips_open", dict(lens=2, hair=3, lash=4, shadow=2, lips=3, blush=4, earring=4, necklace=2),
             TOOL_PAGE2, "lips"),
            ("makeup_earrings_open", dict(lens=10, hair=9, lash=7, shadow=10, lips=9, blush=9, earring=8,
                                          necklace=9), TOOL_PAGE3, "earring")):
        e = _girl_entries(items)
        e.append(("down_panal_back_button.png", 30, 270.33, 0.5, 0.5, 0.5, 0.5, 0))
        if page is TOOL_PAGE2:
            e.append(("down_panal_next_button.png", 735.42, 270.33, 0.5, 0.5, 0.5, 0.5, 0))
        for name, x, y in page:
            e.append((name, x, y, 1, 1, 0.5, 0.5, 0))
        e.append(("Side-Penal.png", 700, 680, 1, 0.9, 0.5, 0.5, 0))
        e.append(("dress_up_next_button.png", 725.44, 375, 0.5, 0.5, 0.5, 0.5, 0))
        pat, scale, _ = THUMBS[kind]
        for i, y in enumerate(SLOTS_Y):
            e.append((pat % (i + 1), 715, y, scale, scale, 0.5, 0.5, 0))
        e += [("More.png", 60, 400, 1, 1, 0.5, 0.5, 100), ("Rate-Us.png", 60, 510, 1, 1, 0.5, 0.5, 100)]
        out[sheet] = e
    return out
