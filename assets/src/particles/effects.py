"""Every particle effect of the game and its own small texture.

Celebrations burst for a fraction of a second and end by themselves; the shower, steam, dryer and
background motes run for as long as their scene or tool shows them (duration -1). Sizes and speeds
are in design units at scale 1; the scenes scale the systems by the scale pair. Every effect blends
normally (770/771) with rich colours: the game's backdrops are light, and additive glows would
vanish into them.
"""

import math

from art import palette as P
from art import svg as S

TEX = 64  # texture size in pixels: the engine stretches it to each particle's size


def plist(values):
    """The property-list text of a flat dict (str -> <string>, int -> <integer>, float -> <real>)."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<plist version="1.0">', "<dict>"]
    for k, v in values.items():
        lines.append(f"    <key>{k}</key>")
        if isinstance(v, str):
            lines.append(f"    <string>{v}</string>")
        elif isinstance(v, bool) or isinstance(v, int):
            lines.append(f"    <integer>{int(v)}</integer>")
        else:
            if not math.isfinite(v):
                raise ValueError(f"{k} is not a finite number")
            lines.append(f"    <real>{v:g}</real>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def colour(prefix, rgba, var=(0, 0, 0, 0)):
    out = {}
    for ch, v, dv in zip("rgba", rgba, var):
        out[f"{prefix}_color_{ch}"] = float(v)
        out[f"{prefix}_color_var_{ch}"] = float(dv)
    return out


def hexrgb(c, a=1.0):
    c = c.lstrip("#")
    return (int(c[0:2], 16) / 255, int(c[2:4], 16) / 255, int(c[4:6], 16) / 255, a)


# ---------------------------------------------------------------------------------------------
# Textures (white or light, so the effect's colours and the scene's tint give the colour)


def tex_doc(body, size=TEX):
    return S.doc(size, size, body)


def tex_glow_star():
    c = TEX / 2
    gid, gdef = S.radial([(0, "#FFFFFF", 0.9), (0.4, "#FFFFFF", 0.35), (1, "#FFFFFF", 0)])
    return tex_doc(f"<defs>{gdef}</defs>" + S.circle(c, c, c, f"url(#{gid})") +
                   S.star(c, c, c * 0.62, "#FFFFFF", r_in=c * 0.28))


def tex_sparkle():
    c = TEX / 2
    gid, gdef = S.radial([(0, "#FFFFFF", 1), (0.25, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)])
    return tex_doc(f"<defs>{gdef}</defs>" + S.circle(c, c, c * 0.6, f"url(#{gid})") + S.sparkle(c, c, c * 0.95))


def tex_solid_star(fill="#FFFFFF", edge="#DDE6FF"):
    c = TEX / 2
    body = S.star(c, c, c * 0.92, fill, edge, 3, r_in=c * 0.45)
    body += S.highlight(c - 6, c - 10, 10, 5, 0.9)
    return tex_doc(body)


def tex_ring_dot():
    c = TEX / 2
    gid, gdef = S.radial([(0, "#FFFFFF", 1), (0.5, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)])
    return tex_doc(f"<defs>{gdef}</defs>" + S.circle(c, c, c, f"url(#{gid})"))


def tex_heart():
    c = TEX / 2
    body = S.path(S.heart_path(c, c + 2, c * 0.66), "#FFFFFF", "#F2D5E2", 3)
    body += S.ellipse(c - 11, c - 8, 6, 4, "#FFFFFF", extra='opacity="0.9"')
    return tex_doc(body)


def tex_balloon():
    # Light grey body and white shine: the overlay's tint turns it red, green, purple or blue.
    size = 96
    cx, cy = 48, 38
    # Light-to-dark shading: under a pure red, green or blue tint only brightness is left to show
    # the balloon's roundness. Kept light over most of the body so the tinted balloons come out
    # bright and cheerful rather than dark; only the rim darkens.
    gid, gdef = S.radial([(0, "#FFFFFF"), (0.5, "#E0E0E0"), (1, "#868686")], 0.36, 0.3, 0.75)
    body = f"<defs>{gdef}</defs>"
    body += S.path(f"M{cx},{cy + 34} Q{cx + 8},{cy + 44} {cx - 2},{cy + 52} Q{cx - 10},{cy + 58} {cx + 2},{size - 2}",
                   "none", "#B0B0B0", 2.5)
    body += S.ellipse(cx, cy, 28, 34, f"url(#{gid})", "#7A7A7A", 3)
    body += S.path(f"M{cx - 6},{cy + 38} L{cx + 6},{cy + 38} L{cx},{cy + 32} Z", "#BDBDBD", "#9E9E9E", 2)
    body += S.ellipse(cx - 10, cy - 14, 7, 11, "#FFFFFF", extra=f'transform="rotate(25 {cx - 10} {cy - 14})"')
    return S.doc(size, size, body)


def tex_drop():
    c = TEX / 2
    # point up, round end down: how a falling drop looks
    d = f"M{c},4 C{c + 6},{18} {c + 18},{30} {c + 18},{41} A18,18 0 0 1 {c - 18},{41} C{c - 18},{30} {c - 6},{18} {c},4 Z"
    gid, gdef = S.linear([(0, "#FFFFFF"), (1, "#D6EEFF")])
    body = f"<defs>{gdef}</defs>" + S.path(d, f"url(#{gid})", "#CFE6F7", 2)
    body += S.ellipse(c - 7, 40, 4, 7, "#FFFFFF")
    return tex_doc(body)


def tex_puff():
    c = TEX / 2
    gid, gdef = S.radial([(0, "#FFFFFF", 0.85), (0.55, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)])
    body = f"<defs>{gdef}</defs>"
    for dx, dy, r in ((0, 0, 26), (-12, 6, 18), (12, 5, 18), (0, -10, 18)):
        body += S.circle(c + dx, c + dy, r, f"url(#{gid})")
    return tex_doc(body)


def tex_air():
    # a soft horizontal streak with a curl: dryer air
    gid, gdef = S.linear([(0, "#FFFFFF", 0), (0.35, "#FFFFFF", 0.9), (1, "#FFFFFF", 0)], 0, 0, 1, 0)
    body = f"<defs>{gdef}</defs>"
    body += S.path("M4,30 Q20,22 34,30 T60,30", "none", f"url(#{gid})", 7)
    body += S.path("M10,42 Q24,36 36,42 T58,42", "none", f"url(#{gid})", 4)
    return tex_doc(body)


def tex_mote():
    c = TEX / 2
    gid, gdef = S.radial([(0, "#FFFFFF", 1), (0.35, "#FFFFFF", 0.6), (1, "#FFFFFF", 0)])
    return tex_doc(f"<defs>{gdef}</defs>" + S.circle(c, c, c, f"url(#{gid})") +
                   S.sparkle(c, c, c * 0.55, "#FFFFFF"))


def tex_hair():
    body = S.path("M14,50 C24,38 30,26 50,12", "none", "#FFFFFF", 5)
    body += S.path("M14,50 C24,38 30,26 50,12", "none", "#E9E0DA", 2)
    return tex_doc(body)


def tex_confetti():
    body = ""
    body += S.rrect(18, 8, 28, 48, 8, "#FFFFFF", "#E6E6E6", 2)
    body += S.rrect(24, 14, 8, 20, 4, "#FFFFFF", extra='opacity="0.8"')
    return tex_doc(body)


# ---------------------------------------------------------------------------------------------
# Effects


def burst(texture, **kw):
    """A celebration: every particle born within `duration`, gone within duration + lifespan."""
    base = {"texture_file": texture, "emitter_mode": "gravity", "duration": 0.3, "blend_src": 770,
            "blend_dst": 771, "angle": 90.0, "angle_variance": 180.0}
    base.update(kw)
    return base


def effects():
    e = {}
    e["attrection_star.plist"] = ("attrection_star_tex.png", tex_glow_star(), burst(
        "attrection_star_tex.png", max_particles=90, emission_rate=300.0, duration=0.3, lifespan=1.4, blend_dst=771,
        lifespan_variance=0.4, speed=330.0, speed_variance=120.0, gravity_y=-180.0,
        position_var_x=20.0, position_var_y=20.0, start_size=46.0, start_size_variance=18.0, end_size=10.0,
        start_spin=0.0, start_spin_variance=180.0, end_spin=360.0, end_spin_variance=180.0,
        **colour("start", hexrgb("#FFC21A"), (0.0, 0.15, 0.1, 0)), **colour("end", (1, 0.45, 0.7, 0.0))))
    e["dress.plist"] = ("dress_tex.png", tex_sparkle(), burst(
        "dress_tex.png", max_particles=70, emission_rate=280.0, duration=0.25, lifespan=1.1, blend_dst=771,
        lifespan_variance=0.3, speed=260.0, speed_variance=90.0, gravity_y=-120.0, tangential_accel=60.0,
        position_var_x=40.0, position_var_y=40.0, start_size=40.0, start_size_variance=16.0, end_size=12.0,
        **colour("start", (0.95, 0.45, 0.85, 1), (0.05, 0.3, 0.15, 0)), **colour("end", (0.7, 0.55, 1, 0))))
    e["ExplodingRing.plist"] = ("ExplodingRing_tex.png", tex_ring_dot(), burst(
        "ExplodingRing_tex.png", emitter_mode="radius", max_particles=120, emission_rate=1200.0, blend_dst=771,
        duration=0.1, lifespan=0.8, lifespan_variance=0.1, start_radius=10.0, end_radius=360.0,
        end_radius_variance=20.0, rotate_per_second=45.0, start_size=34.0, start_size_variance=6.0,
        end_size=12.0, **colour("start", hexrgb("#FF4FA3")), **colour("end", (0.6, 0.4, 1, 0))))
    e["Complete_Star_Blue_Particle.plist"] = ("Complete_Star_Blue_Particle_tex.png", tex_solid_star(), burst(
        "Complete_Star_Blue_Particle_tex.png", max_particles=70, emission_rate=260.0, duration=0.3,
        lifespan=1.5, lifespan_variance=0.3, speed=300.0, speed_variance=100.0, gravity_y=-260.0,
        position_var_x=30.0, start_size=44.0, start_size_variance=14.0, end_size=20.0, blend_dst=771,
        start_spin_variance=90.0, end_spin=270.0, end_spin_variance=90.0,
        **colour("start", hexrgb("#7CC8FF"), (0.1, 0.1, 0.05, 0)), **colour("end", (0.55, 0.65, 1, 0))))
    e["like.plist"] = ("like_tex.png", tex_heart(), burst(
        "like_tex.png", max_particles=24, emission_rate=80.0, duration=0.3, lifespan=1.6,
        lifespan_variance=0.3, angle=90.0, angle_variance=40.0, speed=170.0, speed_variance=50.0,
        gravity_y=60.0, position_var_x=18.0, start_size=42.0, start_size_variance=10.0, end_size=26.0,
        blend_dst=771, start_spin_variance=20.0, end_spin_variance=30.0,
        **colour("start", hexrgb("#FF5C9D"), (0.0, 0.15, 0.15, 0)), **colour("end", (1, 0.55, 0.75, 0))))
    e["Tool_Completion.plist"] = ("Tool_Completion_tex.png", tex_sparkle(), burst(
        "Tool_Completion_tex.png", max_particles=80, emission_rate=220.0, duration=0.35, lifespan=1.2, blend_dst=771,
        lifespan_variance=0.3, angle=90.0, angle_variance=30.0, speed=420.0, speed_variance=100.0,
        gravity_y=-650.0, position_var_x=12.0, start_size=34.0, start_size_variance=12.0, end_size=8.0,
        **colour("start", hexrgb("#22C7A0"), (0.1, 0.1, 0.15, 0)), **colour("end", hexrgb("#FFC21A", 0))))
    e["ToolCompleteParticle.plist"] = ("ToolCompleteParticle_tex.png", tex_confetti(), burst(
        "ToolCompleteParticle_tex.png", max_particles=60, emission_rate=240.0, duration=0.25,
        lifespan=1.6, lifespan_variance=0.4, speed=320.0, speed_variance=120.0, gravity_y=-420.0,
        position_var_x=30.0, start_size=28.0, start_size_variance=8.0, end_size=24.0, blend_dst=771,
        start_spin_variance=180.0, end_spin=540.0, end_spin_variance=360.0,
        **colour("start", (0.55, 0.5, 0.6, 1), (0.45, 0.5, 0.4, 0)), **colour("end", (0.55, 0.5, 0.6, 0))))
    for name in ("Red", "Green", "Purple", "Blue"):
        # Rising balloons: the overlay's tint gives the colour; a few seconds of them, then none.
        e[f"ballon_{name}.plist"] = ("ballon_tex.png" if name == "Red" else None, tex_balloon(), {
            "texture_file": "ballon_tex.png", "emitter_mode": "gravity", "max_particles": 14,
            "emission_rate": 3.0, "duration": 3.5, "lifespan": 6.5, "lifespan_variance": 1.0,
            "angle": 90.0, "angle_variance": 8.0, "speed": 150.0, "speed_variance": 40.0,
            "gravity_x": 0.0, "gravity_y": 12.0, "tangential_accel": 0.0, "tangential_accel_variance": 6.0,
            "position_var_x": 45.0, "position_var_y": 10.0, "start_size": 96.0, "start_size_variance": 18.0,
            "end_size": -1.0, "start_spin": 0.0, "start_spin_variance": 10.0, "end_spin": 0.0,
            "end_spin_variance": 12.0, **colour("start", (1, 1, 1, 1)), **colour("end", (1, 1, 1, 1)),
            "blend_src": 770, "blend_dst": 771})
    e["shower_particle.plist"] = ("shower_particle_tex.png", tex_drop(), {
        "texture_file": "shower_particle_tex.png", "emitter_mode": "gravity", "max_particles": 90,
        "emission_rate": 160.0, "duration": -1.0, "lifespan": 0.42, "lifespan_variance": 0.04,
        # born across the shower's face plate, falling about 120 units before they land: a scene
        # turns the system so that the water ends on the point its tool treats
        "angle": 276.0, "angle_variance": 8.0, "speed": 250.0, "speed_variance": 30.0,
        "gravity_x": 0.0, "gravity_y": -180.0, "position_var_x": 16.0, "position_var_y": 3.0,
        "start_size": 16.0, "start_size_variance": 5.0, "end_size": 12.0,
        **colour("start", hexrgb("#45AEF2", 0.95), (0.05, 0.05, 0, 0.05)), **colour("end", hexrgb("#7FD0FF", 0.6)),
        "blend_src": 770, "blend_dst": 771})
    e["steam.plist"] = ("steam_tex.png", tex_puff(), {
        "texture_file": "steam_tex.png", "emitter_mode": "gravity", "max_particles": 50,
        "emission_rate": 16.0, "duration": -1.0, "lifespan": 2.6, "lifespan_variance": 0.5,
        "angle": 90.0, "angle_variance": 16.0, "speed": 75.0, "speed_variance": 20.0,
        "gravity_x": 0.0, "gravity_y": 10.0, "tangential_accel_variance": 10.0,
        "position_var_x": 30.0, "position_var_y": 6.0, "start_size": 60.0, "start_size_variance": 16.0,
        "end_size": 170.0, "end_size_variance": 30.0, "start_spin_variance": 40.0, "end_spin_variance": 60.0,
        **colour("start", hexrgb("#D5E6F2", 0.8)), **colour("end", hexrgb("#F2F8FC", 0.0)), "blend_src": 770,
        "blend_dst": 771})
    e["Drayer.plist"] = ("Drayer_tex.png", tex_air(), {
        "texture_file": "Drayer_tex.png", "emitter_mode": "gravity", "max_particles": 50,
        # warm air leaving the nozzle faint and thin, billowing out as it reaches the patch it dries
        # (the hair spa's dryer halves the system's width: 520 here is 260 a second on screen)
        "emission_rate": 60.0, "duration": -1.0, "lifespan": 0.7, "lifespan_variance": 0.1,
        "angle": 180.0, "angle_variance": 7.0, "speed": 520.0, "speed_variance": 50.0,
        "gravity_x": 0.0, "gravity_y": 0.0, "position_var_x": 4.0, "position_var_y": 14.0,
        "start_size": 30.0, "start_size_variance": 8.0, "end_size": 120.0, "end_size_variance": 20.0,
        "start_spin": 10.0, "end_spin": -10.0, **colour("start", hexrgb("#9FD8FF", 0.15)),
        **colour("end", hexrgb("#CFEBFF", 0.95)), "blend_src": 770, "blend_dst": 771})
    e["Saffron_bg.plist"] = ("Saffron_bg_tex.png", tex_mote(), {
        "texture_file": "Saffron_bg_tex.png", "emitter_mode": "gravity", "max_particles": 45,
        "emission_rate": 7.0, "duration": -1.0, "lifespan": 6.0, "lifespan_variance": 2.0,
        "angle": 90.0, "angle_variance": 180.0, "speed": 18.0, "speed_variance": 10.0,
        "gravity_x": 0.0, "gravity_y": 4.0, "position_var_x": 384.0, "position_var_y": 512.0,
        "start_size": 22.0, "start_size_variance": 10.0, "end_size": 12.0, "start_spin_variance": 90.0,
        "end_spin_variance": 90.0, **colour("start", hexrgb("#FFA41B", 0.85), (0.0, 0.1, 0.05, 0.15)),
        **colour("end", hexrgb("#FFC870", 0.0)), "blend_src": 770, "blend_dst": 771})
    e["eyebrow.plist"] = ("eyebrow_tex.png", tex_hair(), burst(
        "eyebrow_tex.png", max_particles=12, emission_rate=60.0, duration=0.15, lifespan=0.8,
        lifespan_variance=0.2, angle=80.0, angle_variance=50.0, speed=160.0, speed_variance=50.0,
        gravity_y=-500.0, start_size=26.0, start_size_variance=6.0, end_size=20.0, blend_dst=771,
        start_spin_variance=180.0, end_spin=360.0, end_spin_variance=180.0,
        **colour("start", hexrgb("#6A3E27")), **colour("end", hexrgb("#6A3E27", 0.0))))
    return e


def particles():
    return [(name, plist(values)) for name, (_, _, values) in effects().items()]


def extras():
    seen = {}
    for name, (tex_name, tex_svg, values) in effects().items():
        tex = values["texture_file"]
        if tex not in seen:
            seen[tex] = tex_svg
    return sorted(seen.items())


# ---------------------------------------------------------------------------------------------
# Contact sheets of the effects: a snapshot of each system, simulated here from its own values,
# so the effect can be judged by eye before a scene shows it.

SNAPSHOT = {  # effect -> (where the scene puts it, seconds after creation, backdrop)
    "attrection_star.plist": ((384, 512), 0.45, "spa_I Pad Size.png"),
    "dress.plist": ((358, 560), 0.4, "main_IPadSize.png"),
    "ExplodingRing.plist": ((384, 512), 0.55, "main_IPadSize.png"),
    "Complete_Star_Blue_Particle.plist": ((384, 512), 0.5, "main_IPadSize.png"),
    "like.plist": ((384, 512), 0.7, "main_IPadSize.png"),
    "Tool_Completion.plist": ((384, 400), 0.55, "spa_I Pad Size.png"),
    "ToolCompleteParticle.plist": ((384, 512), 0.6, "main_IPadSize.png"),
    "ballon_Red.plist": ((100, 0), 3.0, "spa_I Pad Size.png"),
    "shower_particle.plist": ((300, 700), 2.0, "spa_I Pad Size.png"),
    "steam.plist": ((384, 300), 4.0, "spa_I Pad Size.png"),
    "Drayer.plist": ((600, 600), 2.0, "spa_I Pad Size.png"),
    "Saffron_bg.plist": ((384, 512), 8.0, "spa_I Pad Size.png"),
    "eyebrow.plist": ((384, 640), 0.35, "spa_I Pad Size.png"),
}


def simulate(v, at, seed=1):
    """Live particles of system values v, `at` seconds after it started: (x, y, size, rgba, spin)."""
    import random as _r
    rnd = _r.Random(seed)

    def var(base, spread):
        return base + spread * rnd.uniform(-1, 1)

    g = lambda k, d=0.0: float(v.get(k, d))  # noqa: E731
    life, life_v = g("lifespan", 1), g("lifespan_variance")
    maxp = int(v.get("max_particles", 100))
    rate = g("emission_rate", maxp / max(life, 1e-3))
    dur = g("duration", -1)
    births = []
    t = 0.0
    while t <= at and (dur < 0 or t <= dur) and len(births) < 5000:
        births.append(t)
        t += 1.0 / rate
    out = []
    alive = []
    for tb in births:
        lf = max(0.05, var(life, life_v))
        alive = [a for a in alive if a > tb]
        if len(alive) >= maxp:
            continue
        alive.append(tb + lf)
        age = at - tb
        if age > lf:
            continue
        k = age / lf
        px, py = var(0, g("position_var_x")), var(0, g("position_var_y"))
        ang = math.radians(var(g("angle", 90), g("angle_variance")))
        size0 = max(0, var(g("start_size", 16), g("start_size_variance")))
        size1 = g("end_size", -1)
        size1 = size0 if size1 < 0 else max(0, var(size1, g("end_size_variance")))
        c0 = [var(g(f"start_color_{c}", 1), g(f"start_color_var_{c}")) for c in "rgba"]
        c1 = [var(g(f"end_color_{c}", 1), g(f"end_color_var_{c}")) for c in "rgba"]
        spin0 = var(g("start_spin"), g("start_spin_variance"))
        spin1 = var(g("end_spin"), g("end_spin_variance"))
        if v.get("emitter_mode") == "radius":
            r0 = var(g("start_radius"), g("start_radius_variance"))
            r1 = g("end_radius", -1)
            r1 = r0 if r1 < 0 else var(r1, g("end_radius_variance"))
            a = ang + math.radians(var(g("rotate_per_second"), g("rotate_per_second_variance")) * age)
            r = r0 + (r1 - r0) * k
            x, y = r * math.cos(a), r * math.sin(a)
        else:
            sp = var(g("speed", 100), g("speed_variance"))
            vx, vy = sp * math.cos(ang), sp * math.sin(ang)
            ra, ta = var(g("radial_accel"), g("radial_accel_variance")), var(g("tangential_accel"), g("tangential_accel_variance"))
            x, y = px, py
            steps = max(1, int(age * 60))
            dt = age / steps
            for _ in range(steps):
                d = math.hypot(x, y) or 1.0
                rx, ry = x / d, y / d
                ax = g("gravity_x") + rx * ra - ry * ta
                ay = g("gravity_y") + ry * ra + rx * ta
                vx += ax * dt
                vy += ay * dt
                x += vx * dt
                y += vy * dt
            px = py = 0
        size = size0 + (size1 - size0) * k
        rgba = [min(1, max(0, a0 + (a1 - a0) * k)) for a0, a1 in zip(c0, c1)]
        out.append((x + px, y + py, size, rgba, spin0 + (spin1 - spin0) * k))
    return out


def sheets():
    fx = effects()
    out = {}
    # Each texture as its effect first shows it (start size), on a dusky backdrop so white reads.
    entries = [("black_bg.png", 384, 512, 1, 1, 0.5, 0.5, 0)]
    names = sorted({v["texture_file"] for _, _, v in fx.values()})
    for i, tex in enumerate(names):
        entries.append((tex, 100 + (i % 4) * 190, 880 - (i // 4) * 200, 2, 2, 0.5, 0.5, 1))
    out["particle_textures"] = entries
    balloon_tints = {"ballon_Red.plist": "#FF0000"}
    for name, ((ex, ey), at, backdrop) in SNAPSHOT.items():
        _, tex_svg, v = fx[name]
        tex = v["texture_file"]
        px = 96 if tex == "ballon_tex.png" else TEX
        rows = [(backdrop, 384, 512, 1, 1, 0.5, 0.5, 0)]
        for x, y, size, (r, g, b, a), spin in simulate(v, at):
            if size <= 0 or a <= 0.01:
                continue
            tint = "#%02X%02X%02X" % tuple(int(round(c * 255)) for c in (r, g, b))
            if name in balloon_tints:
                tint = balloon_tints[name]
            sc = size / px
            rows.append((tex, ex + x, ey + y, sc, sc, 0.5, 0.5, 1, a, tint))
        out["fx_" + name[:-len(".plist")]] = rows
    return out
