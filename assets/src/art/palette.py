"""The pack's colours. Bright but gentle; backgrounds use the light variants."""

ROSE = "#FF6FAE"
LILAC = "#B58CFF"
MINT = "#6EE7C8"
SKY = "#6EC8FF"
SUNSHINE = "#FFD54F"
PEACH = "#FFB38A"
CREAM = "#FFF4E6"
WHITE = "#FFFFFF"

SKIN = "#F6C9A8"
SKIN_SHADE = "#E8A987"
HAIR = "#7B4A2E"
OUTLINE = "#5B3A4A"  # the characters' warm plum brown

# Meaning colours for buttons: go / back / settings / share.
GO = "#5CCB7A"
BACK = "#FF8A65"
GEAR = "#8C9EFF"
SHARE = "#4FA3FF"
CLOSE = "#FF6B8B"

# Pale variants for backdrops.
SKY_PALE = "#D9F1FF"
ROSE_PALE = "#FFE1EE"
LILAC_PALE = "#EFE5FF"
MINT_PALE = "#DDF9F0"
SUN_PALE = "#FFF3C4"
PEACH_PALE = "#FFE6D6"

# Face details.
CHEEK = "#FF9EB5"
LIP = "#E85C7A"
EYE_WHITE = "#FFFFFF"
IRIS = "#6B4BA8"


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(v))) for v in rgb)


def mix(a, b, t):
    """Colour a moved towards b by t (0..1)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([x + (y - x) * t for x, y in zip(ra, rb)])


def darker(c, t=0.28):
    """The outline shade of a colour: same hue, darker, a little towards plum so it is never black."""
    return mix(mix(c, "#000000", t), OUTLINE, 0.15)


def lighter(c, t=0.45):
    return mix(c, "#FFFFFF", t)
