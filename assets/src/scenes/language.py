"""Language popup: the dimming background, the popup card, its close button and eleven language
buttons (a round flag over the language's own name)."""

from art import palette as P
from art import svg as S

# (name in its own language, flag stripes: list of (colour) top to bottom, or a special drawer)
LANGUAGES = [
    ("English", "england"),
    ("Español", ["#C60B1E", "#FFC400", "#FFC400", "#C60B1E"]),
    ("Français", ("v", ["#0055A4", "#FFFFFF", "#EF4135"])),
    ("Deutsch", ["#2B2B2B", "#DD0000", "#FFCE00"]),
    ("Italiano", ("v", ["#009246", "#FFFFFF", "#CE2B37"])),
    ("Português", ("v", ["#046A38", "#DA291C", "#DA291C"])),
    ("Nederlands", ["#AE1C28", "#FFFFFF", "#21468B"]),
    ("Polski", ["#FFFFFF", "#DC143C"]),
    ("Türkçe", "turkey"),
    ("Русский", ["#FFFFFF", "#0039A6", "#D52B1E"]),
    ("Ελληνικά", "greece"),
]

BUTTON_W, BUTTON_H = 230, 190
POPUP_W, POPUP_H = 660, 790


def flag(cx, cy, r, kind):
    cid = S.uid("clip")
    defs = f'<clipPath id="{cid}"><circle cx="{S.f(cx)}" cy="{S.f(cy)}" r="{S.f(r)}"/></clipPath>'
    x0, y0, d = cx - r, cy - r, 2 * r
    g = ""
    if kind == "england":
        g += S.rrect(x0, y0, d, d, 0, "#FFFFFF")
        g += S.rrect(cx - r * 0.2, y0, r * 0.4, d, 0, "#CE1124")
        g += S.rrect(x0, cy - r * 0.2, d, r * 0.4, 0, "#CE1124")
    elif kind == "turkey":
        g += S.rrect(x0, y0, d, d, 0, "#E30A17")
        g += S.circle(cx - r * 0.15, cy, r * 0.5, "#FFFFFF")
        g += S.circle(cx - r * 0.02, cy, r * 0.4, "#E30A17")
        g += S.star(cx + r * 0.45, cy, r * 0.2, "#FFFFFF", rot=-90 + 18)
    elif kind == "greece":
        for i in range(9):
            g += S.rrect(x0, y0 + i * d / 9, d, d / 9 + 0.5, 0, "#0D5EAF" if i % 2 == 0 else "#FFFFFF")
        g += S.rrect(x0, y0, d * 0.5, d * 5 / 9, 0, "#0D5EAF")
        g += S.rrect(x0 + d * 0.2, y0, d * 0.1, d * 5 / 9, 0, "#FFFFFF")
        g += S.rrect(x0, y0 + d * 2 / 9, d * 0.5, d / 9, 0, "#FFFFFF")
    elif isinstance(kind, tuple):
        cols = kind[1]
        for i, c in enumerate(cols):
            g += S.rrect(x0 + i * d / len(cols), y0, d / len(cols) + 0.5, d, 0, c)
    else:
        for i, c in enumerate(kind):
            g += S.rrect(x0, y0 + i * d / len(kind), d, d / len(kind) + 0.5, 0, c)
    body = f"<defs>{defs}</defs>" + S.group(g, extra=f'clip-path="url(#{cid})"')
    body += S.circle(cx, cy, r, "none", "#FFFFFF", 6)
    body += S.circle(cx, cy, r + 3, "none", P.darker(P.LILAC, 0.2), 3)
    body += S.highlight(cx - r * 0.25, cy - r * 0.5, r * 0.55, r * 0.22, 0.6)
    return body


def language_button(i):
    name, kind = LANGUAGES[i]
    w, h = BUTTON_W, BUTTON_H
    colour = [P.ROSE, P.LILAC, P.SKY, P.MINT, P.PEACH, "#FFC94D"][i % 6]
    body = S.card(10, 8, w - 20, h - 22, 34, "#FFFFFF", colour)
    gid, gdef = S.linear([(0, P.lighter(colour, 0.75)), (1, P.lighter(colour, 0.4))])
    body += f"<defs>{gdef}</defs>"
    body += S.rrect(20, 18, w - 40, h - 42, 26, f"url(#{gid})")
    body += flag(w / 2, 74, 44, kind)
    size = 30 if len(name) <= 8 else 25
    body += S.text(w / 2, 154, name, size, "#FFFFFF", P.darker(colour, 0.35), 6)
    return S.doc(w, h, body)


def popup():
    w, h = POPUP_W, POPUP_H
    body = S.panel(14, 50, w - 28, h - 70, 48)
    # header ribbon with a globe
    rib = P.LILAC
    ro = P.darker(rib, 0.3)
    gid, gdef = S.linear([(0, P.lighter(rib, 0.3)), (1, rib)])
    body += f"<defs>{gdef}</defs>"
    body += S.rrect(150, 14, w - 300, 76, 38, f"url(#{gid})", ro, 5)
    body += S.icon("globe", w / 2, 52, 52, "#FFFFFF", ro)
    for x, y in ((120, 52), (w - 120, 52)):
        body += S.sparkle(x, y, 16, P.SUNSHINE)
    return S.doc(w, h, body)


def black_bg():
    # Translucent by itself: behind the popup it dims the menu, and under the completion
    # overlay's own opacity the finished girl still shows clearly.
    return S.doc(768, 1024, '<rect width="768" height="1024" fill="#2A1630" fill-opacity="0.62"/>')


def close_button():
    return S.doc(90, 90, S.glossy_button(90, P.CLOSE, "close"))


def pictures():
    out = [("popup.png", popup()), ("PopUp_Close.png", close_button()), ("black_bg.png", black_bg())]
    out += [(f"Language_{i + 1}.png", language_button(i)) for i in range(11)]
    return out


GRID = [(180, 740), (380, 740), (580, 740), (180, 570), (380, 570), (580, 570), (180, 400),
        (380, 400), (580, 400), (180, 235), (380, 235)]


def sheets():
    entries = [("main_IPadSize.png", 384, 512, 1, 1, 0.5, 0.5, 0),
               ("Character_Normal1.png", 400.252121, 400, 0.8, 0.8, 0.5, 0.5, 0),
               ("black_bg.png", 384, 512, 1, 1, 0.5, 0.5, 5000),
               ("popup.png", 384, 512, 1, 1, 0.5, 0.5, 5000)]
    for i, (x, y) in enumerate(GRID):
        entries.append((f"Language_{i + 1}.png", x, y, 0.7, 0.7, 0.5, 0.5, 5000))
    entries.append(("PopUp_Close.png", 670, 860, 0.85, 0.85, 0.5, 1.0, 5100))
    return {"language": entries}
