"""Buttons, panels and frames of the makeup, dress-up, boy dress-up and studio scenes.

Each function returns (w, h, body, defs): a picture of w x h pixels. Sizes are chosen
for the scale each scene gives the picture; assets/sizes/*.md explains them.
"""

from art.items_common import (linear, radial, darker, lighter, mix, fmt, glossy_circle, sparkle,
                              star_path, heart_path)
from art.palette import CREAM, LILAC, MINT, PEACH, ROSE, SKY, SUNSHINE as SUN


def side_panel(w=160, h=860):
    """The cream item panel with a rose border, tall enough for five slots and two page buttons."""
    g, d = linear([(0, "#FFFDF8"), (1, CREAM)], 0, 0, 1, 0)
    body = (f'<rect x="6" y="8" width="{w - 8}" height="{h - 12}" rx="34" fill="#B0587F" opacity="0.2"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 12}" rx="34" fill="url(#{g})" '
            f'stroke="{ROSE}" stroke-width="6"/>'
            f'<rect x="14" y="14" width="{w - 28}" height="{h - 32}" rx="26" fill="none" '
            f'stroke="#FFC1DA" stroke-width="3" stroke-dasharray="10 8"/>')
    for i, y in enumerate((30, h - 34)):
        body += f'<path d="{heart_path(w / 2, y, 8)}" fill="{ROSE}" opacity="0.8"/>'
    return w, h, body, d


def _arrow(cx, cy, r, direction, colour="#FFFFFF"):
    """A fat rounded arrow pointing right, left, up or down, r is its half length."""
    rot = {"right": 0, "down": 90, "left": 180, "up": 270}[direction]
    s = r
    d = (f"M{-0.75 * s},{-0.28 * s} L{0.05 * s},{-0.28 * s} L{0.05 * s},{-0.7 * s} L{0.85 * s},0 "
         f"L{0.05 * s},{0.7 * s} L{0.05 * s},{0.28 * s} L{-0.75 * s},{0.28 * s} Z")
    return (f'<g transform="translate({fmt(cx)},{fmt(cy)}) rotate({rot})"><path d="{d}" fill="{colour}" '
            f'stroke="{colour}" stroke-width="{fmt(s * 0.16)}" stroke-linejoin="round"/></g>')


def arrow_button(size, direction, colour):
    r = size / 2 - 4
    face, d = glossy_circle(size / 2, size / 2 - 2, r, colour)
    return size, size, face + _arrow(size / 2, size / 2 - 2, r * 0.55, direction), d


def pill_arrow_button(w, h, direction, colour):
    """Rounded pill with an arrow, for the boy outfit panel's page buttons."""
    g, d = linear([(0, lighter(colour, 0.35)), (1, darker(colour, 0.12))])
    body = (f'<rect x="4" y="6" width="{w - 8}" height="{h - 10}" rx="{(h - 10) / 2}" fill="#5B3A4A" '
            f'opacity="0.2"/><rect x="4" y="3" width="{w - 8}" height="{h - 10}" rx="{(h - 10) / 2}" '
            f'fill="url(#{g})" stroke="#FFFFFF" stroke-width="5"/>'
            f'<rect x="4" y="3" width="{w - 8}" height="{h - 10}" rx="{(h - 10) / 2}" fill="none" '
            f'stroke="{darker(colour, 0.3)}" stroke-width="2"/>'
            f'<ellipse cx="{w / 2}" cy="{h * 0.27}" rx="{w * 0.3}" ry="{h * 0.11}" fill="#FFFFFF" '
            f'opacity="0.35"/>' + _arrow(w / 2, h / 2 - 2, h * 0.3, direction))
    return w, h, body, d


# --- icons drawn in white on the glossy category buttons ---------------------------------

def icon(kind, cx, cy, s, col="#FFFFFF"):
    """A simple icon about 2s across."""
    st = f'fill="{col}" stroke="{col}" stroke-linejoin="round" stroke-linecap="round"'
    if kind == "dress":
        return (f'<path d="M{cx - 0.35 * s},{cy - 0.85 * s} L{cx + 0.35 * s},{cy - 0.85 * s} '
                f'L{cx + 0.3 * s},{cy - 0.25 * s} L{cx + 0.85 * s},{cy + 0.85 * s} L{cx - 0.85 * s},'
                f'{cy + 0.85 * s} L{cx - 0.3 * s},{cy - 0.25 * s} Z" {st} stroke-width="{s * 0.1}"/>'
                f'<path d="M{cx - 0.35 * s},{cy - 0.85 * s} L{cx - 0.25 * s},{cy - 1.05 * s} M{cx + 0.35 * s},'
                f'{cy - 0.85 * s} L{cx + 0.25 * s},{cy - 1.05 * s}" {st} stroke-width="{s * 0.1}"/>')
    if kind == "hair":
        # a girl's head: long hair around a round face, with a bow
        face_col = "#FFE2CC"
        return (f'<path d="M{cx - 0.85 * s},{cy + 0.95 * s} C{cx - 1.05 * s},{cy - 0.2 * s} {cx - 0.9 * s},'
                f'{cy - 1.0 * s} {cx},{cy - 1.0 * s} C{cx + 0.9 * s},{cy - 1.0 * s} {cx + 1.05 * s},{cy - 0.2 * s} '
                f'{cx + 0.85 * s},{cy + 0.95 * s} Z" {st} stroke-width="{s * 0.08}"/>'
                f'<ellipse cx="{cx}" cy="{cy + 0.12 * s}" rx="{0.52 * s}" ry="{0.58 * s}" fill="{face_col}"/>'
                f'<path d="M{cx - 0.56 * s},{cy - 0.08 * s} Q{cx - 0.2 * s},{cy - 0.2 * s} {cx + 0.1 * s},'
                f'{cy - 0.6 * s} Q{cx + 0.35 * s},{cy - 0.2 * s} {cx + 0.56 * s},{cy - 0.05 * s} L{cx + 0.6 * s},'
                f'{cy - 0.55 * s} Q{cx},{cy - 0.9 * s} {cx - 0.6 * s},{cy - 0.55 * s} Z" {st} stroke-width="{s * 0.04}"/>'
                f'<circle cx="{cx - 0.2 * s}" cy="{cy + 0.15 * s}" r="{0.07 * s}" fill="#5B3A4A"/>'
                f'<circle cx="{cx + 0.2 * s}" cy="{cy + 0.15 * s}" r="{0.07 * s}" fill="#5B3A4A"/>'
                f'<path d="M{cx - 0.15 * s},{cy + 0.38 * s} Q{cx},{cy + 0.5 * s} {cx + 0.15 * s},{cy + 0.38 * s}" '
                f'fill="none" stroke="#E0466E" stroke-width="{0.06 * s}" stroke-linecap="round"/>'
                f'<path d="M{cx + 0.55 * s},{cy - 0.75 * s} l{-0.3 * s},{-0.2 * s} l0,{0.4 * s} Z M{cx + 0.55 * s},'
                f'{cy - 0.75 * s} l{0.3 * s},{-0.2 * s} l0,{0.4 * s} Z" fill="{ROSE}" stroke="{col}" '
                f'stroke-width="{s * 0.05}" stroke-linejoin="round"/>')
    if kind == "earring":
        return (f'<circle cx="{cx}" cy="{cy - 0.75 * s}" r="{s * 0.16}" {st}/>'
                f'<path d="M{cx},{cy - 0.6 * s} L{cx},{cy - 0.2 * s}" {st} stroke-width="{s * 0.1}"/>'
                f'<path d="M{cx},{cy - 0.2 * s} L{cx + 0.5 * s},{cy + 0.35 * s} L{cx},{cy + 0.95 * s} '
                f'L{cx - 0.5 * s},{cy + 0.35 * s} Z" {st} stroke-width="{s * 0.1}"/>')
    if kind == "necklace":
        return (f'<path d="M{cx - 0.85 * s},{cy - 0.8 * s} Q{cx - 0.75 * s},{cy + 0.35 * s} {cx},{cy + 0.35 * s} '
                f'Q{cx + 0.75 * s},{cy + 0.35 * s} {cx + 0.85 * s},{cy - 0.8 * s}" fill="none" '
                f'stroke="{col}" stroke-width="{s * 0.13}" stroke-dasharray="{s * 0.02} {s * 0.22}" '
                f'stroke-linecap="round"/>'
                f'<path d="{heart_path(cx, cy + 0.65 * s, 0.32 * s)}" {st} stroke-width="{s * 0.05}"/>')
    if kind == "shoe":
        return (f'<path d="M{cx - 0.9 * s},{cy + 0.55 * s} L{cx - 0.75 * s},{cy - 0.7 * s} '
                f'Q{cx - 0.55 * s},{cy - 0.85 * s} {cx - 0.4 * s},{cy - 0.55 * s} Q{cx - 0.1 * s},{cy + 0.05 * s} '
                f'{cx + 0.6 * s},{cy + 0.15 * s} Q{cx + 0.95 * s},{cy + 0.25 * s} {cx + 0.9 * s},{cy + 0.55 * s} Z" '
                f'{st} stroke-width="{s * 0.1}"/><path d="M{cx - 0.85 * s},{cy + 0.55 * s} L{cx - 0.85 * s},'
                f'{cy + 0.9 * s}" {st} stroke-width="{s * 0.18}"/>')
    if kind == "bracelet":
        return (f'<ellipse cx="{cx}" cy="{cy + 0.1 * s}" rx="{0.82 * s}" ry="{0.55 * s}" fill="none" '
                f'stroke="{col}" stroke-width="{s * 0.2}"/>'
                f'<circle cx="{cx}" cy="{cy + 0.65 * s}" r="{s * 0.22}" {st}/>'
                f'<circle cx="{cx - 0.6 * s}" cy="{cy + 0.45 * s}" r="{s * 0.13}" {st}/>'
                f'<circle cx="{cx + 0.6 * s}" cy="{cy + 0.45 * s}" r="{s * 0.13}" {st}/>')
    if kind == "camera":
        return (f'<rect x="{cx - 0.95 * s}" y="{cy - 0.5 * s}" width="{1.9 * s}" height="{1.3 * s}" '
                f'rx="{0.25 * s}" {st} stroke-width="{s * 0.06}"/>'
                f'<rect x="{cx - 0.4 * s}" y="{cy - 0.75 * s}" width="{0.8 * s}" height="{0.35 * s}" '
                f'rx="{0.1 * s}" {st}/>'
                f'<circle cx="{cx}" cy="{cy + 0.15 * s}" r="{0.45 * s}" fill="none" stroke="{SKY}" '
                f'stroke-width="{0.14 * s}"/><circle cx="{cx}" cy="{cy + 0.15 * s}" r="{0.22 * s}" '
                f'fill="{SKY}"/><circle cx="{cx + 0.65 * s}" cy="{cy - 0.28 * s}" r="{0.1 * s}" fill="{ROSE}"/>')
    if kind == "picture":
        return (f'<rect x="{cx - 0.95 * s}" y="{cy - 0.75 * s}" width="{1.9 * s}" height="{1.5 * s}" '
                f'rx="{0.2 * s}" {st}/>'
                f'<path d="M{cx - 0.8 * s},{cy + 0.6 * s} L{cx - 0.3 * s},{cy - 0.05 * s} L{cx + 0.05 * s},'
                f'{cy + 0.3 * s} L{cx + 0.35 * s},{cy + 0.05 * s} L{cx + 0.8 * s},{cy + 0.6 * s} Z" '
                f'fill="{MINT}" stroke="{darker(MINT)}" stroke-width="{0.05 * s}" stroke-linejoin="round"/>'
                f'<circle cx="{cx + 0.45 * s}" cy="{cy - 0.35 * s}" r="{0.18 * s}" fill="{SUN}"/>'
                f'<path d="M{cx + 0.5 * s},{cy - 1.05 * s} a{0.6 * s},{0.6 * s} 0 0 1 {0.6 * s},{0.5 * s}" '
                f'fill="none" stroke="{col}" stroke-width="{0.14 * s}" stroke-linecap="round"/>'
                f'<path d="M{cx + 1.2 * s},{cy - 0.7 * s} l{-0.12 * s},{0.22 * s} l{-0.2 * s},{-0.14 * s} z" '
                f'{st} stroke-width="{0.06 * s}"/>')
    raise ValueError(kind)


CATEGORY_SIZE = 116


def category_button(kind, colour, size=CATEGORY_SIZE):
    r = size / 2 - 4
    face, d = glossy_circle(size / 2, size / 2 - 2, r, colour)
    return size, size, face + icon(kind, size / 2, size / 2, r * 0.52), d


def camera_button(size=140):
    w, h, b, d = category_button("camera", ROSE, size)
    return w, h, b, d


def bg_change_button(size=140):
    return category_button("picture", LILAC, size)


def share_button(kind, size=150):
    """Generic share buttons: a lowercase f on blue, a little bird on sky blue."""
    col = "#4A7FD6" if kind == "fb" else "#4FB8F0"
    r = size / 2 - 4
    face, d = glossy_circle(size / 2, size / 2 - 2, r, col)
    c = size / 2
    if kind == "fb":
        ic = (f'<text x="{c + 3}" y="{c + r * 0.5}" font-family="DejaVu Sans" font-weight="bold" '
              f'font-size="{r * 1.35:.0f}" fill="#FFFFFF" text-anchor="middle">f</text>')
    else:
        s = r * 0.55
        ic = (f'<path d="M{c - 0.95 * s},{c + 0.55 * s} Q{c - 0.2 * s},{c + 0.75 * s} {c + 0.35 * s},'
              f'{c + 0.05 * s} Q{c + 0.75 * s},{c - 0.35 * s} {c + 0.7 * s},{c - 0.7 * s} L{c + 1.0 * s},'
              f'{c - 0.85 * s} L{c + 0.7 * s},{c - 0.95 * s} Q{c + 0.35 * s},{c - 1.2 * s} {c},{c - 0.85 * s} '
              f'Q{c - 0.2 * s},{c - 0.6 * s} {c - 0.1 * s},{c - 0.3 * s} Q{c - 0.6 * s},{c - 0.35 * s} '
              f'{c - 0.95 * s},{c - 0.75 * s} Q{c - 0.95 * s},{c - 0.3 * s} {c - 0.6 * s},{c - 0.05 * s} '
              f'Q{c - 0.8 * s},{c - 0.05 * s} {c - 0.9 * s},{c - 0.15 * s} Q{c - 0.8 * s},{c + 0.25 * s} '
              f'{c - 0.45 * s},{c + 0.35 * s} Q{c - 0.7 * s},{c + 0.55 * s} {c - 0.95 * s},{c + 0.55 * s} Z" '
              f'fill="#FFFFFF"/>')
    # a small curved "share" arrow in the corner so the button reads as sharing
    ic += (f'<circle cx="{size - 30}" cy="{size - 32}" r="20" fill="#FFFFFF" stroke="{darker(col)}" '
           f'stroke-width="3"/>' + _arrow(size - 30, size - 32, 11, "right", col))
    return size, size, face + ic, d


def close_button(w=200, h=200, cx=126, cy=70, r=70):
    """Round red-pink close button; drawn towards the top right of its box so that the
    phone frame, which the popup draws above it, never covers it."""
    face, d = glossy_circle(cx, cy, r, "#FF5C8A")
    s = r * 0.42
    x = (f'<path d="M{cx - s},{cy - s} L{cx + s},{cy + s} M{cx + s},{cy - s} L{cx - s},{cy + s}" '
         f'stroke="#FFFFFF" stroke-width="{r * 0.26}" stroke-linecap="round"/>')
    return w, h, face + x, d


def getfree_badge(size=56):
    """Unlock badge: a golden padlock with a play sign (watch a video to unlock)."""
    c = size / 2
    g, d = linear([(0, "#FFE88A"), (1, "#F2B533")])
    body = (f'<path d="M{c - 12},{c - 2} L{c - 12},{c - 12} A12,12 0 0 1 {c + 12},{c - 12} L{c + 12},{c - 2}" '
            f'fill="none" stroke="#C98A1E" stroke-width="6"/>'
            f'<path d="M{c - 12},{c - 2} L{c - 12},{c - 12} A12,12 0 0 1 {c + 12},{c - 12} L{c + 12},{c - 2}" '
            f'fill="none" stroke="#FFE9A8" stroke-width="2.5"/>'
            f'<rect x="{c - 20}" y="{c - 4}" width="40" height="30" rx="8" fill="url(#{g})" '
            f'stroke="#C98A1E" stroke-width="3"/>'
            f'<path d="M{c - 5},{c + 3} L{c + 8},{c + 11} L{c - 5},{c + 19} Z" fill="#FF5C8A" '
            f'stroke="#FFFFFF" stroke-width="2" stroke-linejoin="round"/>')
    return size, size, body, d


def phone_frame(scale=0.55):
    """The rose-gold phone around the capture preview.

    Built in screen units around the popup's points: preview 384 x 696 units centred on
    (384, 540) (y up), frame centred on (384, 550); the picture is drawn at 1/scale.
    Returns (w, h, body, defs) in picture pixels with a transparent screen.
    """
    k = 1.0 / scale
    fw, ft, fb = 26, 62, 78                  # bezels in screen units: side, top, bottom
    scr_l, scr_r = 384 - 192, 384 + 192
    scr_t, scr_b = 540 + 348, 540 - 348       # y up
    top, bottom = scr_t + ft, scr_b - fb
    left, right = scr_l - fw, scr_r + fw
    # the picture is centred on (384, 550): make it symmetric around that centre
    half_h = max(top - 550, 550 - bottom) + 8
    half_w = (right - left) / 2 + 8
    W, H = 2 * half_w * k, 2 * half_h * k

    def px(x, y):  # screen point (y up) to picture pixel
        return (x - (384 - half_w)) * k, ((550 + half_h) - y) * k

    x0, y0 = px(left, top)
    x1, y1 = px(right, bottom)
    sx0, sy0 = px(scr_l, scr_t)
    sx1, sy1 = px(scr_r, scr_b)
    g, d1 = linear([(0, "#FBD3C9"), (0.45, "#EBB2A6"), (1, "#D48F86")], 0, 0, 1, 1)
    rad = 62 * k
    outer = f'M{x0 + rad},{y0} H{x1 - rad} A{rad},{rad} 0 0 1 {x1},{y0 + rad} V{y1 - rad} ' \
            f'A{rad},{rad} 0 0 1 {x1 - rad},{y1} H{x0 + rad} A{rad},{rad} 0 0 1 {x0},{y1 - rad} ' \
            f'V{y0 + rad} A{rad},{rad} 0 0 1 {x0 + rad},{y0} Z'
    sr = 6 * k
    inner = f'M{sx0 + sr},{sy0} H{sx1 - sr} A{sr},{sr} 0 0 1 {sx1},{sy0 + sr} V{sy1 - sr} ' \
            f'A{sr},{sr} 0 0 1 {sx1 - sr},{sy1} H{sx0 + sr} A{sr},{sr} 0 0 1 {sx0},{sy1 - sr} ' \
            f'V{sy0 + sr} A{sr},{sr} 0 0 1 {sx0 + sr},{sy0} Z'
    cx = (x0 + x1) / 2
    hb_y = (sy1 + y1) / 2
    sp_y = (y0 + sy0) / 2
    body = (f'<path d="{outer} {inner}" fill-rule="evenodd" fill="url(#{g})" stroke="#B9746C" '
            f'stroke-width="{3 * k}"/>'
            f'<path d="{inner}" fill="none" stroke="#F7E1DB" stroke-width="{2 * k}"/>'
            f'<rect x="{cx - 34 * k}" y="{sp_y - 4 * k}" width="{68 * k}" height="{8 * k}" rx="{4 * k}" '
            f'fill="#B9746C"/><circle cx="{cx - 60 * k}" cy="{sp_y}" r="{5 * k}" fill="#8E5A55"/>'
            f'<circle cx="{cx}" cy="{hb_y}" r="{24 * k}" fill="#F4C3B8" stroke="#B9746C" '
            f'stroke-width="{3 * k}"/><rect x="{cx - 9 * k}" y="{hb_y - 9 * k}" width="{18 * k}" '
            f'height="{18 * k}" rx="{5 * k}" fill="none" stroke="#B9746C" stroke-width="{2 * k}"/>'
            f'<path d="M{x0 + 20 * k},{y0 + 120 * k} Q{x0 + 14 * k},{y0 + 40 * k} {x0 + 70 * k},{y0 + 16 * k}" '
            f'fill="none" stroke="#FFFFFF" stroke-width="{5 * k}" stroke-linecap="round" opacity="0.6"/>')
    return round(W), round(H), body, d1
