"""Pictures of the boy dress-up: his bedroom, the boy in each of his ten outfits (full-screen
pictures swapped whole), the outfit thumbnails, the side panel, its page buttons and the
unlock badge."""

from art import items_boy as BOY
from art import items_bg as BG
from art import items_ui as UI
from art.items_pack import fresh, doc, card_doc, fit

THUMB = 144                   # pixels; at the scene's 0.7 about 100 design units, slots are 117 apart
SLOTS = (895.37, 778.56, 660, 543, 426)


def thumb(n):
    """The boy's head and chest in outfit n, on a card."""
    fresh()
    body, defs = BOY.boy(n)
    m = THUMB * 0.06
    cid = "boythumbclip"
    clip = (f'<clipPath id="{cid}"><rect x="{m}" y="{m * 0.7}" width="{THUMB - 2 * m}" '
            f'height="{THUMB - 2 * m}" rx="{THUMB * 0.16}"/></clipPath>')
    fitted = fit(body, (150, 20, 490, 520), (m, m, THUMB - m, THUMB - m))
    return card_doc("Boy_Dressup_Panel_Dress_%d.png" % n, THUMB, f'<g clip-path="url(#{cid})">{fitted}</g>',
                    defs + clip)


def check_sizes():
    """Thumbnails at the scene's 0.7 must be hittable and fit the slots (117 apart)."""
    gap = min(a - b for a, b in zip(SLOTS, SLOTS[1:]))
    if not 70 <= THUMB * 0.7 < gap:
        raise ValueError(f"boy thumbnails are {THUMB * 0.7:.0f} design units, slots {gap:.0f} apart")


def pictures():
    check_sizes()
    out = []
    fresh()
    b, d = BG.bedroom()
    out.append(doc("boy_dressup_bg.png", 768, 1024, b, d))
    for n in range(1, 11):
        fresh()
        b, d = BOY.boy(n)
        out.append(doc("Boy_Dressup_Dress_%d.png" % n, 768, 1024, b, d))
        out.append(thumb(n))
    fresh()
    w, h, b, d = UI.side_panel(170, 800)
    out.append(doc("Makeup_Side_Panel.png", w, h, b, d))
    fresh()
    w, h, b, d = UI.pill_arrow_button(100, 80, "down", UI.SKY)
    out.append(doc("Sidepanel_Next.png", w, h, b, d))
    fresh()
    w, h, b, d = UI.pill_arrow_button(100, 80, "up", UI.SKY)
    out.append(doc("Sidepanel_Prev.png", w, h, b, d))
    fresh()
    w, h, b, d = UI.getfree_badge()
    out.append(doc("Getfree.png", w, h, b, d))
    return out


def _badge(n, x, y):
    """Getfree sits at (40, 30) in the thumbnail's own pixels, scale 1.1 of the thumbnail's 0.7."""
    k = 0.7
    bx = x - THUMB * k / 2 + 40 * k
    by = y - THUMB * k / 2 + 30 * k
    return ("Getfree.png", bx, by, 1.1 * k, 1.1 * k, 0.5, 0.5, 0)


def sheets():
    out = {}
    for sheet, outfit, page in (("boydress", 7, 0), ("boydress_page2", 4, 1), ("boydress_more", 1, 0),
                                ("boydress_more2", 10, 1)):
        e = [("boy_dressup_bg.png", 384, 512, 1, 1, 0.5, 0.5, 0),
             ("Boy_Dressup_Dress_%d.png" % outfit, 384, 512, 1, 1, 0.5, 0.5, 0),
             ("Makeup_Side_Panel.png", 678.52, 650.78, 1, 1, 0.5, 0.5, 0)]
        if page == 0:
            e.append(("Sidepanel_Next.png", 683, 315, 1, 1, 0.5, 0.5, 0))
        else:
            e.append(("Sidepanel_Prev.png", 683.51, 986.22, 1, 1, 0.5, 0.5, 0))
        for i, y in enumerate(SLOTS):
            n = i + 1 + 5 * page
            e.append(("Boy_Dressup_Panel_Dress_%d.png" % n, 688.5, y, 0.7, 0.7, 0.5, 0.5, 0))
            if n % 2 == 0 and not (sheet == "boydress_page2" and n == 4):
                e.append(_badge(n, 688.5, y))
        out[sheet] = e
    return out
