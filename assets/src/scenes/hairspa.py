"""Hair spa pictures: the salon, the girl and her long hair in every state
(dry, wet, masked, blow-dried, towelled), the lather bubbles and water drops,
the tools that follow the finger, the probe and the six tool buttons.

The girl and her hair come from art/girl.py's hair spa framing and are cut out
at the points where the scene places them. Sizes the hit tests depend on:
assets/sizes/hairspa.md.
"""

import math

from art import girl as G
from art import palette as P
from art import spa_common as SC
from art import svg

EYES = G.HAIRSPA_EYES
SCALE = G.HAIRSPA_SCALE

PT = {
    "body": (384, 512),
    "dust": (391.986877, 626.811096),
    "hair": (380.006561, 586.87677),
    "wet": (380.006561, 606.843872),
    "mask": (382.003296, 688.709229),
    "hair2": (387.993408, 560.927734),
    "towel_hair": (387.993408, 841.457825),
}
BUBBLES = [(351.05423, 960.262268), (270.187317, 918.331299), (224.262909, 834.469299),
           (182.33194, 738.627075), (137.405884, 656.76178), (192.315475, 642.784729),
           (134.410797, 557.924438), (229.254684, 557.924438), (448.893219, 945.286987),
           (379.008209, 869.411804), (410.955627, 783.553162), (465.865265, 858.429932),
           (541.740417, 897.365845), (586.666504, 813.503845), (603.63855, 807.513672),
           (603.63855, 807.513672), (534.751892, 772.571167), (481.838989, 746.613892),
           (561.70752, 685.714111), (626.600708, 731.63855), (632.59082, 590.863647),
           (631.592529, 612.834045), (574.686218, 591.86853), (545.733826, 534.962219),
           (625.602356, 524.978638), (315.113373, 815.500549), (308.124847, 838.462708),
           (649.562988, 669.740417)]

SIZE = {
    # The hair sprite swaps its texture twice (dried hair, then the towel), so
    # these three share one size: the swap looks right whether or not the
    # sprite takes the new texture's size.
    "hair": (720, 920),
    "wet": (690, 890),
    "mask": (690, 640),
    "hair2": (720, 920),
    "towel_hair": (720, 920),
    "dust": (560, 640),
    "bubble": (84, 84),
    "drop_px": (18, 25),      # drawn at half size: the scene shows it at scale 2
    "probe": (30, 30),
    "button": (150, 150),
    "panel": (768, 250),
}
# Tool pictures: (w, h) in pixels (= design units at the scale pair).
TOOL = {
    "Hair_Spa_hand.png": (150, 150),
    "face_spa_Shower_Use.png": (200, 390),
    "Hair_Spa_spa_dryer_use.png": (340, 700),
    "Hair_Spa_towel_Use.png": (170, 130),
}


# The hand shower of both tool scenes (activities/common/tool_pictures.h keeps
# the same numbers): held at its grip, the anchor, it rinses 150 units above the
# finger, and its rose aims the water there. Points in the picture's own units,
# x right and y up from its bottom-left corner.
SHOWER_GRIP = (180, 78)          # anchor (0.9, 0.2)
SHOWER_REACH = 150               # the rinsed point: (180, 228)
SHOWER_FACE = (96, 312)          # middle of the rose's face, where the water leaves
SHOWER_AIM = -45                 # direction of the water, degrees (0 right, -90 down)


# ------------------------------------------------------------------ room

def background():
    w, h = 768, 1024
    o = []
    gid, gd = svg.linear([(0, "#F4ECFF"), (1, "#FBE9F3")])
    o.append(f'<defs>{gd}</defs><rect width="{w}" height="{h}" fill="url(#{gid})"/>')
    # soft vertical wallpaper stripes
    for x in range(0, w, 64):
        o.append(f'<rect x="{x}" y="0" width="28" height="{h}" fill="#FFFFFF" opacity="0.35"/>')
    # a big round mirror with a lilac frame behind the girl
    o.append(svg.ellipse(384, 380, 340, 330, P.lighter(P.LILAC, 0.35), P.darker(P.LILAC, 0.2), 10))
    mid, md = svg.linear([(0, "#E6F6FF"), (1, "#FFFFFF")], 0, 0, 1, 1)
    o.append(f'<defs>{md}</defs>' + svg.ellipse(384, 380, 312, 302, f"url(#{mid})"))
    o.append(svg.path("M150,220 L260,110 M170,300 L330,140", "none", "#FFFFFF", 14, 'opacity="0.7"'))
    # bulbs around the mirror
    for i in range(14):
        a = math.pi * (1.05 + i * 0.9 / 13)
        x, y = 384 + 352 * math.cos(a), 380 + 342 * math.sin(a)
        o.append(svg.circle(x, y, 11, P.SUN_PALE, P.darker(P.SUNSHINE, 0.2), 3))
    # the wash basin and a shelf with bottles, low on the wall
    o.append(svg.rrect(0, 860, w, 164, 0, "#F2DCEB"))
    o.append(svg.rrect(0, 852, w, 14, 7, "#E2BBD6"))
    for i, (x, col) in enumerate(((40, P.MINT), (84, P.SKY), (690, P.ROSE), (728, P.SUNSHINE))):
        o.append(svg.rrect(x - 16, 770, 32, 80, 10, col, P.darker(col, 0.3), 3))
        o.append(svg.rrect(x - 8, 752, 16, 22, 5, P.lighter(col, 0.3), P.darker(col, 0.3), 3))
        o.append(svg.highlight(x - 6, 800, 4, 16, 0.6, 0))
    return svg.doc(w, h, "".join(o))


def tool_panel():
    """The tool shelf under the buttons (shared with underarm care)."""
    w, h = SIZE["panel"]
    gid, gd = svg.linear([(0, "#FFF4E6"), (1, "#FFE1EE")])
    o = [f"<defs>{gd}</defs>",
         svg.rrect(-30, 18, w + 60, h + 30, 40, f"url(#{gid})", P.ROSE, 6),
         svg.rrect(-30, 18, w + 60, 26, 13, P.lighter(P.ROSE, 0.3), P.darker(P.ROSE, 0.1), 4),
         svg.rrect(14, 60, w - 28, h - 70, 28, "none", P.lighter(P.ROSE, 0.5), 3, 'stroke-dasharray="2 10"')]
    return svg.doc(w, h, "".join(o))


# ------------------------------------------------------------------ the girl and her hair

def body_picture():
    b = G.hairspa_face(EYES, SCALE, cape=P.LILAC)
    return svg.crop(b, *PT["body"], 768, 1024)


def dust_body():
    """A faint film over the head that the towel wipes: a soft lilac haze, so
    that, since it stays on screen, it never looks dirty."""
    rid, rd = svg.radial([(0, "#FFFFFF", 0.0), (0.7, "#E9DDFF", 0.10), (1, "#E9DDFF", 0.0)])
    x, y = PT["dust"]
    return f'<defs>{rd}</defs><ellipse cx="{x}" cy="{1024 - y}" rx="270" ry="310" fill="url(#{rid})"/>'


def mask_body():
    """The hair mask: a lilac cream spread over the whole of the hair."""
    col = "#D7C2FF"
    gid, gd = svg.linear([(0, P.lighter(col, 0.4)), (1, col)])
    d = G.mane_path(-6.0, EYES)
    o = [f"<defs>{gd}</defs>",
         f'<path d="{d}" fill="url(#{gid})" opacity="0.92" stroke="{P.darker(col, 0.2)}" stroke-width="4"/>']
    ex, ey = EYES
    for k in range(6):
        y = 980 - k * 85
        o.append(svg.path(f"M{ex - 260 + k * 8},{1024 - y} q40,-26 80,0 t80,0 t80,0 t80,0 t80,0",
                          "none", "#FFFFFF", 6, 'opacity="0.55"'))
    for x, y in ((200, 900), (560, 900), (120, 640), (660, 640), (300, 960), (470, 960)):
        o.append(svg.highlight(x, 1024 - y, 20, 8, 0.7, -20))
    bangs = (f'<g transform="{G.face_transform(EYES, SCALE)}"><path d="{G.bangs_path("swoop")}" '
             f'fill="url(#{gid})" opacity="0.92" stroke="{P.darker(col, 0.2)}" stroke-width="5"/></g>')
    return G._cut_face("".join(o), EYES, SCALE) + bangs


def towel_hair_body():
    """The hair wrapped in a towel after the last step (the hair picture
    becomes this one)."""
    t = G.face_transform(EYES, SCALE)
    col = P.MINT
    dark = P.darker(col, 0.25)
    gid, gd = svg.linear([(0, P.lighter(col, 0.5)), (0.6, P.lighter(col, 0.15)), (1, col)])
    o = [f'<g transform="{t}"><defs>{gd}</defs>',
         svg.path("M-266,-30 C-310,-260 -160,-420 20,-430 C200,-420 320,-270 266,-30 "
                  "C250,-90 226,-130 196,-150 C120,-136 -120,-136 -196,-150 C-226,-130 -250,-90 -266,-30 Z",
                  f"url(#{gid})", dark, 5),
         svg.path("M-60,-360 C0,-500 190,-480 210,-360 C170,-410 70,-420 0,-350 Z", P.lighter(col, 0.3), dark, 5),
         svg.path("M-254,-62 C-244,-150 -140,-194 0,-194 C140,-194 244,-150 254,-62 "
                  "C238,-106 200,-140 150,-150 C80,-166 -80,-166 -150,-150 C-200,-140 -238,-106 -254,-62 Z",
                  P.lighter(col, 0.35), dark, 5),
         svg.path("M-220,-260 C-110,-330 110,-330 230,-260", "none", "#FFFFFF", 14, 'opacity="0.55"'),
         svg.highlight(-130, -330, 70, 20, 0.5, -18),
         "</g>"]
    return "".join(o)


# ------------------------------------------------------------------ bubbles, drops, probe

def bubble_cluster(size=84):
    """Lather: three glossy, translucent bubbles."""
    s = size / 84.0
    o = []
    for cx, cy, r in ((34, 48, 28), (58, 36, 22), (56, 62, 18)):
        cx, cy, r = cx * s, cy * s, r * s
        gid, gd = svg.radial([(0, "#FFFFFF", 0.15), (0.75, "#E6F4FF", 0.45), (1, "#B9D8FF", 0.9)])
        o.append(f"<defs>{gd}</defs>" + svg.circle(cx, cy, r, f"url(#{gid})", "#9EC4F0", 2.5 * s))
        o.append(svg.highlight(cx - r * 0.35, cy - r * 0.4, r * 0.32, r * 0.16, 0.9, -35))
        o.append(svg.circle(cx + r * 0.4, cy + r * 0.35, r * 0.1, "#FFFFFF", extra='opacity="0.8"'))
    # a touch of rainbow sheen
    o.append(svg.path(f"M{14 * s},{56 * s} q{8 * s},{14 * s} {22 * s},{18 * s}", "none", "#FFB3E0", 3 * s,
                      'opacity="0.7"'))
    return svg.doc(size, size, "".join(o))


def drop_doc(w, h):
    col = P.SKY
    gid, gd = svg.linear([(0, P.lighter(col, 0.55)), (1, P.darker(col, 0.1))])
    d = (f"M{w / 2},{h * 0.05} C{w * 0.68},{h * 0.35} {w * 0.95},{h * 0.5} {w * 0.95},{h * 0.7} "
         f"C{w * 0.95},{h * 0.88} {w * 0.74},{h * 0.96} {w / 2},{h * 0.96} C{w * 0.26},{h * 0.96} "
         f"{w * 0.05},{h * 0.88} {w * 0.05},{h * 0.7} C{w * 0.05},{h * 0.5} {w * 0.32},{h * 0.35} {w / 2},{h * 0.05} Z")
    body = (f"<defs>{gd}</defs>" + svg.path(d, f"url(#{gid})", P.darker(col, 0.3), max(1.5, w * 0.08))
            + svg.ellipse(w * 0.34, h * 0.68, w * 0.11, h * 0.14, "#FFFFFF", extra='opacity="0.85"'))
    return svg.doc(w, h, body)


def probe_doc():
    """"Pimpal.png": a small pink pimple. The underarm scene shows it as a
    pimple; both spa scenes also use it, invisible, as the hit probe."""
    w, h = SIZE["probe"]
    col = "#FF8FA6"
    gid, gd = svg.radial([(0, "#FFE2E8"), (0.55, col), (1, P.darker(col, 0.15))], 0.42, 0.38, 0.6)
    return svg.doc(w, h, f"<defs>{gd}</defs>" + svg.circle(15, 16, 12, f"url(#{gid})", P.darker(col, 0.3), 2.2)
                   + svg.circle(11, 11, 3.6, "#FFFFFF", extra='opacity="0.85"'))


# ------------------------------------------------------------------ tools (bodies in their own pixels)

def hand_body(cream=False):
    """A friendly little hand, palm towards us, with lather (or mask cream)."""
    skin, line = G.SKIN, G.OUTLINE
    o = []
    for x, y, l, a in ((50, 62, 34, -16), (68, 54, 40, -5), (87, 54, 40, 5), (105, 62, 34, 16)):
        o.append(svg.rrect(x - 12, y - l, 24, l + 24, 12, skin, line, 3.2, f'transform="rotate({a} {x} {y})"'))
    o.append(svg.path("M40,86 C22,72 12,90 24,102 L48,120", "none", line, 28))
    o.append(svg.path("M40,86 C22,72 12,90 24,102 L48,120", "none", skin, 21))
    o.append(svg.path("M38,62 C34,120 56,142 82,142 C112,142 124,118 120,62 Z", skin, line, 3.2))
    o.append(svg.ellipse(80, 98, 28, 22, G.SKIN_SHADE, extra='opacity="0.3"'))
    if cream:
        col = "#D7C2FF"
        o.append(svg.path("M46,86 Q60,68 80,82 Q100,66 114,86 Q112,114 80,118 Q50,114 46,86 Z",
                          col, P.darker(col, 0.25), 3))
        o.append(svg.highlight(66, 86, 10, 4, 0.8, -15))
    else:
        for cx, cy, r in ((62, 88, 15), (88, 82, 17), (106, 100, 12), (80, 110, 12), (50, 106, 10),
                          (70, 40, 9), (100, 34, 8)):
            gid, gd = svg.radial([(0, "#FFFFFF", 0.3), (1, "#B9D8FF", 0.9)])
            o.append(f"<defs>{gd}</defs>" + svg.circle(cx, cy, r, f"url(#{gid})", "#9EC4F0", 2))
            o.append(svg.circle(cx - r * 0.35, cy - r * 0.35, r * 0.25, "#FFFFFF"))
    return "".join(o)


def shower_body():
    """Hand shower, 200 x 390. The finger holds the grip at the lower right;
    the handle curves up and left to a round rose tilted down-right, whose
    face aims the water at the point 150 above the finger (SHOWER_*): the
    water falls on what it rinses. The handle keeps below the water's path."""
    w, h = TOOL["face_spa_Shower_Use.png"]
    col = P.ROSE
    dark = P.darker(col, 0.3)
    gx, gy = SHOWER_GRIP[0], h - SHOWER_GRIP[1]          # (180, 312) in SVG units
    fx, fy = SHOWER_FACE[0], h - SHOWER_FACE[1]          # (96, 78)
    a = math.radians(-SHOWER_AIM)                        # SVG y runs down
    ux, uy = math.cos(a), math.sin(a)                    # towards the rinsed point
    rx, ry = fx - 30 * ux, fy - 30 * uy                  # the rose's middle, behind its face
    handle = f"M{rx - 22:.1f},{ry + 30:.1f} C{rx - 10:.1f},{ry + 150:.1f} {gx - 40},{gy - 60} {gx},{gy + 14}"
    o = [svg.path(handle, "none", dark, 32),
         svg.path(handle, "none", col, 24),
         svg.path(f"M{rx - 14:.1f},{ry + 60:.1f} C{rx - 2:.1f},{ry + 150:.1f} {gx - 44},{gy - 66} {gx - 8},{gy - 10}",
                  "none", "#FFFFFF", 6, 'opacity="0.45"'),
         svg.circle(gx, gy + 20, 17, P.lighter(col, 0.2), dark, 4)]
    gid, gd = svg.radial([(0, P.lighter(col, 0.5)), (0.7, col), (1, P.darker(col, 0.12))], 0.4, 0.35, 0.7)
    o.append(f"<defs>{gd}</defs>")
    o.append(svg.circle(rx, ry, 44, f"url(#{gid})", dark, 4.5))
    # the face plate, square to the water's direction, with its holes
    rot = math.degrees(math.atan2(uy, ux)) - 90
    o.append(f'<g transform="translate({fx} {fy}) rotate({rot:.1f})">'
             + svg.ellipse(0, 0, 38, 13, P.lighter(col, 0.65), P.darker(col, 0.25), 3.5)
             + "".join(svg.circle(i * 10, j * 6, 2.6, P.SKY) for i in range(-3, 4) for j in (-1, 0, 1)
                       if not (abs(i) == 3 and j))
             + "</g>")
    o.append(svg.highlight(rx - 18, ry - 20, 20, 9, 0.75, -25))
    return "".join(o)


def dryer_body():
    """Hair dryer, 340 x 700: the nozzle points left with its mouth at
    (50, 140) - where the air particle leaves - the handle below the barrel
    and a curly cord down to the bottom edge."""
    col = P.LILAC
    dark = P.darker(col, 0.3)
    gid, gd = svg.linear([(0, P.lighter(col, 0.45)), (0.5, col), (1, P.darker(col, 0.12))])
    o = [f"<defs>{gd}</defs>",
         # curly cord
         svg.path("M250,380 C250,430 290,440 270,470 C250,500 210,470 230,510 C250,550 290,540 270,580 "
                  "C250,620 210,600 226,640 C236,670 250,690 250,700", "none", P.darker(col, 0.2), 8),
         # handle
         svg.path("M200,180 L226,390 Q250,400 268,380 L262,180 Z", P.lighter(col, 0.1), dark, 4),
         svg.rrect(224, 240, 26, 50, 10, P.SUNSHINE, P.darker(P.SUNSHINE, 0.3), 3),
         # barrel
         svg.path("M60,100 L250,84 C310,84 330,120 330,140 C330,160 310,196 250,196 L60,180 Z",
                  f"url(#{gid})", dark, 4.5),
         svg.circle(268, 140, 34, P.lighter(col, 0.5), dark, 4),
         svg.circle(268, 140, 18, "none", dark, 3),
         # nozzle
         svg.path("M30,110 L66,100 L66,180 L30,170 Z", P.darker(col, 0.1), dark, 4),
         svg.highlight(150, 108, 60, 8, 0.7, -3),
         # air lines
         svg.path("M20,120 h-14 M20,140 h-18 M20,160 h-14", "none", "#FFFFFF", 4)]
    return "".join(o)


def towel_body():
    """A fluffy rolled towel: the roll's spiral shows at the right end."""
    col = P.MINT
    dark = P.darker(col, 0.25)
    gid, gd = svg.linear([(0, P.lighter(col, 0.45)), (1, col)])
    o = [f"<defs>{gd}</defs>", svg.shadow(85, 118, 70, 9),
         svg.rrect(14, 28, 124, 84, 30, f"url(#{gid})", dark, 4),
         svg.rrect(30, 40, 10, 60, 5, P.ROSE, extra='opacity="0.75"'),
         svg.rrect(46, 40, 6, 60, 3, "#FFFFFF", extra='opacity="0.7"'),
         svg.ellipse(128, 70, 32, 42, P.lighter(col, 0.3), dark, 4),
         svg.path("M128,70 m-4,0 a4,5 0 1,1 8,0 a9,12 0 1,1 -18,0 a15,20 0 1,1 30,0 a21,28 0 1,1 -42,0",
                  "none", dark, 3),
         svg.path("M24,50 q10,-8 20,0 t20,0 t20,0 t20,0", "none", "#FFFFFF", 4, 'opacity="0.6"'),
         svg.highlight(80, 40, 30, 6, 0.7, -3)]
    return "".join(o)


def _tool(name, body):
    w, h = TOOL[name]
    return svg.doc(w, h, body)


BUTTONS = [  # (colour, body function, its own size, box to fit in)
    (P.SKY, lambda: hand_body(False), (150, 150)),
    (P.ROSE, shower_body, (180, 260)),
    (P.LILAC, lambda: hand_body(True), (150, 150)),
    (P.MINT, shower_body, (180, 260)),
    (P.SUNSHINE, dryer_body, (340, 240)),
    (P.PEACH, towel_body, (170, 130)),
]


def button(n):
    """Round glossy tool button with the tool drawn on it and its step number."""
    colour, fn, body_size = BUTTONS[n - 1]
    return SC.tool_button(n, colour, fn, body_size, SIZE["button"][0])


# ------------------------------------------------------------------ the module's interface

def pictures():
    out = [
        ("Hair_Spa_spa_bg.jpg", background()),
        ("MakeUp_MainPanel.png", tool_panel()),
        ("hairspacharacter.png", body_picture()),
        ("Hair_Spa_spa_character_dust_mask.png", svg.crop(dust_body(), *PT["dust"], *SIZE["dust"])),
        ("Hair_Spa_spa_hair_1.png", svg.crop(G.hairspa_hair(EYES, SCALE), *PT["hair"], *SIZE["hair"])),
        ("Hair_Spa_spa_hair_2.png", svg.crop(G.hairspa_hair(EYES, SCALE, dry=True), *PT["hair2"], *SIZE["hair2"])),
        ("Hair_Spa_spa_panel_bottle_2_use.png", svg.crop(mask_body(), *PT["mask"], *SIZE["mask"])),
        ("Hair_Spa_spa_towel_use.png", svg.crop(towel_hair_body(), *PT["towel_hair"], *SIZE["towel_hair"])),
        ("face_spa_babble.png", bubble_cluster(SIZE["bubble"][0])),
        ("WaterDrops.png", drop_doc(*SIZE["drop_px"])),
        ("Pimpal.png", probe_doc()),
        ("Hair_Spa_hand.png", _tool("Hair_Spa_hand.png", hand_body(False))),
        ("face_spa_Shower_Use.png", _tool("face_spa_Shower_Use.png", shower_body())),
        ("Hair_Spa_spa_dryer_use.png", _tool("Hair_Spa_spa_dryer_use.png", dryer_body())),
        ("Hair_Spa_towel_Use.png", _tool("Hair_Spa_towel_Use.png", towel_body())),
    ]
    for k in range(1, 5):
        out.append((f"Hair_Spa_spa_water_hair_{k}.png",
                    svg.crop(G.hairspa_hair(EYES, SCALE, wet=k), *PT["wet"], *SIZE["wet"])))
    for n in range(1, 7):
        out.append((f"HairSpa_button_{n}.png", button(n)))
    return [(name, G.stable_ids(text)) for name, text in out]


_e = SC.sheet_row


def _base(hair="Hair_Spa_spa_hair_1.png", hair_pt=None):
    return [_e("Hair_Spa_spa_bg.jpg", (384, 512)),
            _e("hairspacharacter.png", PT["body"], z=1),
            _e("Hair_Spa_spa_character_dust_mask.png", PT["dust"], z=1),
            _e(hair, hair_pt or PT["hair"], z=1)]


def _panel(first=1):
    rows = [_e("MakeUp_MainPanel.png", (384, 125), z=10)]
    for k in range(3):
        n = first + k
        if n <= 6:
            rows.append(_e(f"HairSpa_button_{n}.png", (90 + k * 300, 192), z=11))
    return rows


def sheets():
    start = _base() + _panel(1)
    lather = (_base() + [_e("face_spa_babble.png", p, z=3) for p in BUBBLES]
              + [_e("Hair_Spa_hand.png", (560, 700), z=100), _e("Pimpal.png", (560, 700), z=101)] + _panel(1))
    wet = (_base() + [_e("Hair_Spa_spa_water_hair_2.png", PT["wet"], z=1)]
           + [_e("face_spa_babble.png", p, z=3) for p in BUBBLES[::3]]
           + [_e("face_spa_Shower_Use.png", (520, 700), anchor=(0.9, 0.2), z=10),
              _e("Pimpal.png", (520, 850), z=101)] + _panel(2))
    mask = (_base() + [_e("Hair_Spa_spa_panel_bottle_2_use.png", PT["mask"], z=1)]
            + [_e("WaterDrops.png", p, 2.0, z=2) for p in BUBBLES]
            + [_e("Hair_Spa_hand.png", (300, 640), z=100)] + _panel(3))
    dry = (_base("Hair_Spa_spa_hair_2.png", PT["hair2"]) + [_e("WaterDrops.png", p, 2.0, z=2) for p in BUBBLES[14:]]
           + [_e("Hair_Spa_spa_dryer_use.png", (420, 720), anchor=(0.245, 0.8), z=100),
              _e("Pimpal.png", (270, 720), 5.0, z=101)] + _panel(4))
    towel = (_base("Hair_Spa_spa_towel_use.png", PT["towel_hair"])
             + [_e("Hair_Spa_towel_Use.png", (600, 560), z=100)] + _panel(4))
    return {"hairspa": start, "hairspa_lather": lather, "hairspa_wet": wet, "hairspa_mask": mask,
            "hairspa_dry": dry, "hairspa_towel": towel}
