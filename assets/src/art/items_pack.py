"""Glue between the item drawings and the pack tool: fresh ids per picture, documents,
crops and thumbnail cards."""

import itertools

from art import girl, svg
from art import items_common as C


def fresh():
    """Restart the id counters so a picture's SVG text depends only on its own drawing; the
    pack tool rebuilds a picture when its text changes, so ids must not drift."""
    C._ids = itertools.count(1)
    girl._ids = itertools.count(1)
    svg._ids = itertools.count(1)


def doc(name, w, h, body, defs=""):
    return name, svg.doc(w, h, body, defs)


def crop(name, body, defs, x, y, w, h, scale=1.0, anchor=(0.5, 0.5)):
    return name, svg.crop(body, x, y, w, h, scale, anchor, defs)


def face_units(body, eye_mid, scale=1.0):
    return f'<g transform="{girl.face_transform(eye_mid, scale)}">{body}</g>'


def card_doc(name, size, inner, defs="", h=None):
    """A white rounded card of size x h pixels with `inner` drawn in pixel coordinates."""
    h = h or size
    body, d = C.card(size, h)
    return name, svg.doc(size, h, body + inner, d + defs)


def fit(inner, box, target):
    """Scale and move a drawing whose bounds are box = (x0, y0, x1, y1) into the target box."""
    x0, y0, x1, y1 = box
    tx0, ty0, tx1, ty1 = target
    k = min((tx1 - tx0) / (x1 - x0), (ty1 - ty0) / (y1 - y0))
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    tcx, tcy = (tx0 + tx1) / 2, (ty0 + ty1) / 2
    return (f'<g transform="translate({C.fmt(tcx)},{C.fmt(tcy)}) scale({k:.5f}) '
            f'translate({C.fmt(-cx)},{C.fmt(-cy)})">{inner}</g>')
