"""Full-screen backdrops of the makeup, dress-up, boy dress-up and photo studio scenes.

Each function returns (body, defs) for a 768 x 1024 document. Backdrops stay lighter
and softer than the characters in front of them; the girl stands near x 396 with her
feet around y 900 (SVG, y down), so floors meet the wall above that line.
"""

import math
import random

from art.items_common import (linear, radial, darker, lighter, mix, fmt, star_path, sparkle,
                              heart_path)

W, H = 768, 1024


def _rect(fill, x=0, y=0, w=W, h=H, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" {extra}/>'


def _bulb(cx, cy, r=13):
    g, d = radial([(0, "#FFFFFF"), (0.45, "#FFF6C9"), (1, "#FFD54F")], cx=0.4, cy=0.4, r=0.6)
    return (f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{r * 2.1}" fill="#FFF3B0" opacity="0.35"/>'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{r}" fill="url(#{g})" stroke="#E6B93A" '
            f'stroke-width="2"/>'), d


def makeup_vanity():
    """Vanity with a lit mirror: the mirror frames the girl's head."""
    defs = []
    g_wall, d = linear([(0, "#FBE3F0"), (1, "#F6D3E6")]); defs.append(d)
    body = [_rect(f"url(#{g_wall})")]
    # soft vertical wallpaper stripes
    for x in range(0, W, 64):
        body.append(_rect("#FFFFFF", x, 0, 26, H, 'opacity="0.25"'))
    # little hearts on the wall
    rnd = random.Random(5)
    for i in range(18):
        x, y = rnd.uniform(20, 748), rnd.uniform(30, 760)
        if 60 < x < 700 and 40 < y < 720:
            continue
        body.append(f'<path d="{heart_path(x, y, 9)}" fill="#F7A8C8" opacity="0.55"/>')
    # the mirror: an arch behind the head, frame then glass
    g_frame, d = linear([(0, "#FFE9A8"), (0.5, "#F5C96A"), (1, "#E2A949")]); defs.append(d)
    g_glass, d = linear([(0, "#E9F7FF"), (0.6, "#CFEAFB"), (1, "#BFE0F5")], 0, 0, 1, 1); defs.append(d)
    arch = "M70,760 L70,300 A305,250 0 0 1 680,300 L680,760 Z"
    glass = "M100,760 L100,305 A275,222 0 0 1 650,305 L650,760 Z"
    body.append(f'<path d="{arch}" fill="url(#{g_frame})" stroke="#C98E36" stroke-width="4"/>')
    body.append(f'<path d="{glass}" fill="url(#{g_glass})" stroke="#C98E36" stroke-width="3"/>')
    # reflections on the glass
    body.append('<path d="M150,700 L150,330 Q170,200 260,140 L300,150 Q200,230 190,360 L190,700 Z" '
                'fill="#FFFFFF" opacity="0.35"/>')
    body.append('<path d="M560,700 L560,420 L585,400 L585,700 Z" fill="#FFFFFF" opacity="0.3"/>')
    # bulbs around the arch
    for i in range(13):
        a = math.pi * (1 - i / 12)
        cx = 375 + 290 * math.cos(a)
        cy = 300 - 236 * math.sin(a)
        b, d = _bulb(cx, cy); body.append(b); defs.append(d)
    for y in (380, 470, 560, 650, 740):
        for x in (85, 665):
            b, d = _bulb(x, y); body.append(b); defs.append(d)
    # table top
    g_tab, d = linear([(0, "#FFFFFF"), (0.2, "#FBD9E6"), (1, "#EFB5CC")]); defs.append(d)
    body.append(f'<rect x="0" y="760" width="{W}" height="{H - 760}" fill="url(#{g_tab})"/>')
    body.append('<rect x="0" y="760" width="768" height="14" fill="#FFFFFF" opacity="0.8"/>')
    body.append('<rect x="0" y="774" width="768" height="5" fill="#E79DBB"/>')
    # a perfume bottle and a flower pot on the corners of the table
    body.append('<rect x="20" y="690" width="46" height="72" rx="14" fill="#C9B3FF" stroke="#8E6FD6" '
                'stroke-width="3"/><rect x="34" y="672" width="18" height="20" rx="4" fill="#FFD54F" '
                'stroke="#C99A1E" stroke-width="3"/><rect x="28" y="702" width="10" height="40" rx="5" '
                'fill="#FFFFFF" opacity="0.55"/>')
    body.append('<path d="M702,762 L708,715 L756,715 L762,762 Z" fill="#FFB38A" stroke="#D9825A" '
                'stroke-width="3"/>')
    for dx, col in ((-14, "#FF6FAE"), (0, "#FFD54F"), (14, "#B58CFF")):
        body.append(f'<line x1="{732 + dx * 0.4}" y1="715" x2="{732 + dx}" y2="680" stroke="#4FA86F" '
                    f'stroke-width="3"/><circle cx="{732 + dx}" cy="676" r="9" fill="{col}" '
                    f'stroke="{darker(col)}" stroke-width="2.5"/>')
    return "".join(body), "".join(defs)


def _dress_on_hanger(cx, top, col, kind):
    o = darker(col)
    s = [f'<path d="M{cx - 16},{top + 22} Q{cx},{top + 4} {cx + 16},{top + 22}" fill="none" stroke="#B08A60" '
         f'stroke-width="3"/><path d="M{cx},{top + 10} q0,-10 7,-10" fill="none" stroke="#B08A60" '
         f'stroke-width="3"/>']
    if kind == 0:
        s.append(f'<path d="M{cx - 16},{top + 22} L{cx + 16},{top + 22} L{cx + 12},{top + 60} '
                 f'L{cx + 40},{top + 150} L{cx - 40},{top + 150} L{cx - 12},{top + 60} Z" fill="{col}" '
                 f'stroke="{o}" stroke-width="3" stroke-linejoin="round"/>')
    else:
        s.append(f'<path d="M{cx - 18},{top + 22} L{cx + 18},{top + 22} L{cx + 22},{top + 120} '
                 f'L{cx - 22},{top + 120} Z" fill="{col}" stroke="{o}" stroke-width="3" '
                 f'stroke-linejoin="round"/><line x1="{cx - 22}" y1="{top + 70}" x2="{cx + 22}" '
                 f'y2="{top + 70}" stroke="#FFFFFF" stroke-width="5" opacity="0.7"/>')
    return "".join(s)


def _wardrobe(x, w, cols):
    g, d = linear([(0, "#FFF4E6"), (1, "#F2D9C4")])
    s = [f'<rect x="{x}" y="150" width="{w}" height="660" rx="22" fill="url(#{g})" stroke="#D9A98A" '
         f'stroke-width="4"/>',
         f'<rect x="{x + 14}" y="170" width="{w - 28}" height="560" rx="14" fill="#F7E6F2" '
         f'stroke="#E2B9CF" stroke-width="3"/>',
         f'<line x1="{x + 14}" y1="206" x2="{x + w - 14}" y2="206" stroke="#C9A27E" stroke-width="5"/>']
    n = len(cols)
    for i, c in enumerate(cols):
        cx = x + 14 + (w - 28) * (i + 0.5) / n
        s.append(_dress_on_hanger(cx, 200, c, i % 2))
    s.append(f'<rect x="{x + 14}" y="744" width="{w - 28}" height="50" rx="10" fill="#F2D9C4" '
             f'stroke="#D9A98A" stroke-width="3"/><circle cx="{x + w / 2}" cy="769" r="6" fill="#D9A98A"/>')
    return "".join(s), d


def boutique():
    """Dress-up boutique: wardrobes at both sides, a curtain, a round stage under her feet."""
    defs = []
    g_wall, d = linear([(0, "#FFEFE4"), (1, "#FCE3EC")]); defs.append(d)
    body = [_rect(f"url(#{g_wall})")]
    for x in range(-20, W, 48):
        body.append(f'<circle cx="{x + 24}" cy="40" r="5" fill="#F9C9DA" opacity="0.8"/>')
    for y in range(90, 820, 80):
        for x in range(24, W, 80):
            body.append(f'<path d="{star_path(x + (40 if (y // 80) % 2 else 0), y, 8, 3.5)}" '
                        f'fill="#FFFFFF" opacity="0.55"/>')
    w1, d = _wardrobe(-40, 190, ["#B58CFF", "#6EC8FF", "#FF6FAE"]); body.append(w1); defs.append(d)
    w2, d = _wardrobe(618, 190, ["#FFD54F", "#6EE7C8", "#FFB38A"]); body.append(w2); defs.append(d)
    # floor
    g_floor, d = linear([(0, "#F4C9A8"), (1, "#E7AE8A")]); defs.append(d)
    body.append(f'<rect x="0" y="810" width="{W}" height="{H - 810}" fill="url(#{g_floor})"/>')
    for x in range(-100, W + 100, 90):
        body.append(f'<line x1="{x}" y1="810" x2="{x - 60}" y2="1024" stroke="#D99A78" stroke-width="2" '
                    f'opacity="0.6"/>')
    # round pink stage where she stands
    g_st, d = linear([(0, "#FFC3DC"), (1, "#F28DB8")]); defs.append(d)
    body.append('<ellipse cx="396" cy="925" rx="230" ry="48" fill="#C9668F" opacity="0.35"/>')
    body.append(f'<ellipse cx="396" cy="905" rx="225" ry="44" fill="url(#{g_st})" stroke="#D8709E" '
                f'stroke-width="4"/><ellipse cx="396" cy="898" rx="195" ry="30" fill="#FFE0EE" '
                f'opacity="0.7"/>')
    # curtain swags at the top
    g_cur, d = linear([(0, "#FF8CC0"), (1, "#E8679F")]); defs.append(d)
    body.append(f'<path d="M0,0 L768,0 L768,70 Q672,130 576,70 Q480,130 384,70 Q288,130 192,70 '
                f'Q96,130 0,70 Z" fill="url(#{g_cur})" stroke="#C94F86" stroke-width="4"/>')
    for x in (0, 192, 384, 576, 768):
        body.append(f'<circle cx="{x}" cy="72" r="10" fill="#FFD54F" stroke="#C99A1E" stroke-width="3"/>')
    return "".join(body), "".join(defs)


def bedroom():
    """The boy's playful bedroom; he stands left of the outfit panel."""
    defs = []
    g_wall, d = linear([(0, "#DDF1FF"), (1, "#CBE8FB")]); defs.append(d)
    body = [_rect(f"url(#{g_wall})")]
    rnd = random.Random(11)
    for i in range(26):
        x, y = rnd.uniform(10, 758), rnd.uniform(20, 740)
        if i % 3 == 0:
            body.append(f'<path d="{star_path(x, y, 11, 5)}" fill="#FFE27A" opacity="0.8"/>')
        else:
            body.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="5" fill="#FFFFFF" opacity="0.8"/>')
    # window with a sunny sky
    g_sky, d = linear([(0, "#8FD6FF"), (1, "#D9F3FF")]); defs.append(d)
    body.append(f'<rect x="380" y="110" width="230" height="250" rx="20" fill="url(#{g_sky})" '
                f'stroke="#E3A15F" stroke-width="10"/>')
    body.append('<circle cx="560" cy="160" r="26" fill="#FFD54F" stroke="#E5B42E" stroke-width="3"/>'
                '<path d="M400,300 q30,-30 60,0 q25,-25 50,0 z" fill="#FFFFFF"/>'
                '<line x1="495" y1="110" x2="495" y2="360" stroke="#E3A15F" stroke-width="8"/>'
                '<line x1="380" y1="235" x2="610" y2="235" stroke="#E3A15F" stroke-width="8"/>')
    # shelf with toys
    body.append('<rect x="40" y="250" width="250" height="16" rx="6" fill="#E3A15F" stroke="#B9773C" '
                'stroke-width="3"/>')
    body.append('<rect x="60" y="200" width="50" height="50" rx="8" fill="#FF6FAE" stroke="#C9437F" '
                'stroke-width="3"/><text x="85" y="238" font-family="DejaVu Sans" font-weight="bold" '
                'font-size="34" fill="#FFFFFF" text-anchor="middle">A</text>')
    body.append('<circle cx="160" cy="222" r="28" fill="#6EE7C8" stroke="#36B594" stroke-width="3"/>'
                '<path d="M132,222 h56 M160,194 v56" stroke="#FFFFFF" stroke-width="5"/>')
    body.append('<path d="M220,250 l20,-60 l20,60 z" fill="#FFD54F" stroke="#C99A1E" stroke-width="3"/>'
                '<rect x="232" y="170" width="16" height="22" rx="4" fill="#6EC8FF" stroke="#3D8FC4" '
                'stroke-width="3"/>')
    # bed on the left behind him
    body.append('<rect x="-20" y="560" width="250" height="240" rx="24" fill="#B58CFF" stroke="#8161CC" '
                'stroke-width="4"/><rect x="-20" y="640" width="300" height="150" rx="20" fill="#FFFFFF" '
                'stroke="#C5B3E6" stroke-width="4"/><rect x="-20" y="680" width="310" height="120" '
                'rx="18" fill="#6EC8FF" stroke="#3D8FC4" stroke-width="4"/>')
    for x in range(10, 290, 46):
        body.append(f'<path d="{star_path(x, 740, 12, 5)}" fill="#FFE27A"/>')
    # floor and rug
    g_floor, d = linear([(0, "#F2CFA2"), (1, "#E2B481")]); defs.append(d)
    body.append(f'<rect x="0" y="800" width="{W}" height="{H - 800}" fill="url(#{g_floor})"/>')
    for y in range(830, 1024, 44):
        body.append(f'<line x1="0" y1="{y}" x2="768" y2="{y}" stroke="#D3A16C" stroke-width="2" '
                    f'opacity="0.6"/>')
    body.append('<ellipse cx="330" cy="930" rx="250" ry="60" fill="#FFB38A" stroke="#E08A5E" '
                'stroke-width="4"/><ellipse cx="330" cy="930" rx="190" ry="40" fill="none" '
                'stroke="#FFFFFF" stroke-width="6" stroke-dasharray="16 12" opacity="0.8"/>')
    # a ball on the floor
    body.append('<circle cx="600" cy="880" r="34" fill="#FF6FAE" stroke="#C9437F" stroke-width="4"/>'
                '<path d="M566,880 q34,-24 68,0 M600,846 q-18,34 0,68" fill="none" stroke="#FFFFFF" '
                'stroke-width="5"/>')
    return "".join(body), "".join(defs)


# --- photo studio backdrops -------------------------------------------------------------

def _flower(cx, cy, r, col):
    s = []
    for i in range(5):
        a = math.radians(i * 72 - 90)
        s.append(f'<circle cx="{fmt(cx + r * math.cos(a))}" cy="{fmt(cy + r * math.sin(a))}" '
                 f'r="{fmt(r * 0.8)}" fill="{col}" stroke="{darker(col)}" stroke-width="2"/>')
    s.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * 0.6)}" fill="#FFD54F" '
             f'stroke="#D9A82E" stroke-width="2"/>')
    return "".join(s)


def garden():
    defs = []
    g_sky, d = linear([(0, "#9FDBFF"), (1, "#E6F7FF")]); defs.append(d)
    body = [_rect(f"url(#{g_sky})")]
    body.append('<circle cx="640" cy="120" r="56" fill="#FFE27A" opacity="0.9"/>'
                '<circle cx="640" cy="120" r="80" fill="#FFF3B0" opacity="0.35"/>')
    for cx, cy, s in ((140, 140, 1.0), (420, 90, 0.8)):
        body.append(f'<g transform="translate({cx},{cy}) scale({s})"><ellipse cx="0" cy="0" rx="70" ry="30" '
                    f'fill="#FFFFFF"/><circle cx="-25" cy="-18" r="30" fill="#FFFFFF"/><circle cx="22" '
                    f'cy="-22" r="36" fill="#FFFFFF"/></g>')
    # far hills and hedges
    body.append('<path d="M0,600 Q200,480 420,590 Q600,500 768,580 L768,1024 L0,1024 Z" fill="#B7EBC4"/>')
    g_h, d = linear([(0, "#8FDCA4"), (1, "#6CC98A")]); defs.append(d)
    body.append(f'<path d="M0,700 Q60,640 120,700 Q180,640 240,700 L240,760 L0,760 Z" fill="url(#{g_h})" '
                f'stroke="#4FA86F" stroke-width="3"/>')
    body.append(f'<path d="M528,700 Q588,640 648,700 Q708,640 768,700 L768,760 L528,760 Z" '
                f'fill="url(#{g_h})" stroke="#4FA86F" stroke-width="3"/>')
    # rose arch framing her
    body.append('<path d="M170,800 L170,330 Q396,90 622,330 L622,800" fill="none" stroke="#7CCB8E" '
                'stroke-width="26" stroke-linecap="round"/><path d="M170,800 L170,330 Q396,90 622,330 '
                'L622,800" fill="none" stroke="#5BAE6F" stroke-width="3" stroke-dasharray="4 18"/>')
    rnd = random.Random(3)
    for i in range(22):
        t = i / 21.0
        if t < 0.3:
            x, y = 170, 800 - (t / 0.3) * 470
        elif t > 0.7:
            x, y = 622, 330 + ((t - 0.7) / 0.3) * 470
        else:
            a = math.pi * (1 - (t - 0.3) / 0.4)
            x, y = 396 + 226 * math.cos(a), 330 - 200 * math.sin(a) * 1.05
        col = ("#FF6FAE", "#FFFFFF", "#FFB38A")[i % 3]
        body.append(_flower(x + rnd.uniform(-6, 6), y, 9, col))
    # lawn
    g_l, d = linear([(0, "#A6E59A"), (1, "#7FD07A")]); defs.append(d)
    body.append(f'<path d="M0,760 Q384,730 768,760 L768,1024 L0,1024 Z" fill="url(#{g_l})"/>')
    body.append('<ellipse cx="396" cy="910" rx="200" ry="40" fill="#F3E3C3" stroke="#D9C08F" '
                'stroke-width="3"/>')
    for i in range(30):
        x, y = rnd.uniform(10, 758), rnd.uniform(790, 1010)
        if abs(x - 396) < 210 and 860 < y < 960:
            continue
        body.append(_flower(x, y, 6, ("#FF6FAE", "#FFD54F", "#B58CFF", "#FFFFFF")[i % 4]))
    return "".join(body), "".join(defs)


def beach():
    defs = []
    g_sky, d = linear([(0, "#7FD0FF"), (1, "#FFE9D6")]); defs.append(d)
    body = [_rect(f"url(#{g_sky})")]
    body.append('<circle cx="150" cy="180" r="60" fill="#FFE27A"/><circle cx="150" cy="180" r="90" '
                'fill="#FFF3B0" opacity="0.35"/>')
    g_sea, d = linear([(0, "#5CC4F0"), (1, "#9FE3F5")]); defs.append(d)
    body.append(f'<rect x="0" y="560" width="768" height="200" fill="url(#{g_sea})"/>')
    for y in (600, 650, 700):
        body.append(f'<path d="M0,{y} q24,-10 48,0 t48,0 t48,0 t48,0 t48,0 t48,0 t48,0 t48,0 t48,0 t48,0 '
                    f't48,0 t48,0 t48,0 t48,0 t48,0 t48,0" fill="none" stroke="#FFFFFF" stroke-width="3" '
                    f'opacity="0.6"/>')
    body.append('<path d="M560,560 l40,-60 l40,60 z" fill="#FFFFFF" stroke="#9BB8C9" stroke-width="3"/>'
                '<line x1="600" y1="500" x2="600" y2="566" stroke="#9BB8C9" stroke-width="3"/>'
                '<path d="M560,566 h90 l-12,14 h-66 z" fill="#FF8A65" stroke="#D9643F" stroke-width="3"/>')
    g_sand, d = linear([(0, "#FFE7B5"), (1, "#F6D08A")]); defs.append(d)
    body.append(f'<path d="M0,740 Q384,700 768,750 L768,1024 L0,1024 Z" fill="url(#{g_sand})"/>')
    # palm tree at the left
    body.append('<path d="M90,900 Q70,700 120,470" fill="none" stroke="#B9773C" stroke-width="26" '
                'stroke-linecap="round"/>')
    for a in (-150, -110, -60, -20, 20):
        r = math.radians(a)
        x2, y2 = 120 + 140 * math.cos(r), 470 + 100 * math.sin(r) + 40
        body.append(f'<path d="M120,470 Q{fmt((120 + x2) / 2)},{fmt(min(470, y2) - 60)} {fmt(x2)},{fmt(y2)}" '
                    f'fill="none" stroke="#4FBF6A" stroke-width="22" stroke-linecap="round"/>')
    # parasol on the right
    body.append('<line x1="650" y1="930" x2="630" y2="640" stroke="#FFFFFF" stroke-width="8"/>'
                '<path d="M520,660 Q630,540 740,620 Z" fill="#FF6FAE" stroke="#C9437F" stroke-width="4"/>'
                '<path d="M575,640 Q630,560 660,585 L630,640 Z" fill="#FFFFFF" opacity="0.9"/>')
    body.append('<circle cx="560" cy="930" r="26" fill="#FFD54F" stroke="#C99A1E" stroke-width="3"/>'
                '<path d="M534,930 q26,-16 52,0" fill="none" stroke="#FF6FAE" stroke-width="5"/>')
    body.append('<path d="M200,980 l14,-24 l14,24 l-14,10 z" fill="#FFB38A" stroke="#D9825A" stroke-width="3"/>')
    body.append(f'<path d="{star_path(700, 990, 20, 9)}" fill="#FF8A65" stroke="#D9643F" stroke-width="3"/>')
    return "".join(body), "".join(defs)


def castle_hall():
    defs = []
    g_wall, d = linear([(0, "#F3E4FF"), (1, "#E7D2F7")]); defs.append(d)
    body = [_rect(f"url(#{g_wall})")]
    # tall arched windows
    g_win, d = linear([(0, "#BDE6FF"), (1, "#F0FAFF")]); defs.append(d)
    for x in (60, 300, 540):
        body.append(f'<path d="M{x},720 L{x},230 Q{x + 84},110 {x + 168},230 L{x + 168},720 Z" '
                    f'fill="url(#{g_win})" stroke="#C9A6E8" stroke-width="8"/>'
                    f'<line x1="{x + 84}" y1="160" x2="{x + 84}" y2="720" stroke="#C9A6E8" stroke-width="5"/>'
                    f'<line x1="{x}" y1="420" x2="{x + 168}" y2="420" stroke="#C9A6E8" stroke-width="5"/>')
    # pillars between the windows
    g_p, d = linear([(0, "#FFFFFF"), (0.5, "#F4EAF9"), (1, "#DCC8EA")], 0, 0, 1, 0); defs.append(d)
    for x in (0, 242, 482, 722):
        body.append(f'<rect x="{x}" y="120" width="48" height="680" fill="url(#{g_p})" stroke="#C5AEDA" '
                    f'stroke-width="3"/><rect x="{x - 8}" y="110" width="64" height="22" rx="6" '
                    f'fill="#FFE9A8" stroke="#D9B45A" stroke-width="3"/><rect x="{x - 8}" y="790" '
                    f'width="64" height="22" rx="6" fill="#FFE9A8" stroke="#D9B45A" stroke-width="3"/>')
    # two chandeliers over the side windows: one in the middle hung right behind the girl's head
    # and its arms and bulbs read as antennae growing out of her hair
    for cx in (144, 624):
        body.append(f'<line x1="{cx}" y1="0" x2="{cx}" y2="44" stroke="#D9B45A" stroke-width="4"/>'
                    f'<path d="M{cx - 60},56 Q{cx},112 {cx + 60},56" fill="none" stroke="#F5C96A" '
                    f'stroke-width="7" stroke-linecap="round"/>'
                    f'<path d="M{cx},84 l-7,12 l7,12 l7,-12 z" fill="#E8F6FF" stroke="#9FC9E8" stroke-width="2"/>')
        for dx in (-60, -30, 0, 30, 60):
            cy = 56 if abs(dx) == 60 else (76 if abs(dx) == 30 else 84)
            body.append(f'<circle cx="{cx + dx}" cy="{cy - 10}" r="8" fill="#FFF3B0" '
                        f'stroke="#E6B93A" stroke-width="2"/>')
    # floor: checker tiles in soft rose and cream
    body.append('<rect x="0" y="800" width="768" height="224" fill="#FBE9F2"/>')
    for row in range(5):
        y = 800 + row * 45
        for col in range(-2, 20):
            if (row + col) % 2:
                x = col * 48 - row * 10
                body.append(f'<rect x="{x}" y="{y}" width="48" height="45" fill="#F2C6DA"/>')
    # red carpet to where she stands
    g_c, d = linear([(0, "#FF8CB4"), (1, "#E8527F")]); defs.append(d)
    body.append(f'<path d="M330,800 L462,800 L560,1024 L232,1024 Z" fill="url(#{g_c})" stroke="#C23D6A" '
                f'stroke-width="4"/><path d="M340,800 L452,800 M336,810 L456,810" stroke="#FFD54F" '
                f'stroke-width="3"/>')
    return "".join(body), "".join(defs)


def night_sky():
    defs = []
    g_sky, d = linear([(0, "#2E2A6B"), (0.6, "#5A4BA8"), (1, "#9C7FD6")]); defs.append(d)
    body = [_rect(f"url(#{g_sky})")]
    rnd = random.Random(7)
    for i in range(90):
        x, y = rnd.uniform(0, 768), rnd.uniform(0, 720)
        r = rnd.choice((1.5, 2, 2.5, 3))
        body.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{r}" fill="#FFFFFF" opacity="{rnd.uniform(0.5, 1):.2f}"/>')
    for i in range(14):
        x, y = rnd.uniform(20, 748), rnd.uniform(20, 680)
        body.append(f'<path d="{star_path(x, y, rnd.uniform(9, 16), 4.5)}" fill="#FFE27A"/>')
    for i in range(8):
        body.append(sparkle(rnd.uniform(20, 748), rnd.uniform(20, 700), rnd.uniform(8, 14), "#FFFFFF", 0.9))
    # crescent moon
    body.append('<circle cx="600" cy="170" r="80" fill="#FFF1B8"/><circle cx="630" cy="150" r="72" '
                'fill="#3A3380"/><circle cx="600" cy="170" r="110" fill="#FFF1B8" opacity="0.08"/>')
    # a shooting star
    body.append('<path d="M120,120 L250,190" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" '
                'opacity="0.6"/>' + f'<path d="{star_path(256, 194, 14, 6)}" fill="#FFFFFF"/>')
    # hills and a little castle silhouette in lilac
    body.append('<path d="M0,760 Q200,640 420,740 Q600,660 768,730 L768,1024 L0,1024 Z" fill="#6D5BB5"/>')
    body.append('<path d="M560,700 v-80 h16 v-20 h14 v20 h16 v-40 l18,-30 l18,30 v40 h16 v-20 h14 v20 h16 v80 z" '
                'fill="#5A4A9E"/>')
    body.append('<path d="M0,820 Q384,760 768,830 L768,1024 L0,1024 Z" fill="#4E4194"/>')
    for i in range(12):
        x = rnd.uniform(0, 768)
        body.append(f'<circle cx="{fmt(x)}" cy="{fmt(rnd.uniform(850, 1000))}" r="4" fill="#FFE27A" opacity="0.85"/>')
    return "".join(body), "".join(defs)


def stage():
    defs = []
    g_back, d = linear([(0, "#5B2A6E"), (1, "#8E4A9E")]); defs.append(d)
    body = [_rect(f"url(#{g_back})")]
    # spotlight beams
    for x1, x2, col in ((80, 396, "#FFF3B0"), (384, 396, "#FFFFFF"), (688, 396, "#FFD1E8")):
        body.append(f'<path d="M{x1 - 20},0 L{x1 + 20},0 L{x2 + 150},900 L{x2 - 150},900 Z" fill="{col}" '
                    f'opacity="0.18"/>')
    for x in (80, 384, 688):
        body.append(f'<rect x="{x - 28}" y="0" width="56" height="34" rx="10" fill="#444466" '
                    f'stroke="#2D2D44" stroke-width="3"/><ellipse cx="{x}" cy="36" rx="24" ry="8" '
                    f'fill="#FFF3B0"/>')
    # curtains
    g_cur, d = linear([(0, "#E8467E"), (0.5, "#FF6FA0"), (1, "#C2305F")], 0, 0, 1, 0); defs.append(d)
    body.append(f'<path d="M0,0 L150,0 Q120,400 40,860 L0,860 Z" fill="url(#{g_cur})" stroke="#A8244F" '
                f'stroke-width="4"/><path d="M768,0 L618,0 Q648,400 728,860 L768,860 Z" fill="url(#{g_cur})" '
                f'stroke="#A8244F" stroke-width="4"/>')
    body.append(f'<path d="M0,0 L768,0 L768,60 Q690,110 612,60 Q534,110 456,60 Q384,110 312,60 Q234,110 '
                f'156,60 Q78,110 0,60 Z" fill="url(#{g_cur})" stroke="#A8244F" stroke-width="4"/>')
    for x in (40, 728):
        body.append(f'<circle cx="{x}" cy="520" r="12" fill="#FFD54F" stroke="#C99A1E" stroke-width="3"/>')
    # stage floor and the spot she stands in
    g_fl, d = linear([(0, "#D99A5E"), (1, "#B8763F")]); defs.append(d)
    body.append(f'<path d="M0,820 L768,820 L768,1024 L0,1024 Z" fill="url(#{g_fl})"/>')
    for x in range(-60, 820, 70):
        body.append(f'<line x1="{x}" y1="820" x2="{(x - 384) * 1.6 + 384}" y2="1024" stroke="#A4672F" '
                    f'stroke-width="2" opacity="0.7"/>')
    body.append('<rect x="0" y="812" width="768" height="12" fill="#F2C28F"/>')
    body.append('<ellipse cx="396" cy="905" rx="210" ry="46" fill="#FFF6C9" opacity="0.55"/>')
    rnd = random.Random(9)
    for i in range(16):
        body.append(sparkle(rnd.uniform(160, 610), rnd.uniform(100, 760), rnd.uniform(6, 12), "#FFFFFF", 0.7))
    return "".join(body), "".join(defs)
