"""The eight category pictures of the makeup tool bar, each a toy-like object standing on a
soft round plate. Pictures are TOOL_W x TOOL_H pixels, shown at scale 1."""

from art.items_common import linear, radial, darker, lighter, fmt, heart_path, sparkle, star_path

TOOL_W, TOOL_H = 96, 120


def _plate(colour):
    g, d = radial([(0, "#FFFFFF"), (0.7, lighter(colour, 0.55)), (1, lighter(colour, 0.25))], cy=0.4, r=0.6)
    return (f'<ellipse cx="48" cy="104" rx="44" ry="13" fill="#7A3E5C" opacity="0.18"/>'
            f'<circle cx="48" cy="62" r="44" fill="url(#{g})" stroke="{darker(colour, 0.15)}" stroke-width="3"/>'), d


def _sh(colour, w=3):
    return f'stroke="{darker(colour)}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def lens_tool():
    """A lens case: two round cups joined by a bridge, a coloured lens in each."""
    p, d = _plate("#6EC8FF")
    b = [p, '<rect x="36" y="52" width="24" height="16" rx="6" fill="#FFFFFF" stroke="#8E9AAD" stroke-width="3"/>']
    for cx, col, iris in ((28, "#6EC8FF", "#3F8CFF"), (68, "#FF8EC6", "#3FCB7E")):
        g, dd = radial([(0, lighter(iris, 0.5)), (0.7, iris), (1, darker(iris, 0.2))])
        d += dd
        b.append(f'<circle cx="{cx}" cy="60" r="21" fill="{col}" {_sh(col)}/>'
                 f'<circle cx="{cx}" cy="60" r="15" fill="#FFFFFF" stroke="{darker(col, 0.2)}" stroke-width="2"/>'
                 f'<circle cx="{cx}" cy="60" r="11" fill="url(#{g})" opacity="0.9"/>'
                 f'<circle cx="{cx}" cy="60" r="4.5" fill="#2A1620"/>'
                 f'<circle cx="{cx + 4}" cy="56" r="3" fill="#FFFFFF"/>')
    b.append(sparkle(48, 30, 8))
    return "".join(b), d


def comb_tool():
    p, d = _plate("#B58CFF")
    col = "#FF6FAE"
    b = [p, '<g transform="rotate(-18 48 64)">']
    b.append(f'<rect x="12" y="34" width="72" height="22" rx="10" fill="{col}" {_sh(col)}/>')
    for i in range(9):
        x = 17 + i * 7.5
        b.append(f'<rect x="{fmt(x)}" y="52" width="4.5" height="34" rx="2.2" fill="{col}" {_sh(col, 2)}/>')
    b.append('<rect x="18" y="38" width="40" height="6" rx="3" fill="#FFFFFF" opacity="0.6"/></g>')
    return "".join(b), d


def lash_tool():
    p, d = _plate("#FF8EC6")
    b = [p, '<g transform="rotate(28 48 62)">']
    b.append('<rect x="40" y="50" width="16" height="52" rx="7" fill="#B58CFF" stroke="#7A4FC2" stroke-width="3"/>'
             '<rect x="40" y="50" width="16" height="12" rx="5" fill="#FFD54F" stroke="#C99A1E" stroke-width="3"/>'
             '<rect x="46" y="16" width="4" height="36" fill="#6E6E7E"/>')
    for i in range(7):
        y = 14 + i * 4.5
        b.append(f'<path d="M41,{y} L55,{y}" stroke="#2E1B26" stroke-width="3.2" stroke-linecap="round"/>')
    b.append('<rect x="43" y="66" width="4" height="28" rx="2" fill="#FFFFFF" opacity="0.5"/></g>')
    return "".join(b), d


def shadow_tool():
    p, d = _plate("#6EE7C8")
    b = [p, '<rect x="14" y="44" width="68" height="50" rx="12" fill="#FFF4E6" stroke="#C9A27E" stroke-width="3"/>',
         '<path d="M16,46 L20,20 Q22,14 30,14 L66,14 Q74,14 76,20 L80,46" fill="#FFE0EE" stroke="#C9A27E" '
         'stroke-width="3" stroke-linejoin="round"/><path d="M26,22 L70,22 L72,40 L24,40 Z" fill="#DDF4FF" '
         'opacity="0.8"/>']
    for i, col in enumerate(("#FF8EC6", "#B58CFF", "#6EC8FF", "#FFD54F")):
        x = 22 + (i % 2) * 28
        y = 50 + (i // 2) * 21
        b.append(f'<rect x="{x}" y="{y}" width="24" height="17" rx="6" fill="{col}" {_sh(col, 2)}/>')
    b.append(sparkle(68, 26, 6))
    return "".join(b), d


def lipstick_tool():
    p, d = _plate("#FF6FAE")
    b = [p, '<g transform="rotate(14 48 62)">',
         '<path d="M38,40 L38,22 Q38,12 50,8 L58,6 L58,40 Z" fill="#E0283E" stroke="#8E1426" stroke-width="3" '
         'stroke-linejoin="round"/><rect x="42" y="16" width="4" height="20" rx="2" fill="#FFFFFF" opacity="0.5"/>',
         '<rect x="34" y="38" width="28" height="16" rx="3" fill="#FFD54F" stroke="#C99A1E" stroke-width="3"/>',
         '<rect x="30" y="52" width="36" height="46" rx="6" fill="#FF6FAE" stroke="#C2437F" stroke-width="3"/>',
         '<rect x="35" y="56" width="6" height="38" rx="3" fill="#FFFFFF" opacity="0.45"/>',
         f'<path d="{heart_path(52, 76, 7)}" fill="#FFFFFF"/></g>']
    return "".join(b), d


def blusher_tool():
    p, d = _plate("#FFB38A")
    g, d2 = radial([(0, "#FF9EC0"), (1, "#FF6F9F")])
    b = [p, '<circle cx="40" cy="68" r="28" fill="#FFD54F" stroke="#C99A1E" stroke-width="3"/>',
         f'<circle cx="40" cy="68" r="21" fill="url(#{g})" stroke="#D9557F" stroke-width="2"/>',
         f'<path d="{heart_path(40, 68, 9)}" fill="#FFFFFF" opacity="0.55"/>',
         '<g transform="rotate(35 70 48)"><rect x="66" y="40" width="9" height="52" rx="4" fill="#B58CFF" '
         'stroke="#7A4FC2" stroke-width="3"/><rect x="64" y="34" width="13" height="10" rx="3" fill="#D5DCE6" '
         'stroke="#8E9AAD" stroke-width="2.5"/><path d="M63,36 Q60,14 70,8 Q80,14 78,36 Z" fill="#F6C7A0" '
         'stroke="#C98E5A" stroke-width="3"/><path d="M66,22 Q70,14 74,22" fill="#FF8EB5"/></g>']
    return "".join(b), d + d2


def earring_tool():
    p, d = _plate("#FFD54F")
    b = [p, '<path d="M30,26 L30,34 M66,26 L66,34" stroke="#C99A1E" stroke-width="3"/>',
         '<circle cx="30" cy="24" r="5" fill="#F5C242" stroke="#B8861E" stroke-width="2"/>'
         '<circle cx="66" cy="24" r="5" fill="#F5C242" stroke="#B8861E" stroke-width="2"/>']
    for cx in (30, 66):
        b.append(f'<circle cx="{cx}" cy="52" r="18" fill="none" stroke="#B8861E" stroke-width="8"/>'
                 f'<circle cx="{cx}" cy="52" r="18" fill="none" stroke="#F5C242" stroke-width="5"/>'
                 f'<path d="{heart_path(cx, 74, 8)}" fill="#FF4F8B" stroke="#B81F57" stroke-width="2"/>')
    return "".join(b), d


def necklace_tool():
    p, d = _plate("#B58CFF")
    b = [p]
    import math
    for i in range(15):
        a = math.radians(180 - i * 180 / 14)
        x = 48 + 30 * math.cos(a)
        y = 34 + 34 * math.sin(a)
        b.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="5.5" fill="#FFF8F0" stroke="#C9B8A8" stroke-width="2"/>')
    b.append(f'<path d="{heart_path(48, 84, 12)}" fill="#FF6FAE" stroke="#C2437F" stroke-width="3"/>'
             '<circle cx="43" cy="80" r="3" fill="#FFFFFF" opacity="0.8"/>')
    return "".join(b), d


TOOLS = {
    "Lence-Tool-Penal.png": lens_tool,
    "Comb-Tool-penal.png": comb_tool,
    "Eye-Lash-Tool-Penal.png": lash_tool,
    "Eye-Shadow-Tool.png": shadow_tool,
    "Lipstick-Penal.png": lipstick_tool,
    "Blusher-Tool-Penal.png": blusher_tool,
    "Earing-Tool-Penal.png": earring_tool,
    "Neckless-Tool-Penal.png": necklace_tool,
}
