"""Pictures of the photo studio: the five backdrops, the camera and backdrop buttons, and the
capture popup's phone frame, share buttons and close button. The girl herself is the dress-up
scene's pictures. "Image_Save.png" is a sample capture of the studio, so the pack holds a
picture under that name before the first capture overwrites it in writable storage."""

from art import girl
from art import items_bg as BG
from art import items_face as F
from art import items_ui as UI
from art.items_pack import fresh, doc, face_units
from scenes import dressup as DU

BACKDROPS = [BG.garden, BG.beach, BG.castle_hall, BG.night_sky, BG.stage]
PHONE_SCALE = 0.55


def sample_capture():
    """The studio as a fresh launch shows it: boutique backdrop, default look, in the scene's
    draw order (z, then the order it adds them)."""
    fresh()
    b, d = BG.boutique()
    body, defs = [b, girl.eye_whites(DU.E, DU.S)], [d]
    mk = DU.NO_MAKEUP

    def add(pair):
        body.append(pair[0])
        defs.append(pair[1])
    add(DU.worn("lens", mk["lens"]))
    add(DU.character())
    add(DU.worn("shadow", mk["shadow"]))
    lb, ld = F.lash_pair(mk["lash"])
    add((face_units(lb, DU.E, DU.S), ld))
    add(DU.worn("blush", mk["blush"]))
    lb, ld = F.lips_worn(mk["lips"])
    add((face_units(lb, DU.E, DU.S), ld))
    for kind in sorted(("shoes", "dress", "necklace", "hair", "bracelet", "earring"), key=lambda k: DU.Z[k]):
        add(DU.worn(kind, DU.START[kind]))
    return doc("Image_Save.png", 768, 1024, "".join(body), "".join(defs))


def pictures():
    out = []
    for i, fn in enumerate(BACKDROPS, 1):
        fresh()
        b, d = fn()
        out.append(doc("Main-BG-%d.png" % i, 768, 1024, b, d))
    fresh()
    w, h, b, d = UI.camera_button()
    out.append(doc("Camera-Button.png", w, h, b, d))
    fresh()
    w, h, b, d = UI.bg_change_button()
    out.append(doc("Bg-Change-Button.png", w, h, b, d))
    fresh()
    w, h, b, d = UI.phone_frame(PHONE_SCALE)
    out.append(doc("IPhone_6S_Rose_Gold.png", w, h, b, d))
    fresh()
    w, h, b, d = UI.share_button("fb")
    out.append(doc("FaceBook_sharing.png", w, h, b, d))
    fresh()
    w, h, b, d = UI.share_button("tw")
    out.append(doc("Twitter_sharing.png", w, h, b, d))
    fresh()
    w, h, b, d = UI.close_button()
    out.append(doc("Setting_close.png", w, h, b, d))
    out.append(sample_capture())
    return out


LOOKS = [
    (None, DU.START, DU.NO_MAKEUP),
    (1, dict(hair=1, dress=2, earring=7, necklace=6, shoes=7, bracelet=7), dict(lens=2, shadow=4, lash=1, blush=2, lips=2)),
    (2, dict(hair=10, dress=8, earring=3, necklace=8, shoes=4, bracelet=4), dict(lens=6, shadow=3, lash=5, blush=6, lips=8)),
    (3, dict(hair=9, dress=7, earring=2, necklace=1, shoes=3, bracelet=2), dict(lens=1, shadow=2, lash=3, blush=1, lips=3)),
    (4, dict(hair=6, dress=10, earring=8, necklace=9, shoes=10, bracelet=8), dict(lens=10, shadow=10, lash=10, blush=9, lips=9)),
    (5, dict(hair=3, dress=3, earring=10, necklace=4, shoes=8, bracelet=4), dict(lens=5, shadow=7, lash=7, blush=6, lips=7)),
]


def sheets():
    out = {}
    for bg, items, mk in LOOKS:
        name = "photo" if bg is None else "photo_bg%d" % bg
        e = DU.girl_entries(items, mk, bg="Dress_I Pad Size.png" if bg is None else "Main-BG-%d.png" % bg,
                            lash_x=397.98)
        e += [("Camera-Button.png", 85, 750, 1, 1, 0.5, 0.5, 0),
              ("Bg-Change-Button.png", 85, 550, 1 if bg is None else 0.9, 1 if bg is None else 0.9, 0.5, 0.5, 0)]
        out[name] = e
    # The capture popup as it stands once open (without the dimming picture).
    out["photo_popup"] = out["photo"] + [
        ("Image_Save.png", 384, 540, 0.5, 0.68, 0.5, 0.5, 500),
        ("IPhone_6S_Rose_Gold.png", 384, 550, PHONE_SCALE, PHONE_SCALE, 0.5, 0.5, 500),
        ("Menu-Button.png", 100, 900, 0.8, 0.8, 0.5, 0.5, 500),
        ("FaceBook_sharing.png", 260, 280, 0.8, 0.8, 0.5, 0.5, 500),
        ("Twitter_sharing.png", 510, 280, 0.8, 0.8, 0.5, 0.5, 500),
        ("Setting_close.png", 610, 950, 0.5, 0.5, 0.5, 0.5, 499),
    ]
    return out
