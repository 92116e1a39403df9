"""Underarm care pictures: the calm spa room, the girl with both arms raised,
smell clouds, hair tufts, dirt, the turmeric paste, drops, the paint brush and
sample blob, the eight tools and their buttons.

The girl comes from art/girl.py's underarm framing; the paste and the dirt are
drawn over the two underarm areas where the scene's sample points lie, and
cut out at the points where the scene places them. Sizes the hit tests depend
on: assets/sizes/underarm.md.
"""

import math

from art import girl as G
from art import palette as P
from art import spa_common as SC
from art import svg
from scenes import hairspa as HS

PT = {
    "body": (384, 512),
    "dirt": (389.990143, 638.791321),
    "paste": (384, 632.801208),
    "tuft_l": (218.272751, 532.965515),
    "tuft_r": (572.689453, 518.988464),
}
PIMPLES = [(121.432129, 617.825867), (128.42067, 834.469299), (615.618774, 633.799561),
           (580.676331, 812.505432), (51.547173, 757.595886)]
BUBBLES = [(207.290833, 528.972046), (163.363113, 601.852112), (117.438728, 675.73053),
           (75.507729, 752.604004), (55.5406, 824.485718), (129.418991, 836.466003),
           (218.272751, 860.426575), (571.691162, 821.490662), (637.582642, 794.535034),
           (704.472595, 766.581055), (702.475891, 701.687866), (667.533325, 645.779846),
           (632.59082, 590.870239), (590.659912, 528.972046)]

SIZE = {
    "dirt": (768, 500),
    "paste": (768, 560),
    "tuft": (74, 60),
    "cloud": (176, 150),
    "drop": (32, 44),
    "fire": (40, 40),
    "button": (150, 150),
}
# Tool pictures (w, h) and, where the scene offsets the hit probe from the
# picture, the working tip as an offset from the picture centre (x right, y up).
TOOL = {
    "UnderArms_sprey_Use.png": ((180, 180), (0, 0)),
    "UnderArms_Trimmer_use_1.png": ((150, 150), (0, 0)),
    "UnderArms_Trimmer_use_2.png": ((150, 150), (0, 0)),
    "Feet_Spa_soap_Use.png": ((140, 100), (0, 0)),
    "Feet_Spa_towel_Use.png": ((170, 130), (0, 0)),
    "BackSpa_pimpleRemover_Use.png": ((160, 160), (-45, 55)),
    "UnderArms_Use_Haldi.png": ((180, 180), (-40, 40)),
}

# The two underarm areas (design points, y up): what the paste and the dirt
# cover, inside the sample area of each side.
AREA_L = [(206, 496), (262, 534), (266, 600), (236, 680), (190, 760), (150, 830), (226, 872), (180, 890),
          (96, 884), (36, 868), (12, 820), (26, 740), (70, 660), (130, 580)]
AREA_R = [(590, 498), (640, 540), (690, 610), (730, 690), (750, 760), (742, 820), (690, 846), (600, 842),
          (570, 820), (640, 790), (660, 720), (610, 640), (560, 590), (548, 536)]


def _svg_pts(points):
    return [(x, 1024 - y) for x, y in points]


# ------------------------------------------------------------------ room

def background():
    w, h = 768, 1024
    o = []
    gid, gd = svg.linear([(0, "#FFF6EC"), (1, "#FDE8DA")])
    o.append(f'<defs>{gd}</defs><rect width="{w}" height="{h}" fill="url(#{gid})"/>')
    # a wide arch window with a soft sky and a few leaves
    o.append(svg.path("M170,560 L170,250 C170,110 598,110 598,250 L598,560 Z", "#FFFFFF", "#E7CDB7", 12))
    sid, sd = svg.linear([(0, P.SKY_PALE), (1, "#FFF8EF")])
    o.append(f'<defs>{sd}</defs>' + svg.path("M186,546 L186,254 C186,132 582,132 582,254 L582,546 Z",
                                               f"url(#{sid})"))
    o.append(svg.ellipse(300, 260, 60, 18, "#FFFFFF") + svg.ellipse(480, 220, 46, 14, "#FFFFFF"))
    o.append(svg.path("M384,130 L384,546 M186,340 L582,340", "none", "#E7CDB7", 8))
    # hanging plant and candles
    for x in (60, 708):
        o.append(svg.path(f"M{x},0 L{x},120", "none", "#C9A88C", 3))
        o.append(svg.ellipse(x, 140, 40, 26, P.PEACH, P.darker(P.PEACH, 0.3), 3))
        for k in range(5):
            lx = x - 40 + k * 20
            o.append(svg.path(f"M{lx},150 q{6 - k * 3},40 {-4 + k * 2},{80 + (k % 2) * 30}", "none",
                              P.mix(P.MINT, "#3FAF7F", 0.5), 7))
    o.append(svg.rrect(0, 880, w, 144, 0, "#F3DCC8"))
    o.append(svg.rrect(0, 872, w, 12, 6, "#E4C3A8"))
    for x, hh in ((90, 60), (130, 44), (650, 52), (690, 70)):
        o.append(svg.rrect(x - 14, 872 - hh, 28, hh, 8, "#FFFFFF", "#E9D5C3", 3))
        o.append(svg.ellipse(x, 866 - hh, 6, 10, P.SUNSHINE))
    return svg.doc(w, h, "".join(o))


# ------------------------------------------------------------------ girl layers

def body_picture():
    return svg.crop(G.underarm_body(), *PT["body"], 768, 1024)


def _area_path(points):
    return G.smooth_path(_svg_pts(points))


def _on_arm(side, body):
    """`body` kept within the arm of `side` (0 left, 1 right): the paste lies
    under the snapshot of the girl, which hides it only where she is."""
    clip = svg.uid("arm")
    arm = G.underarm_upper_arms()[side], G.underarm_forearms()[side]
    return (f'<clipPath id="{clip}">' + "".join(f'<path d="{d}"/>' for d in arm) + '</clipPath>'
            f'<g clip-path="url(#{clip})">{body}</g>')


def dirt_body():
    """Grey-green smudges over both underarms."""
    col = "#8FA074"
    out = []
    for side, pts in enumerate((AREA_L, AREA_R)):
        o = []
        cx = sum(p[0] for p in pts) / len(pts)
        cy = sum(p[1] for p in pts) / len(pts)
        # kept inside the area and the arm, so no smudge floats on the wall behind her
        clip = svg.uid("dc")
        o.append(f'<clipPath id="{clip}"><path d="{_area_path(pts)}"/></clipPath><g clip-path="url(#{clip})">')
        for i, (x, y) in enumerate(pts[::2]):
            # smudges part way between the middle of the area and its edge
            sx, sy = cx + (x - cx) * 0.6, 1024 - (cy + (y - cy) * 0.6)
            rid, rd = svg.radial([(0, col, 0.55), (0.7, col, 0.35), (1, col, 0)])
            o.append(f'<defs>{rd}</defs>' + svg.ellipse(sx, sy, 40 + (i % 3) * 8, 28 + (i % 2) * 8,
                                                         f"url(#{rid})"))
            for k in range(2):
                a = i * 1.7 + k * 2.9
                o.append(svg.circle(sx + math.cos(a) * 18, sy + math.sin(a) * 12, 4, P.darker(col, 0.2),
                                    extra='opacity="0.7"'))
        o.append("</g>")
        out.append(_on_arm(side, "".join(o)))
    return "".join(out)


def paste_body():
    """Turmeric paste: a warm golden layer over both underarm areas, on the
    arms only."""
    col = "#F6B73C"
    gid, gd = svg.linear([(0, "#FFD978"), (1, "#F0A52A")])
    out = [f"<defs>{gd}</defs>"]
    for side, pts in enumerate((AREA_L, AREA_R)):
        o = []
        d = _area_path(pts)
        o.append(f'<path d="{d}" fill="url(#{gid})" stroke="{P.darker(col, 0.25)}" stroke-width="4" '
                 f'opacity="0.95"/>')
        clip = svg.uid("pc")
        o.append(f'<clipPath id="{clip}"><path d="{d}"/></clipPath><g clip-path="url(#{clip})">')
        xs = [p[0] for p in pts]
        ys = [1024 - p[1] for p in pts]
        for k, y in enumerate(range(int(min(ys)), int(max(ys)), 46)):
            o.append(svg.path(f"M{min(xs) - 20 + (k % 2) * 16},{y} q24,-14 48,0 t48,0 t48,0 t48,0 t48,0 t48,0",
                              "none", "#FFE7A8", 5, 'opacity="0.7"'))
        for k in range(10):
            x = min(xs) + (max(xs) - min(xs)) * ((k * 0.37) % 1)
            y = min(ys) + (max(ys) - min(ys)) * ((k * 0.61) % 1)
            o.append(svg.circle(x, y, 4, "#D9891E", extra='opacity="0.5"'))
        o.append("</g>")
        out.append(_on_arm(side, "".join(o)))
    return "".join(out)


def tuft(side):
    """A small, funny tuft of underarm hair."""
    w, h = SIZE["tuft"]
    col = G.HAIR
    o = []
    # seven wavy strands fanning out from the skin on both sides (never meeting at the tips, which
    # read as a whisk), leaning a little away from the body
    for k in range(7):
        x0 = 19 + k * 6
        sp = (k - 3) * 4.5 + 3 * side
        hg = 24 + (k % 3) * 6
        o.append(svg.path(f"M{x0},{h - 12} c{0.2 * sp - 4:.1f},{-0.35 * hg:.1f} {0.8 * sp + 4:.1f},{-0.65 * hg:.1f} "
                          f"{sp:.1f},{-hg}", "none", col, 4))
    o.append(svg.ellipse(w / 2, h - 12, 24, 6, P.darker(G.SKIN, 0.1), extra='opacity="0.5"'))
    return svg.doc(w, h, "".join(o))


def cloud(side):
    """A wavy green smell cloud with stink lines, drifting outward."""
    w, h = SIZE["cloud"]
    col = "#A8D86A"
    dark = P.darker(col, 0.3)
    gid, gd = svg.radial([(0, P.lighter(col, 0.4)), (1, col)], 0.45, 0.4, 0.6)
    o = [f"<defs>{gd}</defs>"]
    blobs = [(60, 80, 34), (92, 62, 40), (124, 84, 32), (86, 96, 34), (40, 100, 24), (136, 108, 22)]
    g = []
    for cx, cy, r in blobs:
        g.append(svg.circle(cx, cy, r + 3, dark))
    for cx, cy, r in blobs:
        g.append(svg.circle(cx, cy, r, f"url(#{gid})"))
    o.append("".join(g))
    # stink lines and a little face-pulling "pong" squiggle
    for k, x in enumerate((52, 88, 124)):
        o.append(svg.path(f"M{x},40 q-10,-10 0,-18 t0,-18", "none", dark, 4))
    # a scrunched-up "pong" face: squeezed eyes and a wobbly mouth
    o.append(svg.path("M70,84 l10,6 l-10,6 M116,84 l-10,6 l10,6", "none", P.darker(col, 0.5), 4))
    o.append(svg.path("M78,110 q6,-6 12,0 t12,0", "none", P.darker(col, 0.5), 4))
    o.append(svg.highlight(76, 64, 14, 6, 0.55, -20))
    body = "".join(o)
    if side < 0:
        body = svg.group(body, f"translate({w} 0) scale(-1 1)")
    return svg.doc(w, h, body)


def fire():
    """The paint brush and the invisible sample points: a soft round blob whose
    alpha fades out from the middle, so each stamp erases a soft dot."""
    w, h = SIZE["fire"]
    gid, gd = svg.radial([(0, "#FFB347", 1), (0.55, "#FF9A3C", 0.85), (1, "#FF9A3C", 0)])
    return svg.doc(w, h, f"<defs>{gd}</defs>" + svg.circle(20, 20, 20, f"url(#{gid})"))


# ------------------------------------------------------------------ tools

def spray_body():
    """A spray can held slanted, its nozzle aiming up and left at the
    picture's middle, where a puff of fresh mist hangs: the mist is where the
    spray acts (the probe is under the finger, on the mist)."""
    (w, h), _ = TOOL["UnderArms_sprey_Use.png"]
    col = P.SKY
    dark = P.darker(col, 0.3)
    gid, gd = svg.linear([(0, P.darker(col, 0.05)), (0.4, P.lighter(col, 0.4)), (1, col)], 0, 0, 1, 0)
    can = [f"<defs>{gd}</defs>",
           svg.rrect(-20, -36, 40, 72, 16, f"url(#{gid})", dark, 4),
           svg.rrect(-20, -8, 40, 26, 3, P.MINT, P.darker(P.MINT, 0.3), 3),
           svg.circle(0, 5, 6, P.SUNSHINE, P.darker(P.SUNSHINE, 0.3), 2),
           svg.rrect(-13, -46, 26, 12, 5, "#E9E9F3", "#9C9CB8", 3),
           svg.rrect(-7, -54, 14, 10, 4, P.ROSE, P.darker(P.ROSE, 0.3), 3)]
    o = [svg.group("".join(can), "translate(140 140) rotate(-45)")]
    # the mist: soft white puffs around the middle, fading outwards
    rid, rd = svg.radial([(0, "#FFFFFF", 0.95), (0.6, "#F4FBFF", 0.85), (1, "#F4FBFF", 0)])
    o.append(f"<defs>{rd}</defs>")
    for cx, cy, r in ((w / 2, h / 2, 30), (w / 2 - 22, h / 2 - 10, 18), (w / 2 - 6, h / 2 - 26, 16),
                      (w / 2 + 14, h / 2 + 12, 14)):
        o.append(svg.circle(cx, cy, r, f"url(#{rid})"))
    for dx, dy in ((-34, 14), (-30, -30), (8, -38), (-44, -8)):
        o.append(svg.circle(w / 2 + dx, h / 2 + dy, 3.5, "#FFFFFF", extra='opacity="0.9"'))
    return "".join(o)


def trimmer_body(frame):
    """A chubby pink trimmer held slanted; its blade head is the picture's
    centre, where the probe is, so the child puts the blades on the tuft.
    Two frames shake it a little and move the blades."""
    col = "#FF9EC4"
    dark = P.darker(col, 0.3)
    jig = 0 if frame == 1 else 2.5
    gid, gd = svg.linear([(0, P.lighter(col, 0.4)), (1, col)])
    o = [f"<defs>{gd}</defs>",
         f'<g transform="translate({75 + jig} {75 - jig}) rotate({45 if frame == 1 else 42})">',
         svg.rrect(8, -24, 84, 48, 24, f"url(#{gid})", dark, 4),
         svg.rrect(-12, -28, 24, 56, 8, "#E9E9F3", "#9C9CB8", 3.5)]
    for k in range(7):
        y = -24 + k * 8 + (3 if frame == 2 else 0)
        o.append(svg.path(f"M-12,{y} h-7", "none", "#9C9CB8", 3))
    o.append(svg.circle(52, 0, 10, P.SUNSHINE, P.darker(P.SUNSHINE, 0.3), 3))
    o.append(svg.highlight(48, -14, 30, 5, 0.7, 0))
    o.append("</g>")
    if frame == 2:
        o.append(svg.path("M30,20 l-6,-6 M46,14 l-2,-8 M20,44 l-8,-2", "none", P.darker(col, 0.2), 3))
    return "".join(o)


def soap_body():
    col = "#FFC2DD"
    dark = P.darker(col, 0.3)
    gid, gd = svg.linear([(0, P.lighter(col, 0.4)), (1, col)])
    o = [f"<defs>{gd}</defs>", svg.shadow(70, 90, 56, 7),
         svg.rrect(14, 22, 112, 62, 28, f"url(#{gid})", dark, 4),
         svg.path(svg.heart_path(70, 52, 14), P.lighter(col, 0.6), P.darker(col, 0.15), 2.5),
         svg.highlight(44, 34, 22, 6, 0.7, -5)]
    for cx, cy, r in ((22, 22, 10), (36, 12, 7), (118, 20, 9), (106, 8, 6)):
        o.append(svg.circle(cx, cy, r, "#F4FAFF", "#9EC4F0", 2))
        o.append(svg.circle(cx - r * 0.3, cy - r * 0.3, r * 0.3, "#FFFFFF"))
    return "".join(o)


def picker_body():
    """A pimple picker wand: a soft loop at the tip (top-left), on the
    probe's offset from the picture."""
    (w, h), (dx, dy) = TOOL["BackSpa_pimpleRemover_Use.png"]
    tx, ty = w / 2 + dx, h / 2 - dy     # (35, 25)
    col = P.LILAC
    o = [svg.path(f"M{tx + 12},{ty + 12} L{w - 22},{h - 22}", "none", P.darker(col, 0.3), 22),
         svg.path(f"M{tx + 12},{ty + 12} L{w - 22},{h - 22}", "none", col, 15),
         svg.path(f"M{tx + 30},{ty + 26} L{w - 36},{h - 40}", "none", "#FFFFFF", 4, 'opacity="0.5"'),
         svg.circle(w - 22, h - 22, 14, P.lighter(col, 0.3), P.darker(col, 0.3), 3.5),
         svg.circle(tx, ty, 14, "none", "#9AA3C2", 7),
         svg.circle(tx, ty, 14, "none", "#E7EBFA", 3.5),
         svg.star(w * 0.56, h * 0.56, 8, "#FFFFFF")]
    return "".join(o)


def paste_tool_body():
    """A paintbrush loaded with turmeric paste, lying from the finger (lower
    right) up to its tip (upper left), which is where the paste goes on: the
    probe's offset from the picture. Only the bristles carry paste, so the
    golden part the child sees is the part that paints."""
    (w, h), (dx, dy) = TOOL["UnderArms_Use_Haldi.png"]
    tx, ty = w / 2 + dx, h / 2 - dy     # (50, 50), the tip in SVG units
    handle = "#B98AE0"
    paste = "#F6B73C"
    o = [svg.shadow(118, 150, 54, 7),
         # handle from behind the finger up to the ferrule
         svg.path(f"M166,166 L{tx + 34},{ty + 34}", "none", P.darker(handle, 0.3), 20),
         svg.path(f"M166,166 L{tx + 34},{ty + 34}", "none", handle, 13),
         svg.path(f"M160,156 L{tx + 44},{ty + 40}", "none", "#FFFFFF", 4, 'opacity="0.5"'),
         svg.circle(166, 166, 9, P.lighter(handle, 0.2), P.darker(handle, 0.3), 3),
         # ferrule
         svg.path(f"M{tx + 38},{ty + 38} L{tx + 20},{ty + 20}", "none", "#9C9CB8", 26),
         svg.path(f"M{tx + 38},{ty + 38} L{tx + 20},{ty + 20}", "none", "#E9E9F3", 19),
         # bristles heavy with paste, round at the tip (drawn a third larger about the ferrule)
         f'<g transform="translate({tx + 20} {ty + 20}) scale(1.35) translate({-tx - 20} {-ty - 20})">',
         svg.path(f"M{tx + 24},{ty + 8} Q{tx + 2},{ty - 14} {tx - 12},{ty - 10} "
                  f"Q{tx - 18},{ty} {tx - 10},{ty + 12} Q{tx - 14},{ty + 2} {tx + 8},{ty + 24} Z",
                  paste, P.darker(paste, 0.3), 3),
         svg.ellipse(tx - 2, ty - 2, 9, 4, "#FFE08A", extra=f'opacity="0.9" transform="rotate(-45 {tx - 2} {ty - 2})"'),
         # a drop of paste about to fall from the tip
         svg.circle(tx - 14, ty + 16, 4, paste, P.darker(paste, 0.3), 2),
         "</g>"]
    return "".join(o)


def _tool(name, body):
    (w, h), _ = TOOL[name]
    return svg.doc(w, h, body)


BUTTONS = [  # (colour, drawing, its own size)
    (P.MINT, spray_body, (120, 170)),
    (P.ROSE, lambda: trimmer_body(1), (150, 150)),
    (P.SKY, soap_body, (140, 100)),
    (P.LILAC, HS.shower_body, (180, 260)),
    (P.PEACH, HS.towel_body, (170, 130)),
    (P.SUNSHINE, picker_body, (160, 160)),
    ("#FFB347", paste_tool_body, (180, 180)),
    (P.MINT, HS.towel_body, (170, 130)),
]


def button(n):
    colour, fn, body_size = BUTTONS[n - 1]
    return SC.tool_button(n, colour, fn, body_size, SIZE["button"][0])


# ------------------------------------------------------------------ the module's interface

def pictures():
    out = [
        ("UnderArms_bg.jpg", background()),
        ("UnderArms_char.png", body_picture()),
        ("UnderArms_dart.png", svg.crop(dirt_body(), *PT["dirt"], *SIZE["dirt"])),
        ("UnderArms_Haldi.png", svg.crop(paste_body(), *PT["paste"], *SIZE["paste"])),
        ("UnderArms_bal_Left.png", tuft(-1)),
        ("UnderArms_bal_Right.png", tuft(1)),
        ("UnderArms_Smell_Left.png", cloud(-1)),
        ("UnderArms_Smell_Right.png", cloud(1)),
        ("Feet_Spa_drop_feetspa.png", HS.drop_doc(*SIZE["drop"])),
        ("fire.png", fire()),
        ("UnderArms_sprey_Use.png", _tool("UnderArms_sprey_Use.png", spray_body())),
        ("UnderArms_Trimmer_use_1.png", _tool("UnderArms_Trimmer_use_1.png", trimmer_body(1))),
        ("UnderArms_Trimmer_use_2.png", _tool("UnderArms_Trimmer_use_2.png", trimmer_body(2))),
        ("Feet_Spa_soap_Use.png", _tool("Feet_Spa_soap_Use.png", soap_body())),
        ("Feet_Spa_towel_Use.png", _tool("Feet_Spa_towel_Use.png", HS.towel_body())),
        ("BackSpa_pimpleRemover_Use.png", _tool("BackSpa_pimpleRemover_Use.png", picker_body())),
        ("UnderArms_Use_Haldi.png", _tool("UnderArms_Use_Haldi.png", paste_tool_body())),
    ]
    for n in range(1, 9):
        out.append((f"UnderArms_UnderArms_MainTool_{n}.png", button(n)))
    return [(name, G.stable_ids(text)) for name, text in out]


_e = SC.sheet_row


def _base(dirt=True, tufts=True, clouds=True, pimples=True):
    rows = [_e("UnderArms_bg.jpg", (384, 512)), _e("UnderArms_char.png", PT["body"], z=1)]
    if dirt:
        rows.append(_e("UnderArms_dart.png", PT["dirt"], z=1))
    if tufts:
        rows += [_e("UnderArms_bal_Left.png", PT["tuft_l"], z=1), _e("UnderArms_bal_Right.png", PT["tuft_r"], z=1)]
    if clouds:
        rows += [_e("UnderArms_Smell_Left.png", PT["tuft_l"], z=1),
                 _e("UnderArms_Smell_Right.png", PT["tuft_r"], z=1)]
    if pimples:
        rows += [_e("Pimpal.png", p, z=1) for p in PIMPLES]
    return rows


def _panel(first=1):
    rows = [_e("MakeUp_MainPanel.png", (384, 125), z=10)]
    for k in range(4):
        n = first + k
        if n <= 8:
            rows.append(_e(f"UnderArms_UnderArms_MainTool_{n}.png", (85 + k * 200, 165), z=11))
    return rows


def sheets():
    start = _base() + _panel(1) + [_e("UnderArms_sprey_Use.png", (330, 470), z=100)]
    trim = (_base(clouds=False) + [_e("UnderArms_Trimmer_use_1.png", (560, 540), z=100),
                                   _e("Pimpal.png", (560, 540), z=101)] + _panel(1))
    soap = (_base(clouds=False, tufts=False) + [_e("face_spa_babble.png", p, z=3) for p in BUBBLES]
            + [_e("Feet_Spa_soap_Use.png", (250, 700), z=100), _e("Pimpal.png", (250, 700), z=101)] + _panel(2))
    drops = (_base(clouds=False, tufts=False)
             + [_e("Feet_Spa_drop_feetspa.png", p, z=3) for i, p in enumerate(BUBBLES) if i % 2]
             + [_e("UnderArms_Trimmer_use_2.png", (560, 440), z=100),
                _e("BackSpa_pimpleRemover_Use.png", (180, 420), z=100),
                _e("Pimpal.png", (180 - 45, 420 + 55), z=101)] + _panel(5))
    paste = (_base(dirt=False, tufts=False, clouds=False, pimples=False)
             + [_e("UnderArms_Haldi.png", PT["paste"], z=1)]
             + [_e("UnderArms_Use_Haldi.png", (600, 760), z=100), _e("Pimpal.png", (560, 800), 4.0, z=101),
                _e("fire.png", (300, 420), 2.0, z=101)] + _panel(5))
    return {"underarm": start, "underarm_trim": trim, "underarm_soap": soap, "underarm_drops": drops, "underarm_paste": paste}
