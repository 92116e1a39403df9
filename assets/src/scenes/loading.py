"""Loading screen and connectivity splash: sky with the castle salon, drifting clouds, the loading
badge (four frames) and the splash's progress bar."""

from art import menu_art as M
from art import palette as P
from art import svg as S

LOADING_W, LOADING_H = 420, 170


def background():
    body = M.sky(top="#A9DCFF", mid="#E4F3FF", bottom="#FFE1EF")
    body += M.sun_glow(600, 170, 190)
    body += M.twinkles(18, (30, 40, 740, 420), 7)
    body += M.hills(y0=760)
    body += M.castle(384, 820, 1.25)
    body += M.flowers(26, (10, 880, 760, 1010), 3)
    return S.doc(768, 1024, body)


def cloud(w, h, tint="#FFFFFF"):
    cw = min(w * 0.92, h * 0.9 / 0.56)
    return S.doc(w, h, M.cloud_body(w / 2, h / 2, cw, tint=tint))


def loading_frame(k):
    """Frame k (1..4): a cream badge with the word and four hearts that light up one by one."""
    w, h = LOADING_W, LOADING_H
    body = S.soft_shadow_rrect(14, 14, w - 28, h - 34, 44, dy=8, std=7, opacity=0.25)
    gid, gdef = S.linear([(0, "#FFFFFF"), (1, P.ROSE_PALE)])
    body += f"<defs>{gdef}</defs>"
    body += S.rrect(14, 14, w - 28, h - 34, 44, f"url(#{gid})", P.ROSE, 6)
    body += S.text(w / 2, 78, "Loading", 50, P.ROSE, "#FFFFFF", 8)
    for i in range(4):
        cx = w / 2 - 90 + i * 60
        lit = i < k
        c = [P.ROSE, P.LILAC, P.SKY, P.MINT][i] if lit else "#EBDDE6"
        body += S.path(S.heart_path(cx, 112, 17 if lit else 14), c, P.darker(c, 0.3), 3)
        if lit:
            body += S.circle(cx - 7, 104, 4, "#FFFFFF", extra='opacity="0.8"')
    if k == 4:
        body += S.sparkle(w - 40, 36, 16, P.SUNSHINE)
        body += S.sparkle(38, h - 44, 12, P.SUNSHINE)
    return S.doc(w, h, body)


def progress_box():
    w, h = 480, 64
    body = S.soft_shadow_rrect(4, 4, w - 8, h - 14, 25, dy=5, std=4, opacity=0.25)
    body += S.rrect(4, 4, w - 8, h - 14, 25, "#FFFFFF", P.ROSE, 5)
    body += S.rrect(16, 14, w - 32, h - 34, 15, "#F6E6EF")
    return S.doc(w, h, body)


def progress_bar():
    # Drawn to lie inside the box's trough: the box is 480 x 64 at the same point.
    w, h = 448, 30
    gid, gdef = S.linear([(0, P.lighter(P.ROSE, 0.45)), (0.5, P.ROSE), (1, P.darker(P.ROSE, 0.1))])
    body = f"<defs>{gdef}</defs>" + S.rrect(0, 0, w, h, 15, f"url(#{gid})")
    body += S.rrect(10, 4, w - 20, 8, 4, "#FFFFFF", extra='opacity="0.45"')
    for x in range(24, w, 46):
        body += S.circle(x, 18, 4, "#FFFFFF", extra='opacity="0.5"')
    return S.doc(w, h, body)


def pictures():
    out = [("Loading_Background.png", background()),
           ("Cloud-1.png", cloud(300, 150)),
           ("Cloud-2.png", cloud(380, 180, "#FFF7FB")),
           ("Cloud-3.png", cloud(250, 125, "#F7FBFF")),
           ("progress_box.png", progress_box()),
           ("progress-bar.png", progress_bar())]
    out += [(f"Loading-{k}.png", loading_frame(k)) for k in range(1, 5)]
    return out


def sheets():
    base = [("Loading_Background.png", 384, 512, 1, 1, 0.5, 0.5, 0),
            ("Cloud-1.png", 560, 680, 1, 1, 0.5, 0.5, 0),
            ("Cloud-2.png", 160, 830, 1, 1, 0.5, 0.5, 0),
            ("Cloud-3.png", 620, 950, 1, 1, 0.5, 0.5, 0)]
    return {
        "loading": base + [("Loading-3.png", 384, 480, 1, 1, 0.5, 0.5, 0)],
        "splash": base[:1] + [("Loading-4.png", 384, 480, 1, 1, 0.5, 0.5, 0),
                              ("progress_box.png", 384, 300, 1, 1, 0.5, 0.5, 0),
                              # the bar at 6 %, growing from its left end
                              ("progress-bar.png", 384 - 224, 300, 0.06, 1, 0.0, 0.5, 100)],
    }
