"""Main menu: backdrop (shared with the activity selection), title, the girl in her party dress
(eyes open and closed), the Play button and the two off-screen buttons."""

from art import girl as G
from art import menu_art as M
from art import palette as P
from art import svg as S

# Where the girl stands on the menu: the full-figure drawing, scaled so she spans design y 90..720
# around x 400 (the character picture's point is (400.25, 400)).
FIG_TOP_SVG, FIG_BOTTOM_SVG = 40.0, 954.0
MENU_TOP_SVG, MENU_BOTTOM_SVG = 1024 - 730.0, 1024 - 88.0
K = (MENU_BOTTOM_SVG - MENU_TOP_SVG) / (FIG_BOTTOM_SVG - FIG_TOP_SVG)
GIRL_TRANSFORM = f"translate({S.f(400 - 396 * K)} {S.f(MENU_TOP_SVG - FIG_TOP_SVG * K)}) scale({S.f(K, )})"


def background():
    body = M.sky(top="#B5E2FF", mid="#EAF5FF", bottom="#FFE6F2")
    body += M.sun_glow(384, 420, 330)
    # a soft rainbow behind the girl
    for i, c in enumerate([P.ROSE, P.PEACH, P.SUNSHINE, P.MINT, P.SKY, P.LILAC]):
        r = 330 - i * 22
        body += S.path(f"M{384 - r},{760} A{r},{r} 0 0 1 {384 + r},{760}", "none", c, 20,
                       'opacity="0.33"')
    body += M.twinkles(22, (20, 30, 750, 520), 11)
    body += M.castle(95, 790, 0.55)
    body += M.castle(680, 775, 0.5)
    body += M.hills(y0=770)
    # the round stage the girl stands on
    gid, gdef = S.radial([(0, "#FFFFFF"), (0.6, "#FFE0EF"), (1, "#F9C6DE")])
    body += f"<defs>{gdef}</defs>"
    body += S.ellipse(392, 940, 230, 48, P.darker("#F9C6DE", 0.25))
    body += S.ellipse(392, 930, 230, 48, f"url(#{gid})", "#E79BC0", 4)
    body += M.flowers(22, (10, 900, 760, 1015), 5)
    return S.doc(768, 1024, body)


def girl(eyes="open"):
    fig = (G.eye_whites(G.FULL_EYES, G.FULL_SCALE) + G.eyeballs(G.FULL_EYES, G.FULL_SCALE)
           + G.full_figure(G.FULL_EYES, eyes=eyes) + M.party_dress() + M.tiara())
    return S.group(fig, GIRL_TRANSFORM)


def character(eyes):
    return S.crop(girl(eyes), 400.252121, 400, 320, 680, scale=0.8)


def title():
    w, h = 600, 230
    body = ""
    # ribbon under the second word
    rib = P.ROSE
    ro = P.darker(rib, 0.3)
    body += S.path("M40,150 L110,140 L100,186 L110,222 L30,206 L56,180 Z", P.darker(rib, 0.12), ro, 4)
    body += S.path("M560,150 L490,140 L500,186 L490,222 L570,206 L544,180 Z", P.darker(rib, 0.12), ro, 4)
    gid, gdef = S.linear([(0, P.lighter(rib, 0.3)), (1, P.darker(rib, 0.08))])
    body += f"<defs>{gdef}</defs>"
    body += S.path("M96,132 Q300,108 504,132 L504,196 Q300,172 96,196 Z", f"url(#{gid})", ro, 4)
    body += S.text(300, 178, "PARLOUR", 44, "#FFFFFF", ro, 6, extra='letter-spacing="6"')
    # the big word
    tg, tdef = S.linear([(0, "#FFF3A6"), (0.55, P.SUNSHINE), (1, "#FFA94D")])
    body += f"<defs>{tdef}</defs>"
    body += S.text(300, 112, "Glimmer", 104, f"url(#{tg})", P.OUTLINE, 12)
    body += S.text(300, 112, "Glimmer", 104, "none", "#FFFFFF", 3, extra='opacity="0.0"')
    for x, y, r in ((40, 40, 20), (566, 34, 16), (520, 96, 10), (70, 108, 9), (300, 18, 12)):
        body += S.sparkle(x, y, r, "#FFFFFF")
        body += S.sparkle(x, y, r * 0.6, P.SUNSHINE)
    return S.doc(w, h, body)


def play_button():
    size = 170
    c = size / 2
    body = S.glossy_disc(c, c - 4, size * 0.43, P.GO)
    body += S.icon("play", c + 8, c - 4, size * 0.62, "#FFFFFF", P.darker(P.GO, 0.35))
    body += S.sparkle(size * 0.86, size * 0.18, 14, P.SUNSHINE)
    body += S.sparkle(size * 0.14, size * 0.84, 10, "#FFFFFF")
    return S.doc(size, size, body)


def pictures():
    return [
        ("main_IPadSize.png", background()),
        ("Language_title_3.png", title()),
        ("Character_Normal1.png", character("open")),
        ("Character-1-Eye-Close.png", character("closed")),
        ("Play-Button.png", play_button()),
        ("video_ads_button.png", S.doc(130, 130, S.glossy_button(130, "#FF9F43", "film"))),
        ("Multi_Button.png", S.doc(110, 110, S.glossy_button(110, P.SKY, "globe"))),
    ]


def sheets():
    base = [("main_IPadSize.png", 384, 512, 1, 1, 0.5, 0.5, 0),
            ("Language_title_3.png", 375.810974, 912.319458, 1, 1, 0.5, 0.5, 0),
            ("Character_Normal1.png", 400.252121, 400, 0.8, 0.8, 0.5, 0.5, 0),
            ("Play-Button.png", 100.743774, 495.036072, 1, 1, 0.5, 0.5, 0)]
    closed = [(n, 700, 200, 1.9 if n == "Setting-Button.png" else 1, 1.9 if n == "Setting-Button.png" else 1,
               0.5, 0.5, 100) for n in ("Rate-Us.png", "Sound-On.png", "main_Share-Button.png", "More.png",
                                        "Setting-Button.png")]
    opened = []
    for i, n in enumerate(["Setting-Button.png", "Rate-Us.png", "Sound-On.png", "main_Share-Button.png",
                           "More.png"]):
        sc = 1.9 if i == 0 else 1
        opened.append((n, 700 - 120 * i, 200, sc, sc, 0.5, 0.5, 101 if i == 0 else 100))
    blink = [e if e[0] != "Character_Normal1.png" else ("Character-1-Eye-Close.png",) + e[1:] for e in base]
    return {"mainmenu": base + closed, "mainmenu_panel_open": base + opened, "mainmenu_blink": blink}
