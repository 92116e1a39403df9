"""Pictures of the girl dress-up: the full-length girl, her quarter-size makeup layers, and the
six dress families (hair styles, dresses, earrings, necklaces, shoes, bracelets) with their
thumbnails and category buttons. The photo studio shows the same pictures.

All layers are cut from drawings on the girl drawing's full figure (girl.FULL_EYES at a
quarter of the close face), at the points where the scene places them.
"""

from art import girl
from art import items_face as F
from art import items_hair as HAIR
from art import items_jewel as J
from art import items_wear as W
from art import items_bg as BG
from art import items_ui as UI
from art.items_common import fmt
from art.items_pack import fresh, doc, crop, face_units, card_doc, fit

E = girl.FULL_EYES
S = girl.FULL_SCALE
H = 1024.0

EARRING_SCALE = 1.8           # earrings larger than life so they read on the small face

# Layers: name pattern, design point, box (design units), z in the scene.
LAYERS = {
    "lens": ("Lence-%d_Use.png", (395.98, 917.33), (90, 40)),
    "shadow": ("Eye-Shadow-%d_Use.png", (395.98, 919.33), (110, 56)),
    "blush": ("Blusher-%d_Use.png", (397.98, 889.38), (120, 50)),
    "shoes": ("Shoe %d_use.png", (462.87, 138.61), (290, 230)),
    "dress": ("Dress %d_Use.png", (397.98, 451.10), (560, 800)),
    "necklace": ("Neckless-%d_Use.png", (401.97, 790.54), (130, 100)),
    "bracelet": ("Braclate %d_Use.png", (393.98, 961.26), (260, 880)),
    "hair": ("Hair-%d_Use.png", (399.97, 873.41), (240, 310)),
    "earring": ("Earing-%d_Use.png", (396.98, 875.40), (170, 90)),
}
Z = {"shoes": 0, "dress": 5, "necklace": 5, "bracelet": 7, "hair": 6, "earring": 10}

# Thumbnails this module draws (hair and necklace thumbnails are the makeup scene's: shared).
THUMB = 153                   # pixels; at the scene's 0.6 that is 92 design units
THUMBS = {
    "dress": "Dress %d_Penal.png",
    "earring": "Earing %d_Penal.png",
    "shoes": "Shoe_panel_%d.png",
    "bracelet": "Braclate %d_Penal.png",
}

BUTTONS = [  # file, icon, colour, slide target
    ("Hair Button.png", "hair", UI.LILAC, (70, 560)),
    ("Dress button.png", "dress", UI.ROSE, (70, 820)),
    ("Earing Button.png", "earring", UI.SKY, (70, 690)),
    ("Neckless button.png", "necklace", UI.MINT, (70, 430)),
    ("shoe Buttoon.png", "shoe", UI.PEACH, (70, 300)),
    ("Braclate Button.png", "bracelet", UI.SUN, (70, 170)),
]


def ear_lobes():
    ex = girl.FACE_HALF_W - 6
    return (-ex - 4, 74.0), (ex + 4, 74.0)


def neck_point():
    """Where a necklace leaves the neck: just above the neck base, SVG coordinates."""
    x, y = girl.FULL["neck_base"]
    return x, H - y - 6


def wrists():
    return [(x, H - y) for (x, y) in (girl.FULL["wrist_l"], girl.FULL["wrist_r"])]


def worn(kind, n):
    if kind == "lens":
        b, d = F.lens_pair(n)
        return face_units(b, E, S), d
    if kind == "shadow":
        b, d = F.shadow_pair(n)
        return face_units(b, E, S), d
    if kind == "blush":
        b, d = F.blush_pair(n)
        return face_units(b, E, S), d
    if kind == "earring":
        l, r = ear_lobes()
        b, d = J.earring_pair(n, l, r, EARRING_SCALE)
        return face_units(b, E, S), d
    if kind == "necklace":
        x, y = neck_point()
        return J.necklace(n, x, y, 19, 16, 0.42)
    if kind == "bracelet":
        out = []
        for (x, y) in wrists():
            b, _ = J.bracelet(n, x + 1, y - 8, 14, 0.42)     # on the wrist, just above the hand
            out.append(b)
        return "".join(out), ""
    if kind == "shoes":
        return W.shoes(n)
    if kind == "dress":
        return W.dress(n)
    if kind == "hair":
        return HAIR.hair(n, E, S, "full")
    raise KeyError(kind)


def character():
    return girl.full_figure(E, hair=None, mouth_shape="none"), ""


# --- thumbnails ------------------------------------------------------------------------------

def _box(size, m=0.12):
    k = size * m
    return (k, k, size - k, size - k * 1.25)


def thumb(kind, n, size=THUMB):
    fresh()
    name = THUMBS[kind] % n
    if kind == "dress":
        b, d = W.dress(n, worn=False)
        top, hem, hw = W.DRESS_BOUNDS[n]
        return card_doc(name, size, fit(b, (396 - hw - 6, H - top - 6, 396 + hw + 6, H - hem + 6),
                                        _box(size, 0.08)), d)
    if kind == "shoes":
        b, d = W.shoes(n)
        top = W.SHOE_TOP.get(n, 116)
        # the pair spans x 339..453 (the sneakers' soles are the widest): fitted to that with a
        # thin margin, low shoes still fill the card instead of sitting small in its middle
        return card_doc(name, size, fit(b, (338, H - top - 6, 454, H - 58), _box(size, 0.09)), d)
    if kind == "earring":
        return earring_thumb(name, n, size)
    if kind == "bracelet":
        b, _ = J.bracelet(n, 0, 0, 40, 1.2)
        return card_doc(name, size, fit(b, (-52, -40, 52, 50), _box(size, 0.14)))
    raise KeyError(kind)


def earring_thumb(name, n, size):
    b, _ = J.earring_pair(n, (-26, 0), (26, 0), 1.0)
    return card_doc(name, size, fit(b, (-52, -22, 52, J.EARRING_LEN[n] + 6), _box(size, 0.14)))


# --- the module interface --------------------------------------------------------------------

def check_sizes():
    """Thumbnails at the scene's 0.6 must be hittable (70) and fit the closest slots (100 apart);
    the category buttons, 130 apart, must not touch."""
    if not 70 <= THUMB * 0.6 < 100:
        raise ValueError(f"dress-up thumbnails are {THUMB * 0.6:.0f} design units, need 70..100")
    ys = sorted(y for _, _, _, (_, y) in BUTTONS)
    if min(b - a for a, b in zip(ys, ys[1:])) <= UI.CATEGORY_SIZE:
        raise ValueError("category buttons overlap")


def pictures():
    check_sizes()
    out = []
    fresh()
    b, d = BG.boutique()
    out.append(doc("Dress_I Pad Size.png", 768, 1024, b, d))
    fresh()
    out.append(crop("dress_Eye-White-Part.png", girl.eye_whites(E, S), "", 395.98, 919.33, 130, 50))
    fresh()
    b, d = character()
    out.append(crop("dress_Character.png", b, d, 384, 520, 768, 1024))
    for n in range(1, 11):
        for kind, (pat, (x, y), (w, h)) in LAYERS.items():
            fresh()
            b, d = worn(kind, n)
            out.append(crop(pat % n, b, d, x, y, w, h))
        for kind in THUMBS:
            out.append(thumb(kind, n))
    for name, icon, colour, _ in BUTTONS:
        fresh()
        w, h, b, d = UI.category_button(icon, colour, UI.CATEGORY_SIZE)
        out.append(doc(name, w, h, b, d))
    return out


def girl_entries(dress_items, makeup_items, bg="Dress_I Pad Size.png", lash_x=395.98):
    """The girl as the dress-up scene builds her (the studio uses the same list)."""
    e = [(bg, 384, 512, 1, 1, 0.5, 0.5, 0),
         ("dress_Eye-White-Part.png", 395.98, 919.33, 1, 1, 0.5, 0.5, 0)]
    pat, (x, y), _ = LAYERS["lens"]
    e.append((pat % makeup_items["lens"], x, y, 1, 1, 0.5, 0.5, 0))
    e.append(("dress_Character.png", 384, 520, 1, 1, 0.5, 0.5, 0))
    pat, (x, y), _ = LAYERS["shadow"]
    e.append((pat % makeup_items["shadow"], x, y, 1, 1, 0.5, 0.5, 0))
    e.append(("Eye Lash %d_Use.png" % makeup_items["lash"], lash_x, 916.34, 0.25, 0.25, 0.5, 0.5, 0))
    pat, (x, y), _ = LAYERS["blush"]
    e.append((pat % makeup_items["blush"], x, y, 1, 1, 0.5, 0.5, 0))
    e.append(("Lips %d_Use.png" % makeup_items["lips"], 395.98, 878.40, 0.25, 0.25, 0.5, 0.5, 0))
    for kind in ("shoes", "dress", "necklace", "bracelet", "hair", "earring"):
        pat, (x, y), _ = LAYERS[kind]
        e.append((pat % dress_items[kind], x, y, 1, 1, 0.5, 0.5, Z[kind]))
    return e


START = dict(hair=2, dress=1, earring=1, necklace=1, shoes=1, bracelet=1)
NO_MAKEUP = dict(lens=1, shadow=1, lash=1, blush=1, lips=1)

PANEL_Y = {
    "hair": (755, 650, 530, 400, 280), "dress": (750, 620, 495, 375, 255),
    "earring": (750, 630, 515, 415, 300), "necklace": (730, 630, 530, 420, 300),
    "shoes": (745, 610, 485, 365, 250), "bracelet": (745, 610, 485, 365, 250),
}
THUMB_NAMES = {"hair": "Hair %d_Penal.png", "dress": "Dress %d_Penal.png", "earring": "Earing %d_Penal.png",
               "necklace": "Neckless %d_Penal.png", "shoes": "Shoe_panel_%d.png",
               "bracelet": "Braclate %d_Penal.png"}


def _buttons():
    return [(name, x, y, 1, 1, 0.5, 0.5, 0) for name, _, _, (x, y) in BUTTONS]


def _panel(kind, page=0):
    e = [("Side-Penal.png", 700, 500, 1, 0.9, 0.5, 0.5, 0),
         ("dress_up_next_button.png", 726.44, 171.56, 0.5, 0.5, 0.5, 0.5, 0)]
    for i, y in enumerate(PANEL_Y[kind]):
        e.append((THUMB_NAMES[kind] % (i + 1 + 5 * page), 715, y, 0.6, 0.6, 0.5, 0.5, 0))
    return e


def sheets():
    e = girl_entries(START, NO_MAKEUP) + _buttons()
    out = {"dressup": e}
    looks = [
        ("dressup_dress_open", dict(hair=8, dress=7, earring=2, necklace=5, shoes=3, bracelet=6),
         dict(lens=4, shadow=3, lash=2, blush=1, lips=3), "dress"),
        ("dressup_shoes_open", dict(hair=3, dress=4, earring=4, necklace=2, shoes=9, bracelet=3),
         dict(lens=5, shadow=1, lash=6, blush=4, lips=7), "shoes"),
        ("dressup_bracelet_open", dict(hair=6, dress=10, earring=8, necklace=9, shoes=10, bracelet=8),
         dict(lens=10, shadow=10, lash=10, blush=9, lips=9), "bracelet"),
        ("dressup_hair_open", dict(hair=9, dress=3, earring=7, necklace=6, shoes=1, bracelet=7),
         dict(lens=2, shadow=7, lash=3, blush=7, lips=6), "hair"),
        ("dressup_earring_open", dict(hair=4, dress=6, earring=5, necklace=4, shoes=4, bracelet=4),
         dict(lens=6, shadow=4, lash=5, blush=2, lips=2), "earring"),
        ("dressup_necklace_open", dict(hair=7, dress=9, earring=6, necklace=7, shoes=7, bracelet=9),
         dict(lens=7, shadow=6, lash=8, blush=6, lips=8), "necklace"),
        ("dressup_more", dict(hair=10, dress=2, earring=9, necklace=10, shoes=5, bracelet=2),
         dict(lens=8, shadow=8, lash=9, blush=8, lips=10), "dress"),
        ("dressup_more2", dict(hair=1, dress=5, earring=10, necklace=8, shoes=6, bracelet=10),
         dict(lens=9, shadow=9, lash=7, blush=10, lips=4), "shoes"),
        ("dressup_more3", dict(hair=5, dress=8, earring=3, necklace=3, shoes=8, bracelet=5),
         dict(lens=3, shadow=2, lash=4, blush=5, lips=5), "earring"),
    ]
    for sheet, items, mk, kind in looks:
        page = 1 if sheet.startswith("dressup_more") else 0
        out[sheet] = girl_entries(items, mk) + _buttons() + _panel(kind, page)
    return out
