"""The ten hair styles the player can choose, on the girl's own head.

The cut of each style comes from the girl drawing (girl.HAIR_STYLES); this module gives each
its colour and trimmings and turns it into a worn layer. A hair picture lies ABOVE the
character (and, in the dress-up, above her dress), so the hair that belongs behind her is
masked by her silhouette: only what shows around the head and shoulders is drawn.
"""

import re

from art import girl
from art.items_common import uid, fmt, darker, lighter, star_path, heart_path, sparkle

# (girl style name, colour, trimming)
HAIRS = [
    ("long", "#E9B949", "flower"),        # 1 golden blonde, long
    ("ponytail", girl.HAIR, None),        # 2 chestnut ponytail (her dress-up look)
    ("pigtails", "#FF8CC6", "stars"),     # 3 pink pigtails
    ("bob", "#3B2B3F", "headband"),       # 4 dark bob with a red headband
    ("wavy", girl.HAIR, None),            # 5 chestnut waves (her makeup look)
    ("buns", "#B58CFF", "bows"),          # 6 lilac space buns
    ("braid", "#C2512E", None),           # 7 auburn braid
    ("curly", "#5A321D", "big_flower"),   # 8 dark curls with a flower
    ("updo", "#F3E3C0", "tiara"),         # 9 platinum updo with a tiara
    ("shoulder", "#4FB8F0", "clips"),     # 10 sky-blue shoulder length
]


def _black(svg_text):
    """The same shapes in solid black (for a mask)."""
    t = re.sub(r'fill="[^"]*"', 'fill="#000000"', svg_text)
    t = re.sub(r'stroke="[^"]*"', 'stroke="#000000"', t)
    t = re.sub(r'opacity="[^"]*"', 'opacity="1"', t)
    return t


def _head_silhouette():
    """Face and ears, face units."""
    ex = girl.FACE_HALF_W - 6
    return (f'<path d="{girl.face_path(girl.MOUTH_MAKEUP)}" fill="#000000" stroke="#000000" stroke-width="6"/>'
            f'<ellipse cx="{-ex}" cy="34" rx="33" ry="47" fill="#000000"/>'
            f'<ellipse cx="{ex}" cy="34" rx="33" ry="47" fill="#000000"/>')


def _trim(kind, colour):
    """Trimmings in face units."""
    out = []
    if kind == "flower":
        cx, cy, r = 170, -210, 44
        for i in range(5):
            import math
            a = math.radians(i * 72 - 90)
            out.append(f'<circle cx="{fmt(cx + r * 0.6 * math.cos(a))}" cy="{fmt(cy + r * 0.6 * math.sin(a))}" '
                       f'r="{fmt(r * 0.5)}" fill="#FFFFFF" stroke="#D9A0B8" stroke-width="4"/>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.38}" fill="#FFD54F" stroke="#C99A1E" stroke-width="4"/>')
    elif kind == "stars":
        for x, y in ((-190, -230), (190, -230)):
            out.append(f'<path d="{star_path(x, y, 40, 18)}" fill="#FFD54F" stroke="#C99A1E" stroke-width="5" '
                       f'stroke-linejoin="round"/>')
    elif kind == "headband":
        out.append('<path d="M-236,-60 C-250,-250 -120,-300 0,-300 C120,-300 250,-250 236,-60" fill="none" '
                   'stroke="#A8233E" stroke-width="40" stroke-linecap="round"/>'
                   '<path d="M-236,-60 C-250,-250 -120,-300 0,-300 C120,-300 250,-250 236,-60" fill="none" '
                   'stroke="#F0465E" stroke-width="30" stroke-linecap="round"/>'
                   '<path d="M-150,-262 Q-60,-296 40,-290" fill="none" stroke="#FF9AAA" stroke-width="8" '
                   'stroke-linecap="round"/>')
    elif kind == "bows":
        for x in (-120, 120):
            out.append(f'<path d="M{x},-300 l-44,-26 l0,52 Z M{x},-300 l44,-26 l0,52 Z" fill="#FF6FAE" '
                       f'stroke="#C2437F" stroke-width="5" stroke-linejoin="round"/>'
                       f'<circle cx="{x}" cy="-300" r="13" fill="#FF9FCB" stroke="#C2437F" stroke-width="4"/>')
    elif kind == "big_flower":
        import math
        cx, cy, r = -175, -200, 56
        for i in range(6):
            a = math.radians(i * 60)
            out.append(f'<ellipse cx="{fmt(cx + r * 0.55 * math.cos(a))}" cy="{fmt(cy + r * 0.55 * math.sin(a))}" '
                       f'rx="{fmt(r * 0.48)}" ry="{fmt(r * 0.32)}" transform="rotate({i * 60} '
                       f'{fmt(cx + r * 0.55 * math.cos(a))} {fmt(cy + r * 0.55 * math.sin(a))})" fill="#FF8A65" '
                       f'stroke="#C9573A" stroke-width="4"/>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.32}" fill="#FFD54F" stroke="#C99A1E" stroke-width="4"/>')
    elif kind == "tiara":
        out.append('<path d="M-130,-272 L-110,-350 L-60,-300 L0,-380 L60,-300 L110,-350 L130,-272 '
                   'Q0,-300 -130,-272 Z" fill="#FFE27A" stroke="#C99A1E" stroke-width="6" stroke-linejoin="round"/>')
        for x, y, c in ((-110, -338, "#6EC8FF"), (0, -362, "#FF6FAE"), (110, -338, "#6EC8FF")):
            out.append(f'<circle cx="{x}" cy="{y}" r="14" fill="{c}" stroke="#FFFFFF" stroke-width="4"/>')
    elif kind == "clips":
        for x, y, c in ((-196, -150, "#FFD54F"), (-170, -200, "#FF6FAE"), (196, -150, "#FFD54F")):
            out.append(f'<path d="{heart_path(x, y, 22)}" fill="{c}" stroke="{darker(c)}" stroke-width="4"/>')
    return "".join(out)


def hair(n, eye_mid, scale, frame):
    """(body, defs) of hair style n worn by the girl whose eyes are at eye_mid (design point)
    at this scale; frame is "close" (makeup bust) or "full" (dress-up figure)."""
    style, colour, trim = HAIRS[n - 1]
    mid = uid("hm")
    if frame == "close":
        body_sil = _black(girl.neck_and_shoulders(eye_mid, scale, girl.MOUTH_MAKEUP, None))
    else:
        body_sil = _black(girl.full_body())
    mask = (f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="-400" y="-400" width="1600" height="1900">'
            f'<rect x="-400" y="-400" width="1600" height="1900" fill="#FFFFFF"/>'
            f'<g transform="{girl.face_transform(eye_mid, scale)}">{_head_silhouette()}</g>'
            f'{body_sil}</mask>')
    back = girl.hair_back(eye_mid, scale, style, colour)
    front = girl.hair_front(eye_mid, scale, style, colour)
    trims = f'<g transform="{girl.face_transform(eye_mid, scale)}">{_trim(trim, colour)}</g>' if trim else ""
    return f'<g mask="url(#{mid})">{back}</g>{front}{trims}', mask


def portrait(n, eye_mid, scale):
    """The head wearing style n, for thumbnails: back hair, face, front hair and trimmings."""
    style, colour, trim = HAIRS[n - 1]
    out = [girl.hair_back(eye_mid, scale, style, colour),
           girl.eye_whites(eye_mid, scale), girl.eyeballs(eye_mid, scale),
           girl.face(eye_mid, scale, girl.MOUTH_MAKEUP, eyes="open", mouth_shape="smile"),
           girl.hair_front(eye_mid, scale, style, colour)]
    if trim:
        out.append(f'<g transform="{girl.face_transform(eye_mid, scale)}">{_trim(trim, colour)}</g>')
    return "".join(out)
