"""Activity selection: seven bright activity cards (each the activity's own scene in miniature),
the home button and the Next / Previous arrows.

Cards are drawn on a 280 x 440 layout and rendered at 0.64 of it: a picture of 179 x 282 pixels,
shown at 1.9 = 340 x 536 units centred on the screen (x 214..554, y 244..780). The picture is the
card and nothing more, so its bounding box (the game's tap area) is the card the child sees: a tap
on the flowers, the castles or the sky around it picks nothing. That leaves the home button
(60, 940) and the arrows (70 / 700, 220) well outside the card, and the burst that plays under the
strip when a card is picked (rings and stars reaching about 300 units from the centre) shows
around it."""

from art import girl as G
from art import menu_art as M
from art import palette as P
from art import svg as S

CARD_W, CARD_H = 280, 440
CARD_SCALE = 0.64  # picture pixels per layout unit: 340 x 536 units on screen at 1.9
SCENE_BOX = (18, 18, CARD_W - 36, 318)  # the miniature's window inside the frame

CARDS = [
    # (file, label, frame colour, backdrop colours)
    ("Level-1.png", "Face Spa", P.MINT, ("#DDF7F0", "#BDEFE2")),
    ("Level-2.png", "Underarm Care", P.SKY, ("#E2F3FF", "#C3E5FF")),
    ("Level-3.png", "Hair Spa", P.LILAC, ("#F0E8FF", "#DCCBFF")),
    ("Level-4.png", "Makeup", P.ROSE, ("#FFE6F1", "#FFC9E0")),
    ("Level-5.png", "Boy Dress Up", "#FF9F43", ("#FFF0DE", "#FFDDB5")),
    ("Level-6.png", "Dress Up", "#FF7BC5", ("#FFE9F6", "#FFCDEA")),
    ("Level-7.png", "Photo Studio", "#FFC93C", ("#FFF7D6", "#FFE99C")),
]


def _place(body, src_x, src_y, dst_x, dst_y, k):
    """Moves a drawing so that its point (src) lands on (dst) in the card, scaled by k."""
    return S.group(body, f"translate({S.f(dst_x - src_x * k)} {S.f(dst_y - src_y * k)}) scale({S.f(k)})")


def close_girl(**kw):
    """The close-face girl (makeup framing) with her eyes filled in."""
    e = G.MAKEUP_EYES
    return G.eye_whites(e) + G.eyeballs(e) + G.close_face(e, **kw)


EYE_SVG = (G.MAKEUP_EYES[0], 1024 - G.MAKEUP_EYES[1])


def mini_face_spa():
    body = close_girl(hair=None)
    ex, ey = EYE_SVG
    # green clay mask over the face (semi-opaque), cucumber slices on the eyes, towel turban
    body += S.ellipse(ex, ey + 40, 200, 215, "#7FD68B", extra='opacity="0.45"')
    for s in (-1, 1):
        cx = ex + s * 100
        body += S.circle(cx, ey + 2, 64, "#9BE07A", "#4F9A3A", 6)
        body += S.circle(cx, ey + 2, 50, "#E4F8C8")
        for k in range(6):
            import math
            a = k * math.pi / 3
            body += S.ellipse(cx + 26 * math.cos(a), ey + 2 + 26 * math.sin(a), 7, 4, "#BFE79C")
    tid, tdef = S.linear([(0, "#FFFFFF"), (1, "#FFD1E6")])
    body += f"<defs>{tdef}</defs>"
    body += S.path(f"M{ex - 250},{ey - 120} Q{ex - 260},{ey - 420} {ex},{ey - 430} Q{ex + 260},{ey - 420} "
                   f"{ex + 250},{ey - 120} Q{ex},{ey - 190} {ex - 250},{ey - 120} Z", f"url(#{tid})", "#E38DB5", 7)
    body += S.path(f"M{ex - 180},{ey - 260} Q{ex},{ey - 330} {ex + 180},{ey - 260}", "none", "#F3A9CB", 6)
    return _place(body, ex, ey, 140, 170, 0.5)


def bubbles(spots, colour="#FFFFFF"):
    out = ""
    for x, y, r in spots:
        gid, gdef = S.radial([(0, "#FFFFFF", 0.95), (0.7, "#E4F4FF", 0.7), (1, "#A9D8FF", 0.8)], 0.4, 0.35, 0.65)
        out += f"<defs>{gdef}</defs>" + S.circle(x, y, r, f"url(#{gid})", "#8CC6F0", max(1.5, r * 0.08))
        out += S.circle(x - r * 0.35, y - r * 0.35, r * 0.22, "#FFFFFF")
    return out


def shower_head(x, y, k=1.0, angle=-30):
    o = P.darker(P.ROSE, 0.3)
    g = S.rrect(-8, 0, 16, 90, 8, P.lighter(P.ROSE, 0.2), o, 3)
    g += S.path("M-40,-10 Q0,-40 40,-10 L30,8 L-30,8 Z", P.ROSE, o, 3.5)
    for dx in (-18, -6, 6, 18):
        g += S.circle(dx, 2, 3, "#FFFFFF")
    drops = ""
    for i, (dx, dy) in enumerate(((-30, 30), (-10, 48), (12, 36), (30, 56), (-22, 70), (4, 80))):
        drops += S.path(f"M{dx},{dy} q-5,9 0,13 q5,-4 0,-13 Z", "#6EC8FF", "#3E9BD6", 1.5)
    g = S.group(g + S.group(drops, "rotate(180)"), f"rotate({angle})")
    return S.group(g, f"translate({S.f(x)} {S.f(y)}) scale({S.f(k)})")


def mini_hair_spa():
    e = G.HAIRSPA_EYES
    body = G.eye_whites(e, G.HAIRSPA_SCALE) + G.eyeballs(e, G.HAIRSPA_SCALE) + G.hairspa_face()
    body += G.hairspa_hair(wet=1)
    ex, ey = e[0], 1024 - e[1]
    body += bubbles([(ex - 170, ey - 150, 40), (ex - 90, ey - 215, 46), (ex + 10, ey - 235, 52), (ex + 110, ey - 205, 44),
                     (ex + 180, ey - 140, 38), (ex - 210, ey - 60, 30), (ex + 220, ey - 60, 32), (ex - 40, ey - 190, 30)])
    return _place(body, ex, ey, 140, 190, 0.46) + shower_head(212, 60, 0.9, 40)


def mini_underarm():
    e = G.UNDERARM_EYES
    body = G.eye_whites(e, G.UNDERARM_SCALE) + G.eyeballs(e, G.UNDERARM_SCALE) + G.underarm_body()
    ex, ey = e[0], 1024 - e[1]
    out = _place(body, ex, ey, 140, 140, 0.42)
    # a spray can and a puff of sweet-smelling mist
    o = P.darker(P.SKY, 0.35)
    can = S.rrect(-18, -10, 36, 74, 10, P.SKY, o, 3) + S.rrect(-10, -24, 20, 16, 4, "#FFFFFF", o, 3)
    can += S.rrect(-18, 14, 36, 18, 0, "#FFFFFF", extra='opacity="0.7"')
    out += S.group(can, "translate(226 250) rotate(-25)")
    for x, y, r in ((190, 212, 12), (170, 196, 9), (176, 222, 8), (152, 206, 7)):
        out += S.circle(x, y, r, "#DFF3FF", "#A9D8FF", 2)
    out += S.sparkle(60, 210, 12, P.SUNSHINE) + S.sparkle(90, 250, 8, "#FFFFFF")
    return out


def mini_makeup():
    body = close_girl(with_lips=True, lip_colour="#E8456E")
    ex, ey = EYE_SVG
    out = _place(body, ex, ey, 140, 150, 0.45)
    # lipstick, brush and a palette in front
    o = P.darker(P.ROSE, 0.35)
    stick = S.rrect(-14, 0, 28, 46, 5, "#FFD54F", P.darker("#FFD54F", 0.35), 3)
    stick += S.path("M-10,0 L-10,-26 Q0,-44 10,-30 L10,0 Z", "#E8456E", o, 3)
    out += S.group(stick, "translate(40 280) rotate(-14)")
    pal = S.rrect(-52, -26, 104, 52, 18, "#FFFFFF", P.darker(P.LILAC, 0.3), 3)
    for i, c in enumerate([P.ROSE, P.LILAC, P.SKY, P.PEACH]):
        pal += S.circle(-33 + i * 22, 0, 9, c, P.darker(c, 0.3), 2)
    out += S.group(pal, "translate(200 292) rotate(8)")
    brush = S.rrect(-5, -6, 10, 60, 5, "#B58CFF", P.darker(P.LILAC, 0.35), 2.5)
    brush += S.path("M-9,-6 Q0,-36 9,-6 Z", "#FFB38A", P.darker(P.PEACH, 0.35), 2.5)
    out += S.group(brush, "translate(240 200) rotate(24)")
    return out


def mini_boy():
    try:
        from art import items_boy
        body, defs = items_boy.boy(1)
        body = f"<defs>{defs}</defs>" + body
        # the boy stands centred on x 320 with his feet on y 950 in his scene
        return _place(body, 320, 560, 140, 175, 0.36)
    except Exception as e:  # the boy's drawing belongs to the boy dress-up; say so if it moved
        import sys
        print(f"warning: Level-5.png draws a stand-in boy ({e!r})", file=sys.stderr)
        return S.circle(140, 150, 60, P.SKIN, P.OUTLINE, 4) + S.star(140, 80, 30, P.SUNSHINE, P.darker(P.SUNSHINE, 0.3))


def mini_dressup():
    e = G.FULL_EYES
    body = (G.eye_whites(e, G.FULL_SCALE) + G.eyeballs(e, G.FULL_SCALE)
            + G.full_figure(e) + M.party_dress())
    out = _place(body, 396, 500, 118, 175, 0.33)
    # a hanger with a second dress beside her
    o = P.darker(P.MINT, 0.35)
    hang = S.path("M0,-30 Q12,-30 10,-18 L0,-10 M-44,10 L0,-12 L44,10 Z", "none", "#9C8AA8", 4)
    hang += S.path("M-24,8 L24,8 L42,112 Q0,124 -42,112 Z", P.MINT, o, 3.5)
    hang += S.sparkle(0, 60, 9, "#FFFFFF")
    out += S.group(hang, "translate(222 150)")
    out += S.sparkle(230, 70, 12, P.SUNSHINE)
    return out


def mini_studio():
    e = G.FULL_EYES
    out = ""
    # a framed photo of the girl on an easel and a toy camera
    frame = S.rrect(40, 36, 200, 220, 16, "#FFFFFF", P.darker("#FFC93C", 0.3), 6)
    frame += S.rrect(54, 50, 172, 192, 10, "#CDEBFF")
    cid = S.uid("clip")
    frame += f'<defs><clipPath id="{cid}"><rect x="54" y="50" width="172" height="192" rx="10"/></clipPath></defs>'
    girl = G.eye_whites(e, G.FULL_SCALE) + G.eyeballs(e, G.FULL_SCALE) + G.full_figure(e)
    girl += M.party_dress()
    inner = M.hills(768, 1024, 780)
    frame += S.group(_place(inner, 384, 800, 140, 236, 0.3) + _place(girl, 396, 300, 140, 160, 0.42),
                     extra=f'clip-path="url(#{cid})"')
    out += frame
    o = P.darker(P.ROSE, 0.3)
    cam = S.rrect(-56, -34, 112, 72, 16, P.ROSE, o, 4)
    cam += S.rrect(-22, -48, 44, 18, 6, P.lighter(P.ROSE, 0.2), o, 3.5)
    cam += S.circle(0, 2, 26, "#FFFFFF", o, 4) + S.circle(0, 2, 16, "#5B6B8C") + S.circle(-6, -4, 5, "#FFFFFF")
    cam += S.circle(40, -20, 6, P.SUNSHINE)
    out += S.group(cam, "translate(196 286) rotate(-8)")
    out += S.sparkle(236, 236, 18, "#FFFFFF") + S.sparkle(40, 280, 12, P.SUNSHINE)
    return out


MINIS = [mini_face_spa, mini_underarm, mini_hair_spa, mini_makeup, mini_boy, mini_dressup, mini_studio]


def card(i):
    name, label, colour, (bg1, bg2) = CARDS[i]
    w, h = CARD_W, CARD_H
    o = P.darker(colour, 0.3)
    body = S.soft_shadow_rrect(8, 8, w - 16, h - 20, 34, dy=6, std=5, opacity=0.3)
    fid, fdef = S.linear([(0, P.lighter(colour, 0.35)), (1, colour)])
    body += f"<defs>{fdef}</defs>"
    body += S.rrect(8, 8, w - 16, h - 20, 34, f"url(#{fid})", o, 5)
    x, y, bw, bh = SCENE_BOX
    cid = S.uid("clip")
    gid, gdef = S.linear([(0, bg1), (1, bg2)])
    body += (f'<defs>{gdef}<clipPath id="{cid}"><rect x="{x}" y="{y}" width="{bw}" height="{bh}" rx="24"/>'
             f'</clipPath></defs>')
    inner = S.rrect(x, y, bw, bh, 24, f"url(#{gid})")
    inner += M.twinkles(8, (x, y, x + bw, y + bh * 0.6), i + 40, ("#FFFFFF",), 5, 10)
    inner += MINIS[i]()
    body += S.group(inner, extra=f'clip-path="url(#{cid})"')
    body += S.rrect(x, y, bw, bh, 24, "none", "#FFFFFF", 5)
    # name on a white ribbon under the window
    body += S.rrect(22, 348, w - 44, 62, 31, "#FFFFFF", o, 4)
    size = 30 if len(label) <= 10 else 24
    body += S.text(w / 2, 389 if size == 30 else 387, label, size, P.darker(colour, 0.42))
    body += S.sparkle(w - 26, 26, 14, "#FFFFFF")
    body += S.star(30, h - 40, 10, P.SUNSHINE, P.darker(P.SUNSHINE, 0.3), 2)
    # No margin around the card: the picture's bounding box is where a tap picks the activity.
    k = CARD_SCALE
    return S.doc(w * k, h * k, body, view_box=(0, 0, w, h))


def home_button():
    return S.doc(100, 100, S.glossy_button(100, P.ROSE, "home"))


def arrow_button(direction):
    return S.doc(100, 100, S.glossy_button(100, "#FFB300", "next" if direction > 0 else "back"))


def pictures():
    out = [(CARDS[i][0], card(i)) for i in range(7)]
    out += [("Home-Button.png", home_button()), ("Next-Button.png", arrow_button(1)),
            ("Previous-Button.png", arrow_button(-1))]
    return out


def sheets():
    base = [("main_IPadSize.png", 384, 512, 1, 1, 0.5, 0.5, 0),
            ("Home-Button.png", 60, 940, 1, 1, 0.5, 0.5, 0)]
    page0 = base + [("Level-1.png", 384, 512, 1.9, 1.9, 0.5, 0.5, 50),
                    ("Next-Button.png", 700, 220, 1, 1, 0.5, 0.5, 100)]
    page3 = base + [("Level-4.png", 384, 512, 1.9, 1.9, 0.5, 0.5, 50),
                    ("Next-Button.png", 700, 220, 1, 1, 0.5, 0.5, 100),
                    ("Previous-Button.png", 70, 220, 1, 1, 0.5, 0.5, 100)]
    # every card side by side at a small scale, to compare them
    cards = [("main_IPadSize.png", 384, 512, 1, 1, 0.5, 0.5, 0)]
    for i in range(7):
        cx = 130 + (i % 4) * 170 if i < 4 else 215 + (i - 4) * 170
        cy = 760 if i < 4 else 300
        cards.append((CARDS[i][0], cx, cy, 0.58, 0.58, 0.5, 0.5, 1))
    return {"levels": page0, "levels_page4": page3, "levels_cards": cards}
