"""Face spa pictures: the spa room, the girl with a towel on her head, what is
wrong with her face (dirt, dark circles, stray brow hairs, pimples), the two
masks, the eleven tools, their hit marker and the tool strip pieces.

Every layer of the face is cut out of one drawing made in design coordinates
(svg.crop at the point where the scene places it), so it lines up with the
girl by construction. Sizes that hit tests depend on: assets/sizes/facespa.md.
"""

import math

from art import girl as G
from art import palette as P
from art import svg

EYES = G.FACESPA_EYES
MOUTH = G.MOUTH_FACESPA

# Where the scene puts things (design points, y up).
PT = {
    "bg": (384, 512),
    "whites": (383.001221, 642.785156),
    "balls": (382.002869, 634.79834),
    "char": (385, 483),
    "towel": (376.012695, 777.563843),
    "lips": (385.996307, 479.054138),
    "dirt": (384.997955, 608.841003),
    "dark_l": (281.168488, 620.821289),
    "dark_r": (485.832306, 621.819641),
    "mask": (394.981567, 598.857361),
    "cuc_l": (279.171753, 640.788452),
    "cuc_r": (483.835602, 639.7901),
}
HAIRS = [  # (file, point, rotation the scene gives it)
    ("Hair-1_Right-Wyw-Brow.png", (268.189819, 731.639282), 0),
    ("Hair-2_Left-Eye-Brow.png", (284.163544, 724.650757), 0),
    ("hair-3_Left-Eye-Brow.png", (333.083221, 717.66217), 180),
    ("Hair-1_Right-Wyw-Brow.png", (452.886414, 711.672058), 0),
    ("Hair-2_Right-Eye-Brow.png", (487.829071, 722.654053), 0),
    ("Hair-3_Right-Eye-Brow.png", (526.765137, 717.66217), 0),
]
PIMPLES = [(395.979919, 723.652344), (323.099609, 722.668762), (361.037323, 601.852417),
           (468.860199, 495.027924), (398.974976, 403.178741), (290.232437, 491.034454)]
DROPS = [(370.99469, 680.696655), (500, 480), (420.912689, 505.011505), (350.025818, 550.896729),
         (265.165192, 500.914734)]

# Picture sizes (design units at the scene's scale pair of 1).
SIZE = {
    "whites": (350, 124),
    "balls": (300, 104),
    "char": (740, 966),
    "towel": (640, 480),
    "dirt": (470, 520),
    "dark": (132, 112),
    "mask": (470, 540),
    "hair": (30, 48),
    "pimple": (36, 36),
    "red": (46, 46),
    "drop": (30, 42),
    "cucumber_eye": (136, 136),
    "cucumber_plate": (100, 100),
    "plate": (200, 112),
    "marker": (60, 60),
    "panel": (768, 200),
}

# Tool pictures: (width, height) and the working tip as an offset from the
# picture centre in design units (x right, y UP) - the hit marker's offset in
# the scene, so the marker sits exactly on the part that does the work.
TOOLS = {
    "Applier.png": ((150, 150), (0, 0)),
    "Shower.png": ((220, 220), (-80, 70)),
    "Eye Dark Part Remover.png": ((150, 150), (-45, 40)),
    "Twizzer_use 2.png": ((150, 150), (-50, 50)),
    "Pimple Remover_Use.png": ((290, 110), (-120, 30)),
    "Pimple Dot remover.png": ((140, 90), (-50, 20)),
    "Cream 2 Applier.png": ((150, 150), (0, 0)),
    "Stemer.png": ((200, 200), (0, 30)),
}


def _tip(name):
    (w, h), (dx, dy) = TOOLS[name]
    return w / 2 + dx, h / 2 - dy


# ------------------------------------------------------------------ the room

def background():
    w, h = 768, 1024
    b = []
    gid, gd = svg.linear([(0, "#E9FBF5"), (1, "#D3F3EA")])
    b.append(f'<defs>{gd}</defs><rect width="{w}" height="{h}" fill="url(#{gid})"/>')
    # tiles on the wall
    tile = 64
    for r in range(0, 12):
        for c in range(0, 13):
            x, y = c * tile + (tile / 2 if r % 2 else 0) - tile / 2, r * tile
            shade = "#FFFFFF" if (r + c) % 3 else "#CBEFE4"
            b.append(svg.rrect(x + 3, y + 3, tile - 6, tile - 6, 10, shade, "#BFE6DA", 2,
                               'opacity="0.75"'))
    # a soft window of light behind the girl
    rid, rd = svg.radial([(0, "#FFFFFF", 0.9), (1, "#FFFFFF", 0)], 0.5, 0.5, 0.5)
    b.append(f'<defs>{rd}</defs><ellipse cx="384" cy="430" rx="380" ry="360" fill="url(#{rid})"/>')
    # a wooden shelf with rolled towels and a candle, top left
    b.append(svg.rrect(20, 190, 190, 18, 8, "#E2B07E", "#B07B4E", 3))
    for i, col in enumerate((P.ROSE_PALE, P.LILAC_PALE, "#FFFFFF")):
        cx = 60 + i * 50
        b.append(svg.circle(cx, 166, 24, col, P.darker(col, 0.25), 3))
        b.append(svg.circle(cx, 166, 10, "none", P.darker(col, 0.2), 3))
    # top right: a round mirror-like porthole window with sky
    b.append(svg.circle(640, 150, 92, "#FFFFFF", "#9FD9C9", 10))
    sid, sd = svg.linear([(0, P.SKY_PALE), (1, "#FFFFFF")])
    b.append(f'<defs>{sd}</defs>' + svg.circle(640, 150, 80, f"url(#{sid})"))
    b.append(svg.ellipse(615, 160, 36, 14, "#FFFFFF") + svg.ellipse(660, 130, 26, 10, "#FFFFFF"))
    # plants in pots on both sides, low on the wall
    for x, flip in ((70, 1), (700, -1)):
        b.append(_plant(x, 800, flip))
    # candles and stones on the floor line
    b.append(f'<rect x="0" y="880" width="768" height="144" fill="#F7E3D2"/>')
    b.append('<rect x="0" y="876" width="768" height="8" fill="#E8C8AE"/>')
    return svg.doc(w, h, "".join(b))


def _plant(x, y, flip):
    leaf = P.mix(P.MINT, "#3FAF7F", 0.45)
    out = []
    for i, (a, l) in enumerate(((-60, 150), (-30, 190), (0, 210), (28, 180), (58, 140), (-12, 120))):
        r = math.radians(a - 90)
        ex, ey = x + l * math.cos(r) * flip, y - 40 + l * math.sin(r)
        mx, my = x + l * 0.5 * math.cos(r) * flip, y - 40 + l * 0.5 * math.sin(r)
        nx, ny = -math.sin(r) * 26, math.cos(r) * 26
        d = (f"M{svg.f(x)},{svg.f(y - 40)} Q{svg.f(mx + nx)},{svg.f(my + ny)} {svg.f(ex)},{svg.f(ey)} "
             f"Q{svg.f(mx - nx)},{svg.f(my - ny)} {svg.f(x)},{svg.f(y - 40)} Z")
        out.append(svg.path(d, P.lighter(leaf, 0.1 * (i % 3)), P.darker(leaf, 0.3), 3))
    pot = P.PEACH
    out.append(svg.path(f"M{x - 54},{y - 50} L{x + 54},{y - 50} L{x + 40},{y + 40} Q{x},{y + 52} {x - 40},{y + 40} Z",
                        pot, P.darker(pot, 0.3), 3.5))
    out.append(svg.rrect(x - 60, y - 62, 120, 22, 10, P.lighter(pot, 0.2), P.darker(pot, 0.3), 3.5))
    return "".join(out)


# ------------------------------------------------------------------ the girl

def character_body():
    """The girl, her hair tucked into the towel; a lock at each temple peeks
    out under it, so she keeps her chestnut hair in this scene too."""
    locks = []
    for s in (-1, 1):
        d = (f"M{s * 232},-100 C{s * 248},-50 {s * 240},-6 {s * 210},26 C{s * 204},30 {s * 198},24 {s * 204},18 "
             f"C{s * 220},-6 {s * 218},-50 {s * 198},-100 Z")
        locks.append(svg.path(d, G.HAIR, P.darker(G.HAIR, 0.35), 4))
        locks.append(svg.path(f"M{s * 224},-80 C{s * 232},-50 {s * 228},-20 {s * 214},6", "none",
                              P.lighter(G.HAIR, 0.3), 4, 'opacity="0.7"'))
    return (G.close_face(EYES, MOUTH, hair=None, top="robe", top_colour="#FFFFFF", mouth_shape="smile")
            + svg.group("".join(locks), G.face_transform(EYES, 1.0)))


def towel_body():
    """A turban towel: soft pink, wrapped over the head, its front edge above
    the brows and its sides over the tops of the ears."""
    t = G.face_transform(EYES, 1.0)
    col = "#FFB6D3"
    dark = P.darker(col, 0.25)
    gid, gd = svg.linear([(0, P.lighter(col, 0.45)), (0.6, col), (1, P.darker(col, 0.08))])
    o = [f'<g transform="{t}"><defs>{gd}</defs>']
    # the back of the wrap and the twist on top
    o.append(svg.path("M-262,-40 C-300,-250 -150,-350 10,-352 C180,-354 300,-250 262,-40 "
                      "C250,-90 230,-130 200,-150 C120,-136 -120,-136 -200,-150 C-232,-130 -252,-90 -262,-40 Z",
                      f"url(#{gid})", dark, 4))
    o.append(svg.path("M-40,-290 C20,-392 170,-380 190,-290 C160,-326 60,-336 10,-280 Z",
                      P.lighter(col, 0.2), dark, 4))
    # the rolled front band across the forehead
    o.append(svg.path("M-250,-70 C-240,-150 -140,-190 0,-190 C140,-190 240,-150 250,-70 "
                      "C236,-110 200,-140 150,-150 C80,-164 -80,-164 -150,-150 C-200,-140 -236,-110 -250,-70 Z",
                      P.lighter(col, 0.25), dark, 4))
    # terry texture and a stripe
    o.append(svg.path("M-230,-236 C-120,-300 120,-300 236,-236", "none", "#FFFFFF", 10,
                      'opacity="0.55"'))
    for x, y in ((-150, -250), (-60, -290), (60, -300), (160, -260), (-200, -180), (200, -190),
                 (-100, -220), (100, -230), (0, -250)):
        o.append(svg.circle(x, y, 5, "#FFFFFF", extra='opacity="0.45"'))
    o.append(svg.highlight(-120, -300, 60, 16, 0.5, -18))
    o.append("</g>")
    return "".join(o)


def dirt_body():
    """Grey-green smudges: funny, not gross."""
    t = G.face_transform(EYES, 1.0)
    col = "#8FA074"
    o = [f'<g transform="{t}">']
    blobs = [(-150, 100, 46, 30, -10), (150, 110, 40, 28, 12), (0, -130, 60, 22, 4), (-20, 70, 24, 18, 0),
             (60, 230, 40, 18, -6), (-80, 230, 26, 14, 8), (170, -20, 20, 30, 0), (-176, -30, 18, 26, 0)]
    for i, (x, y, rx, ry, rot) in enumerate(blobs):
        rid, rd = svg.radial([(0, col, 0.75), (0.7, col, 0.5), (1, col, 0)])
        o.append(f'<defs>{rd}</defs><ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="url(#{rid})" '
                 f'transform="rotate({rot} {x} {y})"/>')
        # a few specks in each smudge
        for k in range(3):
            a = (i * 2.1 + k * 2.4)
            o.append(svg.circle(x + math.cos(a) * rx * 0.55, y + math.sin(a) * ry * 0.5, 4 + (k % 2) * 2,
                                P.darker(col, 0.2), extra='opacity="0.7"'))
    o.append("</g>")
    return "".join(o)


def dark_circle_body(side):
    t = G.face_transform(EYES, 1.0)
    cx = side * 100
    col = "#8E6FA8"
    rid, rd = svg.radial([(0, col, 0.75), (0.6, col, 0.45), (1, col, 0)], 0.5, 0.35, 0.6)
    d = (f"M{cx - 52},{44} C{cx - 36},{72} {cx + 36},{72} {cx + 52},{44} "
         f"C{cx + 40},{96} {cx - 40},{96} {cx - 52},{44} Z")
    return (f'<g transform="{t}"><defs>{rd}</defs>'
            f'<path d="{d}" fill="url(#{rid})"/>'
            f'<path d="M{cx - 40},{62} Q{cx},{84} {cx + 40},{62}" fill="none" stroke="{P.darker(col, 0.1)}" '
            f'stroke-width="4" stroke-linecap="round" opacity="0.5"/></g>')


def mask_shape():
    """The area a face mask covers, in face units: below the towel's front
    edge, leaving the eyes and the mouth free (clipped to the face outline)."""
    outer = ("M-270,-92 C-224,-136 -120,-144 0,-146 C120,-144 224,-136 270,-92 "
             "L270,420 L-270,420 Z")
    eyes = []
    for s in (-1, 1):
        cx = s * 100
        eyes.append(f"M{cx - 74},0 C{cx - 74},-62 {cx + 74},-62 {cx + 74},0 C{cx + 74},58 {cx - 74},58 {cx - 74},0 Z")
    mx, my = MOUTH
    mouth = (f"M{mx - 70},{my} C{mx - 70},{my - 44} {mx + 70},{my - 44} {mx + 70},{my} "
             f"C{mx + 70},{my + 40} {mx - 70},{my + 40} {mx - 70},{my} Z")
    return outer + " " + " ".join(eyes) + " " + mouth


def mask_body(kind):
    """Green clay (kind "clay") or white cream (kind "cream"), semi-opaque so
    the player sees it go on and come off."""
    t = G.face_transform(EYES, 1.0)
    if kind == "clay":
        col, line, op = "#8FD68A", "#5FAE62", 0.88
    else:
        col, line, op = "#FFFDF8", "#E9DCCB", 0.93
    gid, gd = svg.linear([(0, P.lighter(col, 0.25)), (1, P.darker(col, 0.06))])
    cid = svg.uid("clip")
    o = [f'<g transform="{t}"><defs>{gd}<clipPath id="{cid}"><path d="{G.face_path(MOUTH)}"/></clipPath></defs>',
         f'<g clip-path="url(#{cid})">',
         f'<path d="{mask_shape()}" fill="url(#{gid})" fill-rule="evenodd" opacity="{op}" '
         f'stroke="{line}" stroke-width="5" stroke-linejoin="round"/>']
    # smooth swirls of the product
    swirls = ["M-180,-100 q40,-30 80,0 t80,0", "M40,-110 q40,-26 80,0 t60,4", "M-190,100 q30,-24 60,0 t60,0",
              "M110,110 q30,-24 60,0 t40,0", "M-60,250 q30,-20 60,0 t60,0", "M-30,60 q20,-14 40,0"]
    for d in swirls:
        o.append(svg.path(d, "none", line, 5, 'opacity="0.55"'))
    if kind == "clay":
        for x, y in ((-150, -60), (150, -70), (-120, 170), (140, 190), (0, 200), (-30, -140), (80, 40)):
            o.append(svg.circle(x, y, 6, "#C4EDC0", extra='opacity="0.9"'))
    else:
        for x, y in ((-150, -60), (150, -70), (-120, 170), (140, 190), (0, 210)):
            o.append(svg.highlight(x, y, 22, 8, 0.7, -15))
    o.append("</g></g>")
    return "".join(o)


# ------------------------------------------------------------------ small targets

def brow_hair(lean, up=True):
    """One stray eyebrow hair, centred on the brow (where the scene puts it) and
    sticking out of it upward with a little flick; `up` False draws it pointing
    down, for the one picture the scene turns 180."""
    w, h = SIZE["hair"]
    col = "#4A2A1A"              # a shade darker than the brow, so it stands out of it
    cx, cy = w / 2, h / 2
    d = (f"M{cx - 1 * lean},{cy + 8} C{cx + 2 * lean},{cy - 4} {cx - 4 * lean},{cy - 12} {cx + 2 * lean},{cy - 20} "
         f"q{4 * lean},-4 {7 * lean},-1")
    body = (svg.path(d, "none", "#FFFFFF", 7.5, 'opacity="0.35"')
            + svg.path(d, "none", col, 3.6))
    if not up:
        body = svg.group(body, f"rotate(180 {cx} {cy})")
    return svg.doc(w, h, body)


def pimple():
    w, h = SIZE["pimple"]
    col = "#FF8FA6"
    gid, gd = svg.radial([(0, "#FFE2E8"), (0.55, col), (1, P.darker(col, 0.15))], 0.42, 0.38, 0.6)
    body = (f"<defs>{gd}</defs>" + svg.circle(18, 19, 14, f"url(#{gid})", P.darker(col, 0.3), 2.5)
            + svg.circle(13, 13, 4.5, "#FFFFFF", extra='opacity="0.85"'))
    return svg.doc(w, h, body)


def red_spot():
    w, h = SIZE["red"]
    col = "#F26D7D"
    gid, gd = svg.radial([(0, col, 0.85), (0.6, col, 0.5), (1, col, 0)])
    return svg.doc(w, h, f"<defs>{gd}</defs>" + svg.circle(23, 23, 22, f"url(#{gid})"))


def water_drop(w=30, h=42):
    col = P.SKY
    gid, gd = svg.linear([(0, P.lighter(col, 0.55)), (1, P.darker(col, 0.1))])
    s = w / 30.0
    d = (f"M{15 * s},{2 * s} C{20 * s},{14 * s} {28 * s},{22 * s} {28 * s},{29 * s} "
         f"C{28 * s},{36.5 * s} {22 * s},{40 * s} {15 * s},{40 * s} C{8 * s},{40 * s} {2 * s},{36.5 * s} "
         f"{2 * s},{29 * s} C{2 * s},{22 * s} {10 * s},{14 * s} {15 * s},{2 * s} Z")
    body = (f"<defs>{gd}</defs>" + svg.path(d, f"url(#{gid})", P.darker(col, 0.3), 2.5 * s)
            + svg.ellipse(10 * s, 28 * s, 3.5 * s, 6 * s, "#FFFFFF", extra='opacity="0.85"'))
    return svg.doc(w, h * s / s, body)


def cucumber(size):
    """A cucumber slice: dark green rind, pale flesh, a ring of seeds."""
    c = size / 2
    r = c * 0.94
    rind, flesh = "#4FA35B", "#D8F5B8"
    gid, gd = svg.radial([(0, "#F4FFE6"), (0.7, flesh), (1, P.darker(flesh, 0.08))])
    o = [f"<defs>{gd}</defs>", svg.circle(c, c, r, rind, P.darker(rind, 0.3), max(3, size * 0.03)),
         svg.circle(c, c, r * 0.86, f"url(#{gid})")]
    for i in range(8):
        a = i * math.pi / 4
        x, y = c + math.cos(a) * r * 0.45, c + math.sin(a) * r * 0.45
        o.append(f'<ellipse cx="{svg.f(x)}" cy="{svg.f(y)}" rx="{svg.f(r * 0.07)}" ry="{svg.f(r * 0.13)}" '
                 f'fill="#B9DE8E" transform="rotate({i * 45 + 90} {svg.f(x)} {svg.f(y)})"/>')
    o.append(svg.circle(c, c, r * 0.12, "#C7E89F"))
    o.append(svg.highlight(c - r * 0.35, c - r * 0.45, r * 0.35, r * 0.12, 0.6))
    return svg.doc(size, size, "".join(o))


def plate():
    w, h = SIZE["plate"]
    col = "#FFFFFF"
    rim = P.ROSE
    gid, gd = svg.radial([(0, "#FFFFFF"), (1, "#F1E6F0")])
    body = (f"<defs>{gd}</defs>" + svg.ellipse(100, 62, 94, 46, P.darker(rim, 0.2), extra='opacity="0.3"')
            + svg.ellipse(100, 56, 94, 46, col, P.darker(rim, 0.15), 4)
            + svg.ellipse(100, 56, 66, 30, f"url(#{gid})", P.lighter(rim, 0.45), 3)
            + svg.path("M30,40 Q100,8 170,40", "none", "#FFFFFF", 6, 'opacity="0.8"'))
    return svg.doc(w, h, body)


def marker():
    w, h = SIZE["marker"]
    return svg.doc(w, h, svg.polygon(svg.star_points(30, 32, 28), "#FF4D5E", "#C22E45", 3))


def bottom_panel():
    """The tool tray: opaque soft pink with a rounded rose rim on top."""
    w, h = SIZE["panel"]
    gid, gd = svg.linear([(0, "#FFD3E6"), (1, "#FFB6D3")])
    body = (f"<defs>{gd}</defs>"
            + svg.rrect(-20, 22, w + 40, h + 20, 30, f"url(#{gid})", P.darker(P.ROSE, 0.1), 4)
            + svg.rrect(-20, 8, w + 40, 34, 17, P.lighter(P.ROSE, 0.25), P.darker(P.ROSE, 0.15), 4)
            + svg.rrect(20, 14, w - 40, 8, 4, "#FFFFFF", extra='opacity="0.6"'))
    for x in range(40, w, 96):
        body += svg.circle(x, 120, 8, "#FFFFFF", extra='opacity="0.35"')
    return svg.doc(w, h, body)


# ------------------------------------------------------------------ tools

def _tool_doc(name, body):
    (w, h), _ = TOOLS[name]
    return svg.doc(w, h, body)


def applier(clay=True):
    """A flat mask brush loaded with product (green clay or white cream); the
    middle of the bristles is the picture's centre, where the marker sits."""
    name = "Applier.png" if clay else "Cream 2 Applier.png"
    handle = P.LILAC if clay else P.SKY
    dollop = "#8FD68A" if clay else "#FFFDF8"
    k = 12 * 0.7071
    o = [f'<g transform="translate({svg.f(75 + k)} {svg.f(75 + k)}) rotate(45)">',
         svg.rrect(28, -9, 56, 18, 9, handle, P.darker(handle, 0.3), 3.5),
         svg.rrect(36, -5, 38, 5, 2.5, "#FFFFFF", extra='opacity="0.5"'),
         svg.circle(76, 0, 4, P.darker(handle, 0.25)),
         svg.rrect(12, -16, 20, 32, 6, "#E4E6F2", "#9C9CB8", 3),
         svg.path("M14,-20 L-26,-24 Q-40,-24 -40,-10 L-40,10 Q-40,24 -26,24 L14,20 Z", "#FFF6EA", "#CDB8A0", 3),
         svg.path("M-6,-20 L-6,20 M4,-19 L4,19", "none", "#E8D8C4", 2.5),
         svg.path("M-18,-26 C-34,-30 -50,-20 -46,-4 C-52,10 -40,28 -22,24 C-14,30 -4,20 -10,8 "
                  "C-2,-2 -6,-22 -18,-26 Z", dollop, P.darker(dollop, 0.25), 3),
         svg.highlight(-30, -10, 8, 4, 0.85, 0),
         "</g>"]
    return _tool_doc(name, "".join(o))


def shower():
    """A pink hand shower: the round head (the working part) top-left, facing
    down, where the hit marker and the spray sit; the handle runs down-right."""
    name = "Shower.png"
    hx, hy = _tip(name)          # (30, 40)
    col = P.ROSE
    o = [svg.path(f"M{hx + 24},{hy + 22} C{hx + 64},{hy + 44} {hx + 112},{hy + 102} 198,198", "none",
                  P.darker(col, 0.3), 36),
         svg.path(f"M{hx + 24},{hy + 22} C{hx + 64},{hy + 44} {hx + 112},{hy + 102} 198,198", "none", col, 27),
         svg.path(f"M{hx + 44},{hy + 30} C{hx + 84},{hy + 58} {hx + 122},{hy + 108} 190,180", "none",
                  "#FFFFFF", 6, 'opacity="0.45"'),
         svg.circle(198, 198, 14, P.lighter(col, 0.2), P.darker(col, 0.3), 3.5)]
    gid, gd = svg.radial([(0, P.lighter(col, 0.5)), (0.7, col), (1, P.darker(col, 0.12))], 0.4, 0.35, 0.7)
    o.append(f"<defs>{gd}</defs>")
    o.append(svg.circle(hx + 6, hy + 2, 35, f"url(#{gid})", P.darker(col, 0.3), 4))
    # nozzle face with holes, lower part of the head, just above the spray point
    o.append(svg.ellipse(hx + 6, hy + 20, 27, 14, P.lighter(col, 0.6), P.darker(col, 0.25), 3))
    for dx, dy in ((-16, 18), (-5, 22), (6, 22), (17, 18), (-10, 13), (0, 15), (11, 13)):
        o.append(svg.circle(hx + dx + 6, hy + dy + 2, 2.6, P.SKY))
    o.append(svg.highlight(hx - 10, hy - 16, 16, 8, 0.8, -25))
    return _tool_doc(name, "".join(o))


def dark_remover():
    """An eye roll-on pen: the cool metal ball is the tip (top-left)."""
    name = "Eye Dark Part Remover.png"
    tx, ty = _tip(name)           # (30, 35)
    col = P.LILAC
    ex, ey = 132, 132
    ang = math.degrees(math.atan2(ey - ty, ex - tx))
    length = math.hypot(ex - tx, ey - ty)
    o = [f'<g transform="translate({svg.f(tx)},{svg.f(ty)}) rotate({svg.f(ang)})">',
         svg.rrect(14, -17, length - 14, 34, 17, col, P.darker(col, 0.3), 3.5),
         svg.rrect(24, -12, length - 40, 8, 4, "#FFFFFF", extra='opacity="0.5"'),
         svg.rrect(length - 46, -19, 40, 38, 16, P.lighter(col, 0.3), P.darker(col, 0.3), 3.5),
         svg.rrect(8, -13, 18, 26, 6, "#E8E8F4", "#9C9CB8", 3),
         svg.circle(0, 0, 15, "#F4F7FF", "#8E97B8", 3.5),
         svg.circle(-5, -5, 5, "#FFFFFF"),
         svg.star(length * 0.55, 0, 9, "#FFFFFF", None, 0),
         "</g>"]
    return _tool_doc(name, "".join(o))


def tweezers():
    """Toy tweezers: two rose arms joined bottom-right, their tips meeting
    top-left, where the marker sits."""
    name = "Twizzer_use 2.png"
    tx, ty = _tip(name)           # (25, 25)
    col = "#FF8FB8"
    a_end, b_end = (tx - 4, ty + 12), (tx + 12, ty - 4)
    o = []
    for (ex, ey), shade in ((a_end, col), (b_end, P.lighter(col, 0.2))):
        o.append(svg.path(f"M134,134 Q{(ex + 134) / 2 + 6},{(ey + 134) / 2 + 6} {ex},{ey}", "none",
                          P.darker(col, 0.3), 16))
        o.append(svg.path(f"M134,134 Q{(ex + 134) / 2 + 6},{(ey + 134) / 2 + 6} {ex},{ey}", "none", shade, 10))
        o.append(svg.circle(ex, ey, 5, "#B9BDD6", "#8C95B8", 2))
    o.append(svg.circle(134, 134, 12, col, P.darker(col, 0.3), 3))
    o.append(svg.circle(130, 130, 4, "#FFFFFF", extra='opacity="0.7"'))
    o.append(svg.path("M96,112 L70,86 M112,96 L86,70", "none", "#FFFFFF", 3, 'opacity="0.6"'))
    return _tool_doc(name, "".join(o))


def pimple_remover():
    """A long mint wand with a soft round loop at the left end (the tip)."""
    name = "Pimple Remover_Use.png"
    (w, h), _ = TOOLS[name]
    tx, ty = _tip(name)           # (25, 25)
    col = P.MINT
    o = [svg.path(f"M{tx + 14},{ty + 8} L{w - 40},{h - 36}", "none", P.darker(col, 0.3), 26),
         svg.path(f"M{tx + 14},{ty + 8} L{w - 40},{h - 36}", "none", col, 19),
         svg.path(f"M{tx + 36},{ty + 10} L{w - 60},{h - 42}", "none", "#FFFFFF", 5, 'opacity="0.5"'),
         svg.rrect(w - 120, h - 58, 110, 42, 21, P.lighter(col, 0.25), P.darker(col, 0.3), 4,
                   f'transform="rotate(11 {w - 65} {h - 37})"'),
         svg.circle(w - 92, h - 44, 5, "#FFFFFF", extra='opacity="0.8"'),
         svg.circle(w - 70, h - 40, 5, "#FFFFFF", extra='opacity="0.8"'),
         svg.circle(w - 48, h - 36, 5, "#FFFFFF", extra='opacity="0.8"'),
         svg.circle(tx, ty, 16, "none", "#8C95B8", 8),
         svg.circle(tx, ty, 16, "none", "#EEF1FF", 4)]
    return svg.doc(w, h, "".join(o))


def dot_remover():
    """A cotton bud with pink ointment; the bud is the tip."""
    name = "Pimple Dot remover.png"
    (w, h), _ = TOOLS[name]
    tx, ty = _tip(name)           # (20, 25)
    o = [svg.path(f"M{tx + 10},{ty + 5} L{w - 12},{h - 16}", "none", "#B7A6C9", 11),
         svg.path(f"M{tx + 10},{ty + 5} L{w - 12},{h - 16}", "none", P.SKY, 7),
         svg.ellipse(tx, ty, 17, 12, "#FFFFFF", "#C9B8D3", 3, f'transform="rotate(22 {tx} {ty})"'),
         svg.ellipse(tx - 3, ty - 2, 10, 7, "#FF9EC4", extra=f'transform="rotate(22 {tx} {ty})"'),
         svg.ellipse(w - 12, h - 16, 13, 10, "#FFFFFF", "#C9B8D3", 3, f'transform="rotate(22 {w - 12} {h - 16})"')]
    return svg.doc(w, h, "".join(o))


def cream_jar():
    """The cream pot on the tool strip: a round jar full of white cream."""
    w, h = 170, 150
    col = P.SKY
    gid, gd = svg.linear([(0, P.lighter(col, 0.35)), (1, P.darker(col, 0.1))], 0, 0, 1, 0)
    o = [f"<defs>{gd}</defs>",
         svg.shadow(85, 138, 70, 10),
         svg.path("M20,60 L26,122 Q85,146 144,122 L150,60 Z", f"url(#{gid})", P.darker(col, 0.3), 4),
         svg.ellipse(85, 60, 65, 20, "#FFFFFF", P.darker(col, 0.3), 4),
         svg.path("M40,62 Q60,30 85,48 Q110,20 130,60 Q85,76 40,62 Z", "#FFFDF8", "#E6DACB", 3),
         svg.path("M76,44 q8,-16 18,-6", "none", "#E6DACB", 3),
         svg.highlight(48, 96, 10, 22, 0.55, 0),
         svg.heart_path(85, 98, 14) and svg.path(svg.heart_path(85, 98, 14), "#FFFFFF", None, 0, 'opacity="0.85"')]
    return svg.doc(w, h, "".join(o))


def steamer():
    """A round mint facial steamer with a funnel; steam leaves the funnel's
    mouth (30 above the centre)."""
    name = "Stemer.png"
    (w, h), _ = TOOLS[name]
    mx, my = _tip(name)           # (100, 70)
    col = P.MINT
    gid, gd = svg.radial([(0, P.lighter(col, 0.45)), (0.7, col), (1, P.darker(col, 0.15))], 0.4, 0.3, 0.7)
    o = [f"<defs>{gd}</defs>",
         svg.shadow(100, 190, 76, 9),
         svg.path("M40,186 L52,150 L148,150 L160,186 Z", P.lighter(col, 0.2), P.darker(col, 0.3), 4),
         svg.ellipse(100, 136, 66, 44, f"url(#{gid})", P.darker(col, 0.3), 4),
         # funnel up to the mouth
         svg.path(f"M80,104 L{mx - 22},{my + 4} Q{mx},{my - 8} {mx + 22},{my + 4} L120,104 Z",
                  P.lighter(col, 0.35), P.darker(col, 0.3), 4),
         svg.ellipse(mx, my + 2, 24, 8, "#FFFFFF", P.darker(col, 0.3), 3),
         # a friendly face on the pot
         svg.circle(82, 136, 5, P.OUTLINE), svg.circle(118, 136, 5, P.OUTLINE),
         svg.path("M88,150 Q100,160 112,150", "none", P.OUTLINE, 3.5),
         svg.circle(70, 148, 7, P.CHEEK, extra='opacity="0.6"'), svg.circle(130, 148, 7, P.CHEEK, extra='opacity="0.6"'),
         svg.highlight(70, 116, 18, 8, 0.7, -20),
         svg.rrect(150, 120, 24, 16, 8, P.ROSE, P.darker(P.ROSE, 0.3), 3)]
    return svg.doc(w, h, "".join(o))


# ------------------------------------------------------------------ the module's interface

def pictures():
    char = character_body()
    out = [
        ("spa_I Pad Size.png", background()),
        ("Eye-White-Part.png", svg.crop(G.eye_whites(EYES), *PT["whites"], *SIZE["whites"])),
        ("Eye-Ball.png", svg.crop(G.eyeballs(EYES), *PT["balls"], *SIZE["balls"])),
        ("spa_character.png", svg.crop(char, *PT["char"], *SIZE["char"])),
        ("Towel.png", svg.crop(towel_body(), *PT["towel"], *SIZE["towel"])),
        ("Bottom-Penall.png", bottom_panel()),
        ("Face-Dirty-Mask.png", svg.crop(dirt_body(), *PT["dirt"], *SIZE["dirt"])),
        ("Hair-1_Right-Wyw-Brow.png", brow_hair(1)),
        ("Hair-2_Left-Eye-Brow.png", brow_hair(-1)),
        ("hair-3_Left-Eye-Brow.png", brow_hair(-1, up=False)),
        ("Hair-2_Right-Eye-Brow.png", brow_hair(1)),
        ("Hair-3_Right-Eye-Brow.png", brow_hair(1)),
        ("Pimple-Red-Part.png", red_spot()),
        ("Pimple.png", pimple()),
        ("Left Eye Dark part.png", svg.crop(dark_circle_body(-1), *PT["dark_l"], *SIZE["dark"])),
        ("Right Eye Dark Part.png", svg.crop(dark_circle_body(1), *PT["dark_r"], *SIZE["dark"])),
        ("Face Mask.png", svg.crop(mask_body("clay"), *PT["mask"], *SIZE["mask"])),
        ("Cream 2 Face mask.png", svg.crop(mask_body("cream"), *PT["mask"], *SIZE["mask"])),
        ("Water_Drop.png", water_drop(*SIZE["drop"])),
        ("1471709227_Star Red.png", marker()),
        ("Applier.png", applier(True)),
        ("Cream 2 Applier.png", applier(False)),
        ("Shower.png", shower()),
        ("Eye Dark Part Remover.png", dark_remover()),
        ("Twizzer_use 2.png", tweezers()),
        ("Pimple Remover_Use.png", pimple_remover()),
        ("Pimple Remover Penal.png", pimple_remover()),
        ("Pimple Dot remover.png", dot_remover()),
        ("Cream 2.png", cream_jar()),
        ("Stemer.png", steamer()),
        ("Plate.png", plate()),
        ("Cuce 1 Plate.png", cucumber(SIZE["cucumber_plate"][0])),
        ("Cuce 2 Plate.png", cucumber(SIZE["cucumber_plate"][0])),
        ("LEft Cuce Use.png", cucumber(SIZE["cucumber_eye"][0])),
        ("Right Cuce Use.png", cucumber(SIZE["cucumber_eye"][0])),
    ]
    return [(name, G.stable_ids(text)) for name, text in out]


def _e(name, p, s=1.0, anchor=(0.5, 0.5), z=0):
    return (name, p[0], p[1], s, s, anchor[0], anchor[1], z)


def _face_layers(dirt=True, targets=True):
    rows = [_e("spa_I Pad Size.png", PT["bg"]),
            _e("Eye-White-Part.png", PT["whites"]),
            _e("Eye-Ball.png", PT["balls"]),
            _e("spa_character.png", PT["char"]),
            _e("Towel.png", PT["towel"]),
            _e("Lips 1_Use.png", PT["lips"]),
            _e("Bottom-Penall.png", (384, -10), anchor=(0.5, 0)),
            _e("Bottom-Penall.png", (384, 140.637901))]
    if dirt:
        rows.append(_e("Face-Dirty-Mask.png", PT["dirt"]))
    if targets:
        rows += [_e(n, p) for n, p, _r in HAIRS]
        rows += [_e("Pimple-Red-Part.png", p) for p in PIMPLES]
        rows += [_e("Pimple.png", p) for p in PIMPLES]
        rows += [_e("Left Eye Dark part.png", PT["dark_l"]), _e("Right Eye Dark Part.png", PT["dark_r"])]
    return rows


def _strip(screen, rows):
    """Tool strip pictures of one screen, placed as the strip (at (0, 10))
    shows them when it has slid to that screen."""
    dx = -768 * screen
    out = []
    for name, x, y in rows:
        if 0 <= x + dx <= 768:
            out.append(_e(name, (x + dx, y + 10), z=100))
    return out


STRIP = [("Applier.png", 158.376724, 180), ("Shower.png", 550.53717, 230.496857),
         ("Eye Dark Part Remover.png", 922, 192.549347), ("Twizzer_use 2.png", 1368, 192.549347),
         ("Pimple Remover Penal.png", 1736, 192.549347), ("Plate.png", 2136, 192.549347),
         ("Pimple Dot remover.png", 2139.638855, 222.47554), ("Cream 2.png", 2458, 187.549347),
         ("Shower.png", 2699, 240.549347), ("Plate.png", 2904, 200.416504),
         ("Cuce 1 Plate.png", 2854, 200.416504), ("Cuce 2 Plate.png", 2904, 200.416504),
         ("Stemer.png", 3442, 230)]


def _tool_with_marker(name, p, marker_scale):
    (w, h), (dx, dy) = TOOLS[name]
    rows = [_e(name, p, z=500)]
    if marker_scale:
        rows.append(_e("1471709227_Star Red.png", (p[0] + dx, p[1] + dy), marker_scale, z=501))
    return rows


def sheets():
    start = _face_layers() + _strip(0, STRIP)
    mask = (_face_layers() + [_e("Face Mask.png", PT["mask"])] + [_e("Water_Drop.png", d) for d in DROPS]
            + _strip(0, STRIP) + _tool_with_marker("Applier.png", (520, 620), 0.7))
    middle = (_face_layers(dirt=False) + _strip(1, STRIP)
              + _tool_with_marker("Twizzer_use 2.png", (560, 780), 0.7)
              + _tool_with_marker("Eye Dark Part Remover.png", (300, 560), 1.0))
    cream = (_face_layers(dirt=False, targets=False) + [_e("Cream 2 Face mask.png", PT["mask"])]
             + _strip(3, STRIP) + _tool_with_marker("Shower.png", (560, 600), 0.6))
    end = (_face_layers(dirt=False, targets=False) + [_e("LEft Cuce Use.png", PT["cuc_l"], z=101),
                                                       _e("Right Cuce Use.png", PT["cuc_r"], z=101)]
           + _strip(4, STRIP) + _tool_with_marker("Stemer.png", (600, 500), 0)
           + _tool_with_marker("Pimple Remover_Use.png", (300, 320), 0.8)
           + _tool_with_marker("Pimple Dot remover.png", (600, 330), 0.8))
    return {"facespa": start, "facespa_mask": mask, "facespa_middle": middle, "facespa_cream": cream,
            "facespa_end": end}
