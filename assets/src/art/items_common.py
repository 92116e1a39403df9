"""Small drawing helpers shared by the item, dress-up, boy and studio pictures.

Everything returns SVG text. Coordinates are SVG ones (y down). Gradient ids
are made unique per call so several items can share one document.
"""

import itertools

# Colour arithmetic is the palette's; only the item outline shade (darker) is our own.
from art.palette import _hex, _rgb, lighter, mix  # noqa: F401

_ids = itertools.count(1)

OUTLINE = "#5B3A4A"  # the characters' warm plum outline


def uid(prefix="g"):
    return f"{prefix}{next(_ids)}"


def darker(c, t=0.35):
    # Outlines are a darker shade of the shape's own colour, never black.
    return mix(c, "#3A1F2E", t)


def _stops(stops):
    """A gradient's <stop>s; stops are (offset, colour[, opacity])."""
    return "".join(
        f'<stop offset="{st[0]}" stop-color="{st[1]}"'
        + (f' stop-opacity="{st[2]}"' if len(st) > 2 else "") + "/>"
        for st in stops)


def linear(stops, x1=0, y1=0, x2=0, y2=1, gid=None, units="objectBoundingBox"):
    """Returns (id, defs) of a linear gradient; stops are (offset, colour[, opacity])."""
    gid = gid or uid("lg")
    s = _stops(stops)
    return gid, (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" '
                 f'gradientUnits="{units}">{s}</linearGradient>')


def radial(stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, gid=None, units="objectBoundingBox"):
    gid = gid or uid("rg")
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    s = _stops(stops)
    return gid, (f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}" fx="{fx}" fy="{fy}" '
                 f'gradientUnits="{units}">{s}</radialGradient>')


def soft(colour):
    """A top-lit vertical gradient of one colour: light above, its shade below."""
    return linear([(0, lighter(colour, 0.35)), (0.55, colour), (1, darker(colour, 0.18))])


def shaded(colour, outline=None, width=3.5):
    """Fill/stroke attributes and defs for a softly shaded shape."""
    gid, d = soft(colour)
    o = outline or darker(colour)
    return f'fill="url(#{gid})" stroke="{o}" stroke-width="{width}" stroke-linejoin="round"', d


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def path_pts(pts, close=True):
    s = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)
    return s + (" Z" if close else "")


def group(body, tx=0.0, ty=0.0, s=1.0, rot=0.0, extra=""):
    t = []
    if tx or ty:
        t.append(f"translate({fmt(tx)},{fmt(ty)})")
    if rot:
        t.append(f"rotate({fmt(rot)})")
    if s != 1.0:
        t.append(f"scale({fmt(s) if not isinstance(s, tuple) else fmt(s[0]) + ',' + fmt(s[1])})")
    attr = f' transform="{" ".join(t)}"' if t else ""
    return f"<g{attr}{extra}>{body}</g>"


def star_path(cx, cy, r_out, r_in, n=5, rot=-90.0):
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return path_pts(pts)


def heart_path(cx, cy, s):
    """A heart of width about 2s centred on (cx, cy)."""
    return (f"M{fmt(cx)},{fmt(cy + 0.9 * s)} "
            f"C{fmt(cx - 1.6 * s)},{fmt(cy - 0.1 * s)} {fmt(cx - 0.9 * s)},{fmt(cy - 1.2 * s)} "
            f"{fmt(cx)},{fmt(cy - 0.45 * s)} "
            f"C{fmt(cx + 0.9 * s)},{fmt(cy - 1.2 * s)} {fmt(cx + 1.6 * s)},{fmt(cy - 0.1 * s)} "
            f"{fmt(cx)},{fmt(cy + 0.9 * s)} Z")


def sparkle(cx, cy, r, colour="#FFFFFF", opacity=1.0):
    """A four-pointed twinkle."""
    q = r * 0.22
    d = (f"M{fmt(cx)},{fmt(cy - r)} Q{fmt(cx + q)},{fmt(cy - q)} {fmt(cx + r)},{fmt(cy)} "
         f"Q{fmt(cx + q)},{fmt(cy + q)} {fmt(cx)},{fmt(cy + r)} "
         f"Q{fmt(cx - q)},{fmt(cy + q)} {fmt(cx - r)},{fmt(cy)} "
         f"Q{fmt(cx - q)},{fmt(cy - q)} {fmt(cx)},{fmt(cy - r)} Z")
    return f'<path d="{d}" fill="{colour}" opacity="{opacity}"/>'


def card(w, h, radius=None, pad=4):
    """A white rounded thumbnail card with a soft shadow, filling a w x h picture."""
    r = radius if radius is not None else min(w, h) * 0.18
    gid, d = linear([(0, "#FFFFFF"), (1, "#FFF1F6")])
    body = (f'<rect x="{pad + 1}" y="{pad + 4}" width="{w - 2 * pad - 2}" height="{h - 2 * pad - 4}" '
            f'rx="{r}" fill="#7A4A66" opacity="0.18"/>'
            f'<rect x="{pad}" y="{pad}" width="{w - 2 * pad}" height="{h - 2 * pad - 4}" rx="{r}" '
            f'fill="url(#{gid})" stroke="#F4B6CF" stroke-width="3"/>')
    return body, d


def glossy_circle(cx, cy, r, colour, ring="#FFFFFF"):
    """A glossy round button face; draw the icon on top."""
    gid, d1 = radial([(0, lighter(colour, 0.35)), (0.7, colour), (1, darker(colour, 0.2))],
                     cx=0.5, cy=0.4, r=0.6)
    body = (f'<circle cx="{fmt(cx)}" cy="{fmt(cy + r * 0.06)}" r="{fmt(r)}" fill="#5B3A4A" opacity="0.2"/>'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * 0.97)}" fill="url(#{gid})" '
            f'stroke="{ring}" stroke-width="{fmt(r * 0.09)}"/>'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * 1.01)}" fill="none" '
            f'stroke="{darker(colour, 0.3)}" stroke-width="{fmt(max(2.0, r * 0.04))}"/>'
            f'<ellipse cx="{fmt(cx - r * 0.1)}" cy="{fmt(cy - r * 0.45)}" rx="{fmt(r * 0.55)}" '
            f'ry="{fmt(r * 0.28)}" fill="#FFFFFF" opacity="0.38"/>')
    return body, d1
