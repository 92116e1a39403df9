"""What the hair spa and the underarm care pictures share: the round tool
buttons of their panels and the rows of their contact sheets."""

from art import palette as P
from art import svg


def tool_button(n, colour, body, body_size, size):
    """Round glossy tool button, `size` pixels wide, in `colour`, with the tool
    drawn on it and its step number `n` in a small badge. `body()` draws the
    tool in its own pixels, `body_size` (w, h); it is fitted into the disc."""
    w, h = body_size
    c = size / 2
    out = svg.glossy_disc(c, c, c * 0.94, colour)
    out += svg.circle(c, c + 2, c * 0.7, "#FFFFFF", extra='opacity="0.85"')
    k = (size * 0.62) / max(w, h)
    clip = svg.uid("bc")
    out += (f'<clipPath id="{clip}"><circle cx="{c}" cy="{c + 2}" r="{svg.f(c * 0.7)}"/></clipPath>'
            f'<g clip-path="url(#{clip})">'
            + svg.group(body(), f"translate({svg.f(c - w * k / 2)} {svg.f(c - h * k / 2 + 2)}) scale({svg.f(k)})")
            + "</g>")
    out += svg.circle(size * 0.8, size * 0.2, 18, "#FFFFFF", P.darker(colour, 0.3), 3)
    out += svg.text(size * 0.8, size * 0.2 + 8, str(n), 22, P.darker(colour, 0.35))
    return svg.doc(size, size, out)


def sheet_row(name, p, s=1.0, anchor=(0.5, 0.5), z=0):
    """One picture on a contact sheet at design point `p`; `s` is one scale
    or an (x, y) pair."""
    sx, sy = (s, s) if not isinstance(s, tuple) else s
    return (name, p[0], p[1], sx, sy, anchor[0], anchor[1], z)
