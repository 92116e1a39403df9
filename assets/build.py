#!/usr/bin/env python3
"""Builds the asset pack: every file of assets/manifest.txt, from the sources under assets/src.

    python3 assets/build.py --out <dir> [--jobs N] [--keep-going] [--only SUBSTRING]

Source modules live in assets/src/{scenes,particles,sounds}/*.py. Each may define:
  pictures()  -> [(file_name, svg_text)]        rendered to PNG by rsvg-convert (".jpg": then JPEG)
  sheets()    -> {sheet: [(file_name, x, y, scale_x, scale_y, anchor_x, anchor_y, z[, opacity[, tint]])]}
                 composed into <out>/../contact_sheets/<sheet>.png (768 x 1024, design points);
                 opacity 0..1, tint "#RRGGBB" multiplied in as the engine does
  particles() -> [(file_name, plist_text)]
  sounds()    -> [(file_name, recipe_text, make)] where make(out_path, work_dir) writes the file
  extras()    -> [(file_name, svg_text)]        pictures the pack needs beyond the manifest
                 (particle textures); rendered like pictures()

Only what changed is rebuilt: a hash of each source text (plus its recipe and the tool's version)
is kept in <out>/.stamps. Any manifest file nobody produced yet gets a marked placeholder and a
warning so the game always finds every file. A name produced twice, or a name that is neither in
the manifest nor an extra, is an error.
"""

import argparse
import base64
import concurrent.futures as cf
import hashlib
import importlib.util
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "src")
MANIFEST = os.path.join(HERE, "manifest.txt")
MODULE_DIRS = ("scenes", "particles", "sounds")
TOOL_VERSION = "pack-1"
DESIGN_W, DESIGN_H = 768, 1024
PLACEHOLDER_TEXTURE = "gp_placeholder_particle.png"
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"

TOOLS = {  # command -> Debian package
    "rsvg-convert": "librsvg2-bin", "sox": "sox", "lame": "lame", "espeak-ng": "espeak-ng",
    "fluidsynth": "fluidsynth",
}


def log(msg):
    print(msg, flush=True)


def warn(msg):
    print(f"warning: {msg}", file=sys.stderr, flush=True)


def read_manifest(path=MANIFEST):
    names = []
    with open(path, encoding="utf-8") as fh:
        for line in fh:
            line = line.rstrip("\n").rstrip("\r")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            names.append(line)
    dupes = {n for n in names if names.count(n) > 1}
    if dupes:
        raise SystemExit(f"manifest lists a name twice: {sorted(dupes)}")
    return names


def sha(*parts):
    h = hashlib.sha256(TOOL_VERSION.encode())
    for p in parts:
        h.update(b"\0")
        h.update(p.encode("utf-8") if isinstance(p, str) else p)
    return h.hexdigest()


def load_modules(errors, src=SRC):
    if src not in sys.path:
        sys.path.insert(0, src)
    mods = []
    for sub in MODULE_DIRS:
        d = os.path.join(src, sub)
        if not os.path.isdir(d):
            continue
        for fn in sorted(os.listdir(d)):
            if not fn.endswith(".py") or fn.startswith("_"):
                continue
            path = os.path.join(d, fn)
            name = f"{sub}.{fn[:-3]}"
            try:
                spec = importlib.util.spec_from_file_location(name, path)
                mod = importlib.util.module_from_spec(spec)
                sys.modules[name] = mod
                spec.loader.exec_module(mod)
                with open(path, "rb") as fh:
                    mod.__gp_source__ = fh.read()
                mods.append(mod)
            except Exception:
                errors.append(f"{sub}/{fn}: failed to load:\n{traceback.format_exc()}")
    return mods


def call(mod, fn_name, errors, default):
    fn = getattr(mod, fn_name, None)
    if fn is None:
        return default
    try:
        return fn()
    except Exception:
        errors.append(f"{mod.__name__}.{fn_name}() failed:\n{traceback.format_exc()}")
        return default


# ---------------------------------------------------------------------------------------------
# Jobs


class Job:
    def __init__(self, name, kind, digest, run, origin):
        self.name, self.kind, self.digest, self.run, self.origin = name, kind, digest, run, origin


def rsvg(svg_text, out_png):
    r = subprocess.run(["rsvg-convert", "-f", "png", "-o", out_png], input=svg_text.encode("utf-8"),
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0 or not os.path.exists(out_png):
        raise RuntimeError(f"rsvg-convert failed: {r.stderr.decode(errors='replace').strip()}")


def _converter():
    for c in ("/usr/bin/convert", shutil.which("convert")):
        if c and os.path.exists(c):
            return c
    return None


def png_to_jpg(png, jpg):
    conv = _converter()
    if conv is None:
        # SDL_image recognises a picture by its content, so the game still loads it.
        warn(f"no ImageMagick convert: {os.path.basename(jpg)} is written as PNG data")
        shutil.copyfile(png, jpg)
        return
    r = subprocess.run([conv, png, "-background", "white", "-flatten", "-quality", "88",
                        "-sampling-factor", "4:2:0", jpg], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise RuntimeError(f"convert failed: {r.stderr.decode(errors='replace').strip()}")


def picture_runner(svg_text):
    def run(out_path, work):
        if out_path.lower().endswith((".jpg", ".jpeg")):
            tmp_png = os.path.join(work, "render.png")
            rsvg(svg_text, tmp_png)
            png_to_jpg(tmp_png, out_path)
        else:
            rsvg(svg_text, out_path)
    return run


def text_runner(text):
    def run(out_path, work):
        with open(out_path, "w", encoding="utf-8") as fh:
            fh.write(text)
    return run


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def jpg_size(path):
    with open(path, "rb") as fh:
        data = fh.read()
    i = 2
    while i + 9 < len(data):
        if data[i] != 0xFF:
            i += 1
            continue
        marker = data[i + 1]
        seglen = struct.unpack(">H", data[i + 2:i + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            h, w = struct.unpack(">HH", data[i + 5:i + 9])
            return w, h
        i += 2 + seglen
    return None


def image_size(path):
    return png_size(path) or jpg_size(path)


# ---------------------------------------------------------------------------------------------
# Placeholders


def placeholder_svg(name):
    short = name if len(name) <= 22 else name[:20] + "…"
    short = short.replace("&", "&amp;").replace("<", "&lt;")
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128">'
            '<rect x="3" y="3" width="122" height="122" rx="14" fill="#FF00FF" fill-opacity="0.35" '
            'stroke="#FF00FF" stroke-width="5" stroke-dasharray="12 7"/>'
            '<text x="64" y="70" font-family="DejaVu Sans" font-size="44" font-weight="bold" '
            'text-anchor="middle" fill="#FFFFFF" stroke="#A000A0" stroke-width="3" '
            'paint-order="stroke">?</text>'
            f'<text x="64" y="108" font-family="DejaVu Sans" font-size="10" text-anchor="middle" '
            f'fill="#600060">{short}</text></svg>')


def placeholder_plist():
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>\n'
            f'<key>texture_file</key><string>{PLACEHOLDER_TEXTURE}</string>\n'
            '<key>max_particles</key><integer>10</integer>\n'
            '<key>duration</key><real>0.5</real>\n'
            '<key>lifespan</key><real>0.5</real>\n'
            '<key>speed</key><real>80</real>\n'
            '<key>angle_variance</key><real>180</real>\n'
            '</dict></plist>\n')


def placeholder_sound_runner(name):
    def run(out_path, work):
        wav = out_path if name.lower().endswith(".wav") else os.path.join(work, "silence.wav")
        subprocess.run(["sox", "-n", "-r", "44100", "-b", "16", "-c", "1", wav, "trim", "0", "0.25"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if wav != out_path:
            subprocess.run(["lame", "--quiet", "-b", "96", wav, out_path], check=True)
    return run


def kind_of(name):
    low = name.lower()
    if low.endswith((".png", ".jpg", ".jpeg")):
        return "picture"
    if low.endswith(".plist"):
        return "particle"
    if low.endswith((".mp3", ".wav", ".ogg")):
        return "sound"
    return "other"


# ---------------------------------------------------------------------------------------------
# Contact sheets


def sheet_svg(entries, out_dir, errors, sheet):
    """The SVG of one contact sheet: a light checker so transparency reads, then each picture at
    its design point in z order (stable for equal z, as the scenes add them)."""
    body = ['<defs><pattern id="chk" width="32" height="32" patternUnits="userSpaceOnUse">'
            '<rect width="32" height="32" fill="#E9E6EE"/><rect width="16" height="16" fill="#F6F4F8"/>'
            '<rect x="16" y="16" width="16" height="16" fill="#F6F4F8"/></pattern></defs>',
            f'<rect width="{DESIGN_W}" height="{DESIGN_H}" fill="url(#chk)"/>']
    order = sorted(enumerate(entries), key=lambda ie: (ie[1][7], ie[0]))
    for _, e in order:
        try:
            fname, x, y, sx, sy, ax, ay, _z = e[:8]
            opacity = float(e[8]) if len(e) > 8 and e[8] is not None else 1.0
            tint = e[9] if len(e) > 9 else None
        except (TypeError, ValueError):
            errors.append(f"sheet {sheet}: bad entry {e!r}")
            continue
        p = os.path.join(out_dir, fname)
        if not os.path.exists(p):
            errors.append(f"sheet {sheet}: {fname} was not built")
            continue
        size = image_size(p)
        if size is None:
            errors.append(f"sheet {sheet}: cannot read the size of {fname}")
            continue
        w, h = size
        mime = "image/png" if png_size(p) else "image/jpeg"
        with open(p, "rb") as fh:
            data = base64.b64encode(fh.read()).decode("ascii")
        filt = ""
        if tint:
            # the engine's tint multiplies each colour channel
            r, g, b = (int(tint.lstrip("#")[i:i + 2], 16) / 255 for i in (0, 2, 4))
            fid = f"tint{len(body)}"
            body.append(f'<filter id="{fid}"><feColorMatrix type="matrix" values="{r:.3f} 0 0 0 0 '
                        f'0 {g:.3f} 0 0 0 0 0 {b:.3f} 0 0 0 0 0 1 0"/></filter>')
            filt = f' filter="url(#{fid})"'
        body.append(f'<g transform="translate({x:.3f} {DESIGN_H - y:.3f}) scale({sx:.4f} {sy:.4f})" '
                    f'opacity="{opacity:.3f}"{filt}>'
                    f'<image x="{-ax * w:.3f}" y="{-(1 - ay) * h:.3f}" width="{w}" height="{h}" '
                    f'preserveAspectRatio="none" href="data:{mime};base64,{data}"/></g>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{DESIGN_W}" height="{DESIGN_H}" '
            f'viewBox="0 0 {DESIGN_W} {DESIGN_H}">' + "".join(body) + "</svg>")


# ---------------------------------------------------------------------------------------------


def stamp_path(out_dir, name):
    return os.path.join(out_dir, ".stamps", name + ".hash")


def up_to_date(out_dir, name, digest):
    out = os.path.join(out_dir, name)
    sp = stamp_path(out_dir, name)
    if not (os.path.exists(out) and os.path.exists(sp)):
        return False
    with open(sp, encoding="utf-8") as fh:
        return fh.read().strip() == digest


def run_job(job, out_dir):
    out = os.path.join(out_dir, job.name)
    with tempfile.TemporaryDirectory(prefix="gp-asset-") as work:
        ext = os.path.splitext(job.name)[1]
        tmp_out = os.path.join(work, "out" + ext)
        job.run(tmp_out, work)
        if not os.path.exists(tmp_out) or os.path.getsize(tmp_out) == 0:
            raise RuntimeError("nothing was written")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        shutil.move(tmp_out, out + ".part")
        os.replace(out + ".part", out)
    sp = stamp_path(out_dir, job.name)
    os.makedirs(os.path.dirname(sp), exist_ok=True)
    with open(sp, "w", encoding="utf-8") as fh:
        fh.write(job.digest + "\n")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True, help="pack folder (every manifest file is written here)")
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 2))
    ap.add_argument("--keep-going", action="store_true",
                    help="exit 0 even if a source module fails (its files become placeholders)")
    ap.add_argument("--only", default=None, help="build only names containing this text (quick looks)")
    ap.add_argument("--no-sheets", action="store_true", help="skip the contact sheets")
    ap.add_argument("--src", default=SRC, help=argparse.SUPPRESS)  # tests build from a fixture
    ap.add_argument("--manifest", default=MANIFEST, help=argparse.SUPPRESS)
    args = ap.parse_args(argv)

    missing_tools = [f"{t} (Debian package {pkg})" for t, pkg in TOOLS.items() if shutil.which(t) is None]
    if not os.path.exists(SOUNDFONT):
        missing_tools.append(f"{SOUNDFONT} (Debian package fluid-soundfont-gm)")
    if missing_tools:
        print("error: the pack needs " + ", ".join(missing_tools) + "; scripts/deps.sh installs them",
              file=sys.stderr)
        return 1

    t0 = time.time()
    out_dir = os.path.abspath(args.out)
    sheet_dir = os.path.join(os.path.dirname(out_dir), "contact_sheets")
    os.makedirs(out_dir, exist_ok=True)
    manifest = read_manifest(args.manifest)
    in_manifest = set(manifest)
    errors = []

    # Leftovers of an interrupted run.
    for fn in os.listdir(out_dir):
        if fn.endswith(".part"):
            os.remove(os.path.join(out_dir, fn))
    mods = load_modules(errors, os.path.abspath(args.src))
    jobs = {}
    extras = set()
    sheets = {}

    def add(name, kind, digest, run, origin, extra=False):
        if not isinstance(name, str) or not name or "/" in name or "\\" in name or name.startswith("."):
            errors.append(f"{origin}: bad file name {name!r}")
            return
        if name in jobs:
            errors.append(f"{name} is produced twice ({jobs[name].origin} and {origin})")
            return
        if extra:
            if name in in_manifest:
                errors.append(f"{origin}: extra {name} is a manifest name; list it in pictures()")
                return
            extras.add(name)
        elif name not in in_manifest:
            errors.append(f"{origin}: {name!r} is not in assets/manifest.txt")
            return
        jobs[name] = Job(name, kind, digest, run, origin)

    for mod in mods:
        src = mod.__gp_source__
        origin = mod.__name__
        for item in call(mod, "pictures", errors, []) or []:
            try:
                name, svg_text = item
            except (TypeError, ValueError):
                errors.append(f"{origin}.pictures(): bad item {item!r:.80}")
                continue
            if kind_of(name) != "picture":
                errors.append(f"{origin}: {name} is not a picture name")
                continue
            add(name, "picture", sha("picture", name, svg_text), picture_runner(svg_text), origin)
        for item in call(mod, "extras", errors, []) or []:
            name, svg_text = item
            add(name, "picture", sha("picture", name, svg_text), picture_runner(svg_text), origin, True)
        for item in call(mod, "particles", errors, []) or []:
            name, text = item
            add(name, "particle", sha("particle", text), text_runner(text), origin)
        for item in call(mod, "sounds", errors, []) or []:
            name, recipe, make = item
            add(name, "sound", sha("sound", name, recipe, src), make, origin)
        for sheet, entries in (call(mod, "sheets", errors, {}) or {}).items():
            if sheet in sheets:
                errors.append(f"sheet {sheet} is produced twice")
                continue
            sheets[sheet] = (origin, list(entries))

    missing = [n for n in manifest if n not in jobs]
    need_placeholder_texture = False
    for name in missing:
        k = kind_of(name)
        if k == "picture":
            svg_text = placeholder_svg(name)
            jobs[name] = Job(name, k, sha("placeholder", name, svg_text), picture_runner(svg_text),
                             "placeholder")
        elif k == "particle":
            jobs[name] = Job(name, k, sha("placeholder", placeholder_plist()),
                             text_runner(placeholder_plist()), "placeholder")
            need_placeholder_texture = True
        elif k == "sound":
            jobs[name] = Job(name, k, sha("placeholder", name), placeholder_sound_runner(name),
                             "placeholder")
        else:
            errors.append(f"{name}: unknown kind of file")
    if need_placeholder_texture and PLACEHOLDER_TEXTURE not in jobs:
        svg_text = ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">'
                    '<circle cx="16" cy="16" r="14" fill="#FF00FF"/></svg>')
        jobs[PLACEHOLDER_TEXTURE] = Job(PLACEHOLDER_TEXTURE, "picture", sha("ph", svg_text),
                                        picture_runner(svg_text), "placeholder")
        extras.add(PLACEHOLDER_TEXTURE)
    if missing:
        w = f"{len(missing)} manifest file(s) have no source yet and get placeholders"
        warn(w + ": " + ", ".join(missing[:12]) + (" ..." if len(missing) > 12 else ""))

    todo = [j for j in jobs.values()
            if (args.only is None or args.only in j.name) and not up_to_date(out_dir, j.name, j.digest)]
    log(f"assets: {len(jobs)} files, {len(todo)} to build, {args.jobs} jobs")
    failed = []
    with cf.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as ex:
        futs = {ex.submit(run_job, j, out_dir): j for j in todo}
        for fut in cf.as_completed(futs):
            j = futs[fut]
            try:
                fut.result()
            except Exception as e:
                failed.append(j.name)
                errors.append(f"{j.name} ({j.origin}): {e}")

    # Remove files this tool made earlier that nothing produces any more (old particle textures).
    stamps = os.path.join(out_dir, ".stamps")
    if os.path.isdir(stamps) and args.only is None:
        for fn in os.listdir(stamps):
            name = fn[:-5] if fn.endswith(".hash") else fn
            if name not in jobs:
                for p in (os.path.join(out_dir, name), os.path.join(stamps, fn)):
                    if os.path.exists(p):
                        os.remove(p)

    # Contact sheets.
    built_sheets = 0
    if not args.no_sheets and sheets:
        os.makedirs(sheet_dir, exist_ok=True)
        sheet_jobs = []
        for sheet, (origin, entries) in sorted(sheets.items()):
            member_hashes = []
            bad = False
            for e in entries:
                fname = e[0] if isinstance(e, (tuple, list)) and e else None
                if fname not in jobs:
                    errors.append(f"sheet {sheet} ({origin}): {fname!r} is not a file of the pack")
                    bad = True
                    continue
                # What is on disk decides: a member rebuilt later makes the sheet stale.
                sp_member = stamp_path(out_dir, fname)
                if os.path.exists(sp_member):
                    with open(sp_member, encoding="utf-8") as fh:
                        member_hashes.append(fh.read().strip())
                else:
                    member_hashes.append("missing")
            if bad:
                continue
            digest = sha("sheet", repr(entries), *member_hashes)
            sp = os.path.join(sheet_dir, ".stamps", sheet + ".hash")
            outp = os.path.join(sheet_dir, sheet + ".png")
            if os.path.exists(outp) and os.path.exists(sp):
                with open(sp, encoding="utf-8") as fh:
                    if fh.read().strip() == digest:
                        continue
            sheet_jobs.append((sheet, entries, digest, outp, sp))

        def make_sheet(sj):
            sheet, entries, digest, outp, sp = sj
            errs = []
            text = sheet_svg(entries, out_dir, errs, sheet)
            rsvg(text, outp + ".part.png")
            os.replace(outp + ".part.png", outp)
            os.makedirs(os.path.dirname(sp), exist_ok=True)
            with open(sp, "w") as fh:
                fh.write(digest + "\n")
            return errs

        with cf.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as ex:
            for sj, fut in [(sj, ex.submit(make_sheet, sj)) for sj in sheet_jobs]:
                try:
                    errors.extend(fut.result())
                    built_sheets += 1
                except Exception as e:
                    errors.append(f"sheet {sj[0]}: {e}")

    # The list of files still standing in for a drawing, for the completeness test and for people.
    if args.only is None:
        ph = sorted(n for n in manifest if jobs.get(n) is not None and jobs[n].origin == "placeholder")
        with open(os.path.join(out_dir, ".placeholders"), "w", encoding="utf-8") as fh:
            fh.write("".join(p + "\n" for p in ph))

    dt = time.time() - t0
    log(f"assets: built {len(todo) - len(failed)} file(s), {built_sheets} sheet(s) in {dt:.1f} s "
        f"-> {out_dir}")
    for e in errors:
        print(f"error: {e}", file=sys.stderr)
    if errors and not args.keep_going:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
