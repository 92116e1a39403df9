"""SVG building blocks for every picture of the pack.

Pictures are drawn in the 768 x 1024 design canvas of the scene that shows them (SVG coordinates:
y down, (0, 0) top-left). A scene places a picture by an anchor at a design point whose origin is
bottom-left with y up; `crop` turns such a placement into the document showing exactly the region
the picture covers, so every layer lines up with what it was drawn over.
"""

import itertools
import math

from art import palette as P

DESIGN_W = 768
DESIGN_H = 1024

_ids = itertools.count(1)


def uid(prefix="id"):
    """A document-unique id (unique within one build run, which is enough)."""
    return f"{prefix}{next(_ids)}"


def f(v):
    """Short number text for attributes."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


# ---------------------------------------------------------------------------------------------
# Documents


def doc(w, h, body, defs="", view_box=None):
    """An SVG document of w x h pixels; the body is in its own 0..w, 0..h coordinates unless a
    view_box (x, y, vw, vh) says which region of the body's coordinates fills the picture."""
    w, h = int(round(w)), int(round(h))
    if w < 1 or h < 1:
        raise ValueError(f"picture size must be at least 1 x 1, got {w} x {h}")
    vb = view_box if view_box is not None else (0, 0, w, h)
    vb_text = " ".join(f(float(v)) for v in vb)
    defs_text = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="{vb_text}" preserveAspectRatio="none">'
            f'{defs_text}{body}</svg>')


def crop_box(x, y, w, h, scale=1.0, anchor=(0.5, 0.5)):
    """(pixel_w, pixel_h, (left, top, view_w, view_h)) of the picture a scene places at design
    point (x, y) (y up) with this anchor and scale, covering w x h design units on screen.

    The pixel size is rounded to whole pixels; the view box follows the rounded size so the anchor
    stays exactly on the design point."""
    sx, sy = (scale, scale) if not isinstance(scale, (tuple, list)) else scale
    if sx <= 0 or sy <= 0:
        raise ValueError("crop scale must be positive")
    pw = max(1, int(round(w / sx)))
    ph = max(1, int(round(h / sy)))
    vw, vh = pw * sx, ph * sy
    ax, ay = anchor
    left = x - ax * vw
    top = (DESIGN_H - y) - (1.0 - ay) * vh
    return pw, ph, (left, top, vw, vh)


def crop(body, x, y, w, h, scale=1.0, anchor=(0.5, 0.5), defs=""):
    """The document showing the region of a design-canvas drawing that a picture placed at design
    point (x, y) with this anchor covers when it is w x h design units on screen. The document is
    (w/scale) x (h/scale) pixels, so the scene's own scale brings it back to w x h."""
    pw, ph, vb = crop_box(x, y, w, h, scale, anchor)
    return doc(pw, ph, body, defs, view_box=vb)


def design_y(y):
    """SVG y of a design y (origin bottom-left)."""
    return DESIGN_H - y


# ---------------------------------------------------------------------------------------------
# Paint


def linear(stops, x1=0, y1=0, x2=0, y2=1, gid=None):
    """(id, defs) of a linear gradient; stops are (offset 0..1, colour[, opacity])."""
    gid = gid or uid("lg")
    s = "".join(_stop(st) for st in stops)
    return gid, (f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">'
                 f'{s}</linearGradient>')


def radial(stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, gid=None):
    gid = gid or uid("rg")
    s = "".join(_stop(st) for st in stops)
    fxy = ""
    if fx is not None:
        fxy = f' fx="{f(fx)}" fy="{f(fy if fy is not None else cy)}"'
    return gid, f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{fxy}>{s}</radialGradient>'


def _stop(st):
    off, col = st[0], st[1]
    op = st[2] if len(st) > 2 else 1
    return f'<stop offset="{f(off)}" stop-color="{col}" stop-opacity="{f(op)}"/>'


def soft(colour, light=0.35, dark=0.12, vertical=True):
    """(id, defs) of the soft top-light gradient every shape uses."""
    if vertical:
        return linear([(0, P.lighter(colour, light)), (0.55, colour), (1, P.darker(colour, dark))])
    return linear([(0, P.lighter(colour, light)), (0.55, colour), (1, P.darker(colour, dark))],
                  0, 0, 1, 0)


def blur(std=4):
    """(id, defs) of a gaussian blur filter (for soft shadows)."""
    fid = uid("bl")
    return fid, (f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                 f'<feGaussianBlur stdDeviation="{f(std)}"/></filter>')


# ---------------------------------------------------------------------------------------------
# Shapes


def stroke_attrs(colour, width=3.5):
    return (f'stroke="{colour}" stroke-width="{f(width)}" stroke-linejoin="round" '
            f'stroke-linecap="round"')


def rrect(x, y, w, h, r, fill, outline=None, width=3.5, extra=""):
    st = stroke_attrs(outline, width) if outline else 'stroke="none"'
    r = min(r, w / 2, h / 2)
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" ry="{f(r)}" '
            f'fill="{fill}" {st} {extra}/>')


def circle(cx, cy, r, fill, outline=None, width=3.5, extra=""):
    st = stroke_attrs(outline, width) if outline else 'stroke="none"'
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" {st} {extra}/>'


def ellipse(cx, cy, rx, ry, fill, outline=None, width=3.5, extra=""):
    st = stroke_attrs(outline, width) if outline else 'stroke="none"'
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}" {st} '
            f'{extra}/>')


def path(d, fill="none", outline=None, width=3.5, extra=""):
    st = stroke_attrs(outline, width) if outline else 'stroke="none"'
    return f'<path d="{d}" fill="{fill}" {st} {extra}/>'


def polygon(points, fill, outline=None, width=3.5, extra=""):
    st = stroke_attrs(outline, width) if outline else 'stroke="none"'
    return f'<polygon points="{pts(points)}" fill="{fill}" {st} {extra}/>'


def group(body, transform=None, opacity=None, extra=""):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{f(opacity)}"' if opacity is not None else ""
    return f"<g{t}{o} {extra}>{body}</g>"


def star_points(cx, cy, r_out, r_in=None, n=5, rot=-90):
    r_in = r_in if r_in is not None else r_out * 0.45
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def star(cx, cy, r, fill, outline=None, width=3, r_in=None, n=5, rot=-90):
    return polygon(star_points(cx, cy, r, r_in, n, rot), fill, outline, width)


def heart_path(cx, cy, s):
    """A heart of about 2s wide centred on (cx, cy)."""
    return (f"M{f(cx)},{f(cy + 0.85 * s)} "
            f"C{f(cx - 1.25 * s)},{f(cy + 0.05 * s)} {f(cx - 1.05 * s)},{f(cy - 0.95 * s)} "
            f"{f(cx)},{f(cy - 0.45 * s)} "
            f"C{f(cx + 1.05 * s)},{f(cy - 0.95 * s)} {f(cx + 1.25 * s)},{f(cy + 0.05 * s)} "
            f"{f(cx)},{f(cy + 0.85 * s)} Z")


def sparkle(cx, cy, r, fill="#FFFFFF", opacity=1.0):
    """A four-pointed twinkle."""
    k = r * 0.22
    d = (f"M{f(cx)},{f(cy - r)} Q{f(cx + k)},{f(cy - k)} {f(cx + r)},{f(cy)} "
         f"Q{f(cx + k)},{f(cy + k)} {f(cx)},{f(cy + r)} Q{f(cx - k)},{f(cy + k)} {f(cx - r)},{f(cy)} "
         f"Q{f(cx - k)},{f(cy - k)} {f(cx)},{f(cy - r)} Z")
    return path(d, fill, extra=f'opacity="{f(opacity)}"')


def highlight(cx, cy, rx, ry, opacity=0.55, rot=-20):
    """The one soft white highlight of a shape."""
    gid, gdef = radial([(0, "#FFFFFF", opacity), (1, "#FFFFFF", 0)])
    return (f'<defs>{gdef}</defs><ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" '
            f'fill="url(#{gid})" transform="rotate({f(rot)} {f(cx)} {f(cy)})"/>')


def shadow(cx, cy, rx, ry, opacity=0.22, colour=P.OUTLINE):
    """A soft oval ground shadow."""
    gid, gdef = radial([(0, colour, opacity), (0.7, colour, opacity * 0.5), (1, colour, 0)])
    return f'<defs>{gdef}</defs>' + ellipse(cx, cy, rx, ry, f"url(#{gid})")


def soft_shadow_rrect(x, y, w, h, r, dy=6, std=6, opacity=0.25):
    fid, fdef = blur(std)
    return (f'<defs>{fdef}</defs>' +
            rrect(x, y + dy, w, h, r, P.OUTLINE, extra=f'opacity="{f(opacity)}" filter="url(#{fid})"'))


def text(x, y, s, size, fill="#FFFFFF", outline=None, width=4, weight="bold", anchor="middle",
         extra=""):
    """A few big words in DejaVu Sans (installed with the pack tools). Use sparingly."""
    st = ""
    if outline:
        st = (f' stroke="{outline}" stroke-width="{f(width)}" stroke-linejoin="round" '
              f'paint-order="stroke"')
    s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="DejaVu Sans" font-size="{f(size)}" '
            f'font-weight="{weight}" text-anchor="{anchor}" fill="{fill}"{st} {extra}>{s}</text>')


# ---------------------------------------------------------------------------------------------
# Interface pieces


def glossy_disc(cx, cy, r, colour, outline=None):
    """A round glossy candy button face (no icon)."""
    gid, gdef = radial([(0, P.lighter(colour, 0.35)), (0.7, colour), (1, P.darker(colour, 0.12))],
                       cx=0.5, cy=0.4, r=0.6)
    oc = outline or P.darker(colour, 0.3)
    body = f"<defs>{gdef}</defs>"
    body += circle(cx, cy + r * 0.07, r, P.darker(colour, 0.35), extra='opacity="0.45"')
    body += circle(cx, cy, r * 0.94, f"url(#{gid})", oc, max(3, r * 0.07))
    body += highlight(cx - r * 0.18, cy - r * 0.48, r * 0.55, r * 0.24, 0.75, rot=-12)
    return body


def glossy_button(size, colour, icon_name, icon_colour="#FFFFFF"):
    """Body of a round glossy button of size x size pixels with a white icon."""
    c = size / 2
    r = size / 2 * 0.92
    return glossy_disc(c, c - size * 0.02, r, colour) + icon(icon_name, c, c - size * 0.02,
                                                               r * 1.25, icon_colour,
                                                               P.darker(colour, 0.35))


def glossy_pill(w, h, colour, label=None, label_size=None, icon_name=None):
    """Body of a glossy pill button, optionally with a word and/or an icon."""
    r = h / 2 * 0.92
    gid, gdef = linear([(0, P.lighter(colour, 0.4)), (0.6, colour), (1, P.darker(colour, 0.1))])
    oc = P.darker(colour, 0.3)
    x0, y0, ww, hh = w * 0.03, h * 0.04, w * 0.94, h * 0.86
    body = f"<defs>{gdef}</defs>"
    body += rrect(x0, y0 + h * 0.06, ww, hh, r, P.darker(colour, 0.35), extra='opacity="0.45"')
    body += rrect(x0, y0, ww, hh, r, f"url(#{gid})", oc, max(3, h * 0.05))
    body += rrect(x0 + ww * 0.08, y0 + hh * 0.1, ww * 0.84, hh * 0.32, hh * 0.16, "#FFFFFF",
                  extra='opacity="0.38"')
    cy = y0 + hh / 2
    if icon_name and label:
        body += icon(icon_name, x0 + hh * 0.62, cy, hh * 0.42, "#FFFFFF", oc)
        body += text(x0 + ww / 2 + hh * 0.28, cy + (label_size or hh * 0.42) * 0.36, label,
                     label_size or hh * 0.42, "#FFFFFF", oc, max(3, hh * 0.06))
    elif icon_name:
        body += icon(icon_name, w / 2, cy, hh * 0.45, "#FFFFFF", oc)
    elif label:
        ls = label_size or hh * 0.46
        body += text(w / 2, cy + ls * 0.36, label, ls, "#FFFFFF", oc, max(3, hh * 0.06))
    return body


def card(x, y, w, h, r=18, fill="#FFFFFF", border=None, shadow_opacity=0.22):
    """A white rounded card with a soft shadow (thumbnails, panels)."""
    body = soft_shadow_rrect(x, y, w, h, r, dy=max(3, h * 0.04), std=max(2, h * 0.035),
                             opacity=shadow_opacity)
    body += rrect(x, y, w, h, r, fill, border or "#F3D6E4", max(2.5, w * 0.025))
    return body


def thumb_card(size, inner, pad=0.14):
    """Body of a square white thumbnail card of size x size pixels; `inner` is drawn in a
    0..100 box that is fitted inside the card."""
    m = size * 0.06
    body = card(m, m * 0.7, size - 2 * m, size - 2 * m, size * 0.16)
    s = (size - 2 * m) * (1 - 2 * pad) / 100.0
    ox = m + (size - 2 * m) * pad
    oy = m * 0.7 + (size - 2 * m) * pad
    body += group(inner, f"translate({f(ox)} {f(oy)}) scale({f(s)})")
    return body


def panel(x, y, w, h, r=36, fill=P.CREAM, border=P.ROSE):
    """A cream panel with a rose border and a soft inner edge."""
    body = soft_shadow_rrect(x, y, w, h, r, dy=8, std=8, opacity=0.28)
    gid, gdef = linear([(0, "#FFFFFF"), (0.25, fill), (1, P.mix(fill, P.PEACH, 0.25))])
    body += f"<defs>{gdef}</defs>"
    body += rrect(x, y, w, h, r, f"url(#{gid})", border, 7)
    body += rrect(x + 12, y + 12, w - 24, h - 24, r - 10, "none", P.lighter(border, 0.55), 3,
                  'stroke-dasharray="2 10"')
    return body


# ---------------------------------------------------------------------------------------------
# Icons: simple white shapes in a box of half-size r around (cx, cy).


def icon(name, cx, cy, r, colour="#FFFFFF", shade=None):
    fn = _ICONS.get(name)
    if fn is None:
        raise KeyError(f"no icon named {name!r}")
    body = fn(cx, cy, r * 0.5, colour)
    if shade:
        # a soft darker copy under the icon lifts it off the glossy face
        return group(fn(cx, cy + r * 0.05, r * 0.5, shade), opacity=0.35) + body
    return body


def _i_play(cx, cy, s, c):
    return polygon([(cx - s * 0.55, cy - s * 0.8), (cx + s * 0.85, cy), (cx - s * 0.55, cy + s * 0.8)],
                   c, c, s * 0.25)


def _i_back(cx, cy, s, c):
    d = (f"M{f(cx + s * 0.75)},{f(cy)} L{f(cx - s * 0.55)},{f(cy)} "
         f"M{f(cx - s * 0.05)},{f(cy - s * 0.6)} L{f(cx - s * 0.65)},{f(cy)} "
         f"L{f(cx - s * 0.05)},{f(cy + s * 0.6)}")
    return path(d, "none", c, s * 0.32)


def _i_next(cx, cy, s, c):
    return group(_i_back(cx, cy, s, c), f"rotate(180 {f(cx)} {f(cy)})")


def _i_home(cx, cy, s, c):
    roof = [(cx - s * 0.95, cy - s * 0.05), (cx, cy - s * 0.85), (cx + s * 0.95, cy - s * 0.05)]
    body = polyline(roof, c, s * 0.26)
    body += rrect(cx - s * 0.6, cy - s * 0.15, s * 1.2, s * 0.95, s * 0.12, c)
    body += rrect(cx - s * 0.17, cy + s * 0.3, s * 0.34, s * 0.5, s * 0.1, "#000000",
                  extra='opacity="0.22"')
    return body


def polyline(points, colour, width):
    return (f'<polyline points="{pts(points)}" fill="none" stroke="{colour}" '
            f'stroke-width="{f(width)}" stroke-linejoin="round" stroke-linecap="round"/>')


def _i_gear(cx, cy, s, c):
    teeth = 8
    out = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4))
        rr = s * (0.95 if (i % 4) in (1, 2) else 0.72)
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    body = polygon(out, c, c, s * 0.08)
    body += circle(cx, cy, s * 0.3, "#000000", extra='opacity="0.25"')
    return body


def _i_speaker(cx, cy, s, c):
    body = polygon([(cx - s * 0.9, cy - s * 0.3), (cx - s * 0.45, cy - s * 0.3), (cx + s * 0.1, cy - s * 0.8),
                    (cx + s * 0.1, cy + s * 0.8), (cx - s * 0.45, cy + s * 0.3), (cx - s * 0.9, cy + s * 0.3)],
                   c, c, s * 0.12)
    for k in (0.45, 0.8):
        a = s * k
        body += path(f"M{f(cx + s * 0.3)},{f(cy - a)} Q{f(cx + s * 0.3 + a)},{f(cy)} "
                     f"{f(cx + s * 0.3)},{f(cy + a)}", "none", c, s * 0.17)
    return body


def _i_mute(cx, cy, s, c):
    body = polygon([(cx - s * 0.9, cy - s * 0.3), (cx - s * 0.45, cy - s * 0.3), (cx + s * 0.1, cy - s * 0.8),
                    (cx + s * 0.1, cy + s * 0.8), (cx - s * 0.45, cy + s * 0.3), (cx - s * 0.9, cy + s * 0.3)],
                   c, c, s * 0.12)
    body += path(f"M{f(cx + s * 0.35)},{f(cy - s * 0.35)} L{f(cx + s * 0.95)},{f(cy + s * 0.35)} "
                 f"M{f(cx + s * 0.95)},{f(cy - s * 0.35)} L{f(cx + s * 0.35)},{f(cy + s * 0.35)}",
                 "none", c, s * 0.2)
    return body


def _i_note(cx, cy, s, c):
    body = path(f"M{f(cx - s * 0.25)},{f(cy + s * 0.55)} L{f(cx - s * 0.25)},{f(cy - s * 0.75)} "
                f"L{f(cx + s * 0.7)},{f(cy - s * 0.95)} L{f(cx + s * 0.7)},{f(cy + s * 0.35)}",
                "none", c, s * 0.18)
    body += ellipse(cx - s * 0.5, cy + s * 0.6, s * 0.32, s * 0.24, c)
    body += ellipse(cx + s * 0.45, cy + s * 0.4, s * 0.32, s * 0.24, c)
    return body


def _i_share(cx, cy, s, c):
    a, b, d = (cx + s * 0.55, cy - s * 0.6), (cx - s * 0.55, cy), (cx + s * 0.55, cy + s * 0.6)
    body = polyline([a, b, d], c, s * 0.16)
    for p in (a, b, d):
        body += circle(p[0], p[1], s * 0.28, c)
    return body


def _i_plus(cx, cy, s, c):
    return path(f"M{f(cx)},{f(cy - s * 0.75)} L{f(cx)},{f(cy + s * 0.75)} "
                f"M{f(cx - s * 0.75)},{f(cy)} L{f(cx + s * 0.75)},{f(cy)}", "none", c, s * 0.34)


def _i_close(cx, cy, s, c):
    k = s * 0.6
    return path(f"M{f(cx - k)},{f(cy - k)} L{f(cx + k)},{f(cy + k)} "
                f"M{f(cx + k)},{f(cy - k)} L{f(cx - k)},{f(cy + k)}", "none", c, s * 0.32)


def _i_check(cx, cy, s, c):
    return polyline([(cx - s * 0.7, cy), (cx - s * 0.15, cy + s * 0.55), (cx + s * 0.75, cy - s * 0.55)],
                    c, s * 0.32)


def _i_star(cx, cy, s, c):
    return star(cx, cy, s * 0.95, c, c, s * 0.12, r_in=s * 0.45)


def _i_heart(cx, cy, s, c):
    return path(heart_path(cx, cy + s * 0.1, s * 0.75), c)


def _i_camera(cx, cy, s, c):
    body = rrect(cx - s * 0.9, cy - s * 0.45, s * 1.8, s * 1.2, s * 0.25, c)
    body += rrect(cx - s * 0.35, cy - s * 0.7, s * 0.7, s * 0.35, s * 0.1, c)
    body += circle(cx, cy + s * 0.15, s * 0.38, "#000000", extra='opacity="0.25"')
    body += circle(cx, cy + s * 0.15, s * 0.22, c)
    return body


def _i_globe(cx, cy, s, c):
    w = s * 0.13
    body = circle(cx, cy, s * 0.85, "none", c, w)
    body += ellipse(cx, cy, s * 0.38, s * 0.85, "none", c, w)
    body += path(f"M{f(cx - s * 0.85)},{f(cy)} L{f(cx + s * 0.85)},{f(cy)}", "none", c, w)
    body += path(f"M{f(cx - s * 0.7)},{f(cy - s * 0.45)} Q{f(cx)},{f(cy - s * 0.3)} "
                 f"{f(cx + s * 0.7)},{f(cy - s * 0.45)}", "none", c, w)
    body += path(f"M{f(cx - s * 0.7)},{f(cy + s * 0.45)} Q{f(cx)},{f(cy + s * 0.3)} "
                 f"{f(cx + s * 0.7)},{f(cy + s * 0.45)}", "none", c, w)
    return body


def _i_menu(cx, cy, s, c):
    body = ""
    for dy in (-0.5, 0, 0.5):
        body += path(f"M{f(cx - s * 0.7)},{f(cy + s * dy)} L{f(cx + s * 0.7)},{f(cy + s * dy)}",
                     "none", c, s * 0.25)
    return body


def _i_replay(cx, cy, s, c):
    r = s * 0.65
    body = path(f"M{f(cx + r)},{f(cy)} A{f(r)},{f(r)} 0 1 1 {f(cx + r * 0.5)},{f(cy - r * 0.87)}",
                "none", c, s * 0.24)
    body += polygon([(cx + r * 0.1, cy - r * 1.35), (cx + r * 1.05, cy - r * 1.05), (cx + r * 0.35, cy - r * 0.35)],
                    c, c, s * 0.08)
    return body


def _i_save(cx, cy, s, c):
    body = path(f"M{f(cx)},{f(cy - s * 0.85)} L{f(cx)},{f(cy + s * 0.2)}", "none", c, s * 0.26)
    body += polyline([(cx - s * 0.45, cy - s * 0.2), (cx, cy + s * 0.25), (cx + s * 0.45, cy - s * 0.2)], c, s * 0.26)
    body += polyline([(cx - s * 0.8, cy + s * 0.35), (cx - s * 0.8, cy + s * 0.8), (cx + s * 0.8, cy + s * 0.8),
                      (cx + s * 0.8, cy + s * 0.35)], c, s * 0.22)
    return body


def _i_grid(cx, cy, s, c):
    body = ""
    for dx in (-0.42, 0.42):
        for dy in (-0.42, 0.42):
            body += rrect(cx + s * dx - s * 0.34, cy + s * dy - s * 0.34, s * 0.68, s * 0.68, s * 0.16, c)
    return body


def _i_film(cx, cy, s, c):
    body = rrect(cx - s * 0.9, cy - s * 0.55, s * 1.25, s * 1.1, s * 0.2, c)
    body += polygon([(cx + s * 0.4, cy - s * 0.1), (cx + s * 0.95, cy - s * 0.5), (cx + s * 0.95, cy + s * 0.5),
                     (cx + s * 0.4, cy + s * 0.1)], c, c, s * 0.1)
    body += polygon([(cx - s * 0.45, cy - s * 0.3), (cx + s * 0.05, cy), (cx - s * 0.45, cy + s * 0.3)],
                    "#000000", extra='opacity="0.25"')
    return body


_ICONS = {
    "play": _i_play, "back": _i_back, "next": _i_next, "home": _i_home, "gear": _i_gear,
    "speaker": _i_speaker, "mute": _i_mute, "note": _i_note, "share": _i_share, "plus": _i_plus,
    "more": _i_plus, "close": _i_close, "check": _i_check, "star": _i_star, "heart": _i_heart,
    "camera": _i_camera, "grid": _i_grid, "film": _i_film, "globe": _i_globe, "menu": _i_menu, "replay": _i_replay, "save": _i_save,
}

ICON_NAMES = sorted(_ICONS)
