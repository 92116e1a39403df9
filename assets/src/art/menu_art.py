"""Backdrop pieces of the menus: pastel sky, clouds, hills and the castle-like salon."""

import math
import random

from art import palette as P
from art import svg as S


def sky(w=768, h=1024, top="#BFE6FF", mid="#E9F4FF", bottom="#FFE3F0"):
    gid, gdef = S.linear([(0, top), (0.55, mid), (1, bottom)])
    return f"<defs>{gdef}</defs>" + f'<rect width="{w}" height="{h}" fill="url(#{gid})"/>'


def sun_glow(cx, cy, r):
    gid, gdef = S.radial([(0, "#FFFBE6", 0.95), (0.45, "#FFF1B8", 0.55), (1, "#FFF1B8", 0)])
    return f"<defs>{gdef}</defs>" + S.circle(cx, cy, r, f"url(#{gid})")


def cloud_body(cx, cy, w, opacity=1.0, tint="#FFFFFF"):
    """A fluffy cloud w wide and about 0.55 w tall, centred on (cx, cy)."""
    s = w / 340.0
    cy = cy + 20 * s  # the puffs sit a little above their own middle
    puffs = [(-95, 15, 55), (-45, -20, 70), (25, -35, 80), (90, -5, 62), (120, 25, 42), (-130, 30, 38),
             (0, 25, 70), (-60, 35, 48), (60, 35, 48)]
    shade = P.mix(tint, "#B9D4F0", 0.45)
    gid, gdef = S.linear([(0, "#FFFFFF"), (0.6, tint), (1, P.mix(tint, "#DCE9F8", 0.7))])
    body = f"<defs>{gdef}</defs>"
    base = "".join(S.circle(cx + dx * s, cy + dy * s, r * s, shade) for dx, dy, r in puffs)
    body += S.group(base, f"translate(0 {S.f(5 * s)})", opacity=0.55)
    body += "".join(S.circle(cx + dx * s, cy + dy * s, r * s + 3, P.mix(shade, "#8FB3DB", 0.35))
                    for dx, dy, r in puffs)
    body += "".join(S.circle(cx + dx * s, cy + dy * s, r * s, f"url(#{gid})") for dx, dy, r in puffs)
    body += S.highlight(cx - 10 * s, cy - 55 * s, 70 * s, 22 * s, 0.7, rot=-8)
    return S.group(body, opacity=opacity if opacity != 1 else None)


def hills(w=768, h=1024, y0=780, colours=("#C9F2DD", "#A6E8C8", "#8EDDB6")):
    body = ""
    for i, c in enumerate(colours):
        y = y0 + i * 70
        amp = 40 - i * 8
        d = f"M0,{S.f(y)} "
        steps = 8
        for k in range(steps + 1):
            x = w * k / steps
            yy = y + amp * math.sin(k * 1.3 + i * 2.1)
            d += f"L{S.f(x)},{S.f(yy)} "
        d += f"L{w},{h} L0,{h} Z"
        body += S.path(d, c, P.darker(c, 0.12), 3)
    return body


def _tower(x, y_base, w, h, wall, roof, flag=None):
    """A round tower: wall from y_base up h, a cone roof on top (svg coordinates)."""
    o = P.darker(wall, 0.3)
    gid, gdef = S.linear([(0, P.lighter(wall, 0.35)), (0.5, wall), (1, P.darker(wall, 0.1))], 0, 0, 1, 0)
    body = f"<defs>{gdef}</defs>"
    top = y_base - h
    body += S.rrect(x - w / 2, top, w, h, w * 0.12, f"url(#{gid})", o, 3.5)
    rid, rdef = S.linear([(0, P.lighter(roof, 0.3)), (0.5, roof), (1, P.darker(roof, 0.1))], 0, 0, 1, 0)
    body += f"<defs>{rdef}</defs>"
    ro = P.darker(roof, 0.3)
    body += S.path(f"M{S.f(x - w * 0.68)},{S.f(top + 6)} Q{S.f(x)},{S.f(top - w * 0.35)} {S.f(x)},{S.f(top - w * 1.25)} "
                   f"Q{S.f(x)},{S.f(top - w * 0.35)} {S.f(x + w * 0.68)},{S.f(top + 6)} Z", f"url(#{rid})", ro, 3.5)
    # window
    body += S.rrect(x - w * 0.16, top + h * 0.22, w * 0.32, w * 0.46, w * 0.16, "#FFF6C9", o, 3)
    if flag:
        fy = top - w * 1.25
        body += S.path(f"M{S.f(x)},{S.f(fy)} L{S.f(x)},{S.f(fy - 34)}", "none", ro, 3)
        body += S.path(f"M{S.f(x)},{S.f(fy - 34)} Q{S.f(x + 18)},{S.f(fy - 36)} {S.f(x + 30)},{S.f(fy - 28)} "
                       f"Q{S.f(x + 18)},{S.f(fy - 22)} {S.f(x)},{S.f(fy - 20)} Z", flag, P.darker(flag, 0.3), 2.5)
    return body


def castle(cx, base_y, s=1.0):
    """The castle-like salon: a pink keep between two lilac towers, a heart over the door."""
    g = ""
    g += _tower(-150, 0, 78, 250, "#F9D4EC", P.LILAC, P.SUNSHINE)
    g += _tower(150, 0, 78, 250, "#F9D4EC", P.LILAC, P.MINT)
    # keep
    wall = "#FFE3F1"
    o = P.darker("#F5B5D5", 0.3)
    gid, gdef = S.linear([(0, "#FFFFFF"), (0.4, wall), (1, "#F7C7DF")], 0, 0, 1, 0)
    g += f"<defs>{gdef}</defs>"
    g += S.rrect(-115, -210, 230, 210, 14, f"url(#{gid})", o, 3.5)
    # battlements
    for k in range(5):
        g += S.rrect(-115 + k * 50, -236, 30, 32, 6, wall, o, 3.5)
    g += _tower(0, -200, 92, 110, "#FFD6EA", P.ROSE, P.SKY)
    # door with a heart
    g += S.path("M-42,0 L-42,-80 Q-42,-122 0,-122 Q42,-122 42,-80 L42,0 Z", "#C98BF0", P.darker(P.LILAC, 0.35), 3.5)
    g += S.path(S.heart_path(0, -88, 14), P.ROSE, P.darker(P.ROSE, 0.3), 2.5)
    # windows
    for wx in (-78, 78):
        g += S.rrect(wx - 16, -170, 32, 46, 16, "#FFF6C9", o, 3)
    # little hedges
    for hx in (-90, 90):
        g += S.ellipse(hx, -6, 34, 18, "#8EDDB6", P.darker("#8EDDB6", 0.3), 3)
        g += S.circle(hx - 12, -12, 5, P.ROSE)
        g += S.circle(hx + 10, -16, 5, P.SUNSHINE)
    return S.group(g, f"translate({S.f(cx)} {S.f(base_y)}) scale({S.f(s)})")


def twinkles(n, box, seed, colours=("#FFFFFF", P.SUN_PALE, P.ROSE_PALE), rmin=6, rmax=14):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = box
    out = ""
    for _ in range(n):
        out += S.sparkle(rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(rmin, rmax),
                         rnd.choice(colours), rnd.uniform(0.6, 1.0))
    return out


def flowers(n, box, seed):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = box
    out = ""
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        c = rnd.choice([P.ROSE, P.SUNSHINE, P.LILAC, "#FFFFFF", P.PEACH])
        r = rnd.uniform(6, 10)
        for k in range(5):
            a = k * 2 * math.pi / 5
            out += S.circle(x + r * math.cos(a), y + r * math.sin(a), r * 0.62, c, P.darker(c, 0.25), 1.5)
        out += S.circle(x, y, r * 0.45, P.SUNSHINE if c != P.SUNSHINE else P.PEACH)
    return out


def party_dress():
    """A rose party dress with puff sleeves, a lilac sash and a sparkly hem, in full-figure
    coordinates (svg, the girl's canvas)."""
    H = 1024
    o = P.darker(P.ROSE, 0.3)
    gid, gdef = S.linear([(0, P.lighter(P.ROSE, 0.35)), (0.5, P.ROSE), (1, P.darker(P.ROSE, 0.1))], 0, 0, 1, 0)
    body = f"<defs>{gdef}</defs>"
    # skirt
    wy, hem = H - 655, H - 330
    skirt = (f"M{396 - 44},{wy} C{396 - 80},{wy + 90} {396 - 150},{hem - 90} {396 - 158},{hem} "
             f"Q{396 - 120},{hem + 22} {396 - 80},{hem + 4} Q{396 - 40},{hem + 24} {396},{hem + 6} "
             f"Q{396 + 40},{hem + 24} {396 + 80},{hem + 4} Q{396 + 120},{hem + 22} {396 + 158},{hem} "
             f"C{396 + 150},{hem - 90} {396 + 80},{wy + 90} {396 + 44},{wy} Z")
    body += S.path(skirt, f"url(#{gid})", o, 3.5)
    for dx in (-90, -30, 30, 90):
        body += S.path(f"M{396 + dx * 0.35},{wy + 20} Q{396 + dx * 0.8},{wy + 150} {396 + dx * 1.25},{hem - 6}",
                       "none", P.lighter(P.ROSE, 0.4), 3, 'opacity="0.7"')
    # bodice
    sy = H - 792
    bod = (f"M{396 - 56},{sy + 8} Q{396},{sy + 28} {396 + 56},{sy + 8} L{396 + 44},{wy + 4} "
           f"L{396 - 44},{wy + 4} Z")
    body += S.path(bod, f"url(#{gid})", o, 3.5)
    # puff sleeves
    for s in (-1, 1):
        body += S.ellipse(396 + s * 66, sy + 18, 30, 24, P.lighter(P.ROSE, 0.25), o, 3.5)
        body += S.path(f"M{396 + s * 48},{sy + 22} Q{396 + s * 66},{sy + 8} {396 + s * 84},{sy + 24}",
                       "none", P.lighter(P.ROSE, 0.55), 3)
    # sash and bow
    body += S.rrect(396 - 50, wy - 14, 100, 22, 8, P.LILAC, P.darker(P.LILAC, 0.3), 3)
    body += S.path(f"M396,{wy - 3} L372,{wy - 22} L370,{wy + 14} Z", P.LILAC, P.darker(P.LILAC, 0.3), 3)
    body += S.path(f"M396,{wy - 3} L420,{wy - 22} L422,{wy + 14} Z", P.LILAC, P.darker(P.LILAC, 0.3), 3)
    body += S.circle(396, wy - 3, 8, P.lighter(P.LILAC, 0.3), P.darker(P.LILAC, 0.3), 3)
    # sparkles on the skirt
    for x, y, r in ((340, hem - 60, 8), (450, hem - 90, 9), (396, hem - 150, 7), (310, hem - 20, 6),
                    (480, hem - 25, 6)):
        body += S.sparkle(x, y, r, "#FFFFFF", 0.9)
    # shoes
    for ax in (374, 418):
        body += S.ellipse(ax + (4 if ax > 396 else -4), H - 76, 22, 11, P.ROSE, o, 3)
        body += S.circle(ax, H - 84, 5, P.SUNSHINE)
    return body


def tiara(cx=396, top=34, w=58):
    """A little golden tiara with a pink gem, in full-figure coordinates (on top of her head)."""
    o = P.darker(P.SUNSHINE, 0.35)
    h = w * 0.42
    d = (f"M{cx - w / 2},{top + h} L{cx - w * 0.36},{top + h * 0.3} L{cx - w * 0.18},{top + h * 0.62} "
         f"L{cx},{top} L{cx + w * 0.18},{top + h * 0.62} L{cx + w * 0.36},{top + h * 0.3} L{cx + w / 2},{top + h} Z")
    gid, gdef = S.linear([(0, "#FFF3A6"), (1, "#FFB300")])
    body = f"<defs>{gdef}</defs>" + S.path(d, f"url(#{gid})", o, 2)
    body += S.circle(cx, top + h * 0.62, w * 0.09, P.ROSE, P.darker(P.ROSE, 0.3), 1.5)
    for s in (-1, 1):
        body += S.circle(cx + s * w * 0.36, top + h * 0.3, w * 0.05, P.SKY)
    body += S.sparkle(cx + w * 0.55, top - 2, w * 0.14, "#FFFFFF")
    return body
