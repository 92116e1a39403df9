"""Every sound of the game: voice lines (espeak-ng), effects (sox), seamless tool loops (sox noise,
crossfaded here) and the background waltz (notes written here as MIDI, rendered by fluidsynth).

All audio is 44.1 kHz 16-bit before encoding; mp3 through lame (128 kb/s music, 96 kb/s effects).
Loudness is normalised per sound so nothing startles: effects peak at -3 dB (short pure tones lower),
voices and the cheering at -7 dB (within about 6 dB of the music as the game plays it), tool loops
sit at -22 dB RMS (they play for long) with every one of them between 300 Hz and 5 kHz, the music
peaks at -4 dB (and the game plays it at half volume).
"""

import array
import math
import os
import random
import subprocess
import wave

RATE = 44100
# Voice lines and the cheering play over the music (which the game plays at half volume): this peak
# keeps them within about 6 dB of it, so praise is clear without startling.
VOICE_PEAK = -7.0
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


def run(cmd):
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise RuntimeError(f"{cmd[0]} failed: {r.stderr.decode(errors='replace').strip()[:400]}")


def sox(*args):
    run(["sox", *map(str, args)])


def synth(out, seconds, *effect_args, channels=1):
    """sox -n: a synthesised sound of `seconds`, 44.1 kHz 16-bit."""
    sox("-n", "-r", RATE, "-b", 16, "-c", channels, out, "synth", seconds, *effect_args)


def normalise(src, dst, peak_db=-3.0, extra=()):
    sox(src, "-r", RATE, "-b", 16, dst, *extra, "gain", "-n", peak_db)


def to_mp3(wav, mp3, kbps=96):
    run(["lame", "--quiet", "-b", str(kbps), wav, mp3])


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2, "16-bit expected"
        ch = w.getnchannels()
        data = array.array("h", w.readframes(w.getnframes()))
    if ch == 2:  # mono is enough for the loops
        data = array.array("h", ((data[i] + data[i + 1]) // 2 for i in range(0, len(data), 2)))
    return list(data)


def write_wav(path, samples, rate=RATE):
    a = array.array("h", (max(-32767, min(32767, int(round(s)))) for s in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(a.tobytes())


def crossfade_loop(samples, loop_len, fade_len):
    """A loop of loop_len samples that plays on into itself without a seam: the first fade_len
    samples are blended (equal power) with what followed the loop's end in the source."""
    assert len(samples) >= loop_len + fade_len
    out = samples[:loop_len]
    for i in range(fade_len):
        t = i / fade_len
        out[i] = samples[i] * math.sin(t * math.pi / 2) + samples[loop_len + i] * math.cos(t * math.pi / 2)
    return out


def work(work_dir, name):
    return os.path.join(work_dir, name)


# ---------------------------------------------------------------------------------------------
# Voice lines


def voice(text, pitch=70, speed=150, voice_name="en+f3"):
    def make(out, w):
        raw = work(w, "raw.wav")
        run(["espeak-ng", "-v", voice_name, "-p", str(pitch), "-s", str(speed), "-w", raw, text])
        wav = work(w, "voice.wav")
        # 22 kHz speech up to 44.1 kHz; trim the silence espeak leaves at the start; a touch of
        # brightness and a small room so the voice sounds friendly rather than robotic
        normalise(raw, wav, VOICE_PEAK, ("silence", 1, 0.01, "0.5%", "treble", 3, "reverb", 18, 50, 60,
                                   "pad", 0, 0.1, "channels", 1))
        to_mp3(wav, out)
    return make


# ---------------------------------------------------------------------------------------------
# Effects


def fx(*parts, peak=-3.0, post=(), wav_out=False, kbps=96):
    """Effect made of one or more synth parts played one after another; each part is
    (seconds, [synth args...], [effects...])."""
    def make(out, w):
        files = []
        for i, (secs, args, effects) in enumerate(parts):
            f = work(w, f"p{i}.wav")
            synth(f, secs, *args, *effects)
            files.append(f)
        joined = work(w, "joined.wav")
        if len(files) == 1:
            os.replace(files[0], joined)
        else:
            sox(*files, joined)
        final = out if wav_out else work(w, "final.wav")
        normalise(joined, final, peak, ("pad", 0.005, 0.03, *post))
        if not wav_out:
            to_mp3(final, out, kbps)
    return make


def mixed(layers, peak=-3.0, post=()):
    """Effect of layers mixed together; each layer is (delay_s, seconds, synth args, effects)."""
    def make(out, w):
        files = []
        for i, (delay, secs, args, effects) in enumerate(layers):
            f = work(w, f"l{i}.wav")
            synth(f, secs, *args, *effects, "pad", delay, 0)
            files.append(f)
        m = work(w, "mix.wav")
        if len(files) == 1:
            os.replace(files[0], m)
        else:
            sox("-m", *files, m)
        final = work(w, "final.wav")
        normalise(m, final, peak, ("pad", 0.005, 0.05, *post))
        to_mp3(final, out)
    return make


def note_hz(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def sparkle_sound(seed=3):
    rnd = random.Random(seed)
    layers = []
    t = 0.0
    for i in range(9):
        f = note_hz(rnd.choice([84, 86, 88, 91, 93, 96, 98]))
        layers.append((round(t, 3), 0.25, ["sine", f"{f:.1f}"], ["fade", "q", 0.003, 0.25, 0.22, "gain", -4]))
        t += rnd.uniform(0.04, 0.09)
    return mixed(layers, post=("reverb", 40, 50, 80))


def chime_up(notes, step=0.08, tail=0.35, wave_kind="sine", post=("reverb", 30)):
    layers = []
    for i, n in enumerate(notes):
        d = tail if i == len(notes) - 1 else step * 2.5
        layers.append((round(i * step, 3), d, ["pluck" if wave_kind == "pluck" else wave_kind, f"{note_hz(n):.1f}"],
                       ["fade", "q", 0.004, d, d * 0.85]))
    return mixed(layers, post=post)


def camera_click():
    def make(out, w):
        a, b, c = work(w, "a.wav"), work(w, "b.wav"), work(w, "c.wav")
        synth(a, 0.025, "whitenoise", "highpass", 2500, "fade", "q", 0.001, 0.025, 0.02)
        synth(b, 0.05, "brownnoise", "lowpass", 1800, "fade", "q", 0.002, 0.05, 0.04, "pad", 0.07, 0)
        synth(c, 0.03, "square", 2200, "fade", "q", 0.001, 0.03, 0.028, "gain", -12, "pad", 0.075, 0)
        m = work(w, "m.wav")
        sox("-m", a, b, c, m)
        normalise(m, out, -3.0, ("pad", 0.005, 0.05))
    return make


def cheering():
    """Children shouting "yay" and "hooray" in several voices over applause and a little fanfare."""
    def make(out, w):
        rnd = random.Random(11)
        layers = []
        shouts = [("Yaaay!", "en+f3", 80), ("Hooray!", "en+f4", 70), ("Yay!", "en+f2", 90),
                  ("Wooo!", "en+f5", 75), ("Yaaay!", "en+m3", 60), ("Hooray!", "en+f2", 85),
                  ("Yay!", "en+f4", 95)]
        for i, (txt, v, p) in enumerate(shouts):
            raw = work(w, f"s{i}.wav")
            run(["espeak-ng", "-v", v, "-p", str(p), "-s", "140", "-w", raw, txt])
            f = work(w, f"s{i}r.wav")
            sox(raw, "-r", RATE, "-b", 16, "-c", 1, f, "silence", 1, 0.01, "0.5%", "gain", -n_gain(i),
                "pad", round(0.05 + i * 0.26 + rnd.uniform(0, 0.08), 3), 0)
            layers.append(f)
        # applause: 3 s of claps, each a short noise burst
        claps = [0.0] * int(RATE * 3.0)
        for _ in range(260):
            t0 = int(rnd.uniform(0, 2.7) * RATE)
            amp = rnd.uniform(3000, 8000) * (1.0 - t0 / len(claps)) ** 0.6
            n = int(RATE * 0.012)
            for k in range(n):
                claps[t0 + k] += rnd.uniform(-1, 1) * amp * (1 - k / n) ** 2
        cf = work(w, "claps.wav")
        write_wav(cf, claps)
        cfb = work(w, "clapsb.wav")
        sox(cf, cfb, "highpass", 700, "reverb", 40)
        layers.append(cfb)
        fan = work(w, "fan.wav")
        parts = []
        for i, (n, d) in enumerate([(72, 0.12), (76, 0.12), (79, 0.12), (84, 0.5)]):
            f = work(w, f"f{i}.wav")
            synth(f, d, "square", f"{note_hz(n):.1f}", "lowpass", 2500, "fade", "q", 0.005, d, d * 0.5, "gain", -9)
            parts.append(f)
        sox(*parts, fan)
        layers.append(fan)
        m = work(w, "mix.wav")
        sox("-m", *layers, m)
        final = work(w, "final.wav")
        normalise(m, final, VOICE_PEAK, ("trim", 0, 3.0, "fade", "q", 0.01, 3.0, 0.6, "channels", 1))
        to_mp3(final, out)
    return make


def n_gain(i):
    return 2 + i % 4


# ---------------------------------------------------------------------------------------------
# Tool loops


def rms_db(path):
    r = subprocess.run(["sox", path, "-n", "stats"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    for line in r.stderr.splitlines():
        if line.startswith("RMS lev dB"):
            return float(line.split()[3])
    raise RuntimeError(f"sox stats gave no RMS level for {path}")


def loop(seconds, layers, rms=-22.0, max_peak=-4.0, fade=0.25, grains=None, band=(300, 5000)):
    """A seamless loop of `seconds`: noise / tone layers from sox (each (synth args, effects) or
    (synth args, effects, swell) where swell(t) is a gain that repeats every loop), optional grains
    (Python functions adding short sounds), then a crossfade of the ends. Loops are levelled by
    their RMS, not their peak, so a crackle and a steady buzz sound equally loud.

    Everything ends up between band[0] and band[1] Hz: a phone's speaker plays nothing much lower,
    and above 5 kHz noise only reads as hiss."""
    def make(out, w):
        total = seconds + fade + 0.2
        files = []
        for i, layer in enumerate(layers):
            args, effects = layer[0], layer[1]
            f = work(w, f"l{i}.wav")
            synth(f, total, *args, *effects)
            if len(layer) > 2:
                swell = layer[2]
                s = read_wav(f)
                # the loop starts 0.1 s in (below), so that is where the swell's period starts
                write_wav(f, [v * swell(k / RATE - 0.1) for k, v in enumerate(s)])
            files.append(f)
        for j, add in enumerate(grains or ()):
            g = [0.0] * int(total * RATE)
            add(g)
            gf = work(w, f"grains{j}.wav")
            write_wav(gf, g)
            files.append(gf)
        m = work(w, "mix.wav")
        if len(files) == 1:
            os.replace(files[0], m)
        else:
            sox("-m", *files, m)
        mb = work(w, "band.wav")
        sox(m, mb, "sinc", f"{band[0]}-{band[1]}")
        # skip the first 0.1 s: filters and tremolo settle there
        samples = read_wav(mb)[int(0.1 * RATE):]
        looped = crossfade_loop(samples, int(seconds * RATE), int(fade * RATE))
        lf = work(w, "loop.wav")
        write_wav(lf, looped)
        peaked = work(w, "peaked.wav")
        normalise(lf, peaked, max_peak)
        final = work(w, "final.wav")
        sox(peaked, final, "gain", min(0.0, rms - rms_db(peaked)))
        to_mp3(final, out)
    return make


def bubble_grains(seed, count, lo, hi, dur=(0.03, 0.08), amp=5000, sweep=1.2, per_second=None):
    """Short sine chirps: `sweep` > 0 rises like a bubble in water, < 0 falls like a squelch.
    `per_second` (instead of `count`) keeps the density whatever the loop's length."""
    def add(buf):
        rnd = random.Random(seed)
        n_total = len(buf)
        n = count if per_second is None else int(per_second * n_total / RATE)
        for _ in range(n):
            t0 = int(rnd.uniform(0, n_total - RATE * 0.1))
            d = int(rnd.uniform(*dur) * RATE)
            f0 = rnd.uniform(lo, hi)
            a = rnd.uniform(0.4, 1.0) * amp
            ph = 0.0
            for k in range(d):
                t = k / d
                f = f0 * max(0.2, 1 + sweep * t)
                ph += 2 * math.pi * f / RATE
                buf[t0 + k] += a * math.sin(ph) * math.sin(math.pi * t) ** 2
    return add


def strokes(per_loop, seconds, floor=0.25, sharp=2.0):
    """A swell of `per_loop` strokes a loop (hands rubbing, a cloth going to and fro): each rises
    and falls, never quite to silence."""
    def swell(t):
        x = math.sin(math.pi * per_loop * t / seconds) ** 2
        return floor + (1 - floor) * x ** (sharp / 2)
    return swell


def wander(seed, seconds, depth=0.35, partials=5):
    """A slow uneven rise and fall that repeats every loop, so a steady noise breathes like water
    hitting something instead of sitting flat like static."""
    rnd = random.Random(seed)
    parts = [(k, rnd.uniform(0.3, 1.0) / k, rnd.uniform(0, 2 * math.pi)) for k in range(1, partials + 1)]
    norm = sum(a for _, a, _ in parts)

    def swell(t):
        return 1 + depth * sum(a * math.sin(2 * math.pi * k * t / seconds + p) for k, a, p in parts) / norm
    return swell


# ---------------------------------------------------------------------------------------------
# The waltz


MIDI_TPQ = 480


def _vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    return bytes(reversed(out))


def midi_file(events, tempo_us):
    """A format-0 MIDI file. events: (tick, kind, channel, a, b) with kind 'on', 'off', 'prog'."""
    order = {"prog": 0, "off": 1, "on": 2}
    events = sorted(events, key=lambda e: (e[0], order[e[1]]))
    track = bytearray()
    track += _vlq(0) + bytes([0xFF, 0x51, 0x03]) + tempo_us.to_bytes(3, "big")
    track += _vlq(0) + bytes([0xFF, 0x58, 0x04, 3, 2, 24, 8])  # 3/4
    last = 0
    for tick, kind, ch, a, b in events:
        track += _vlq(tick - last)
        last = tick
        if kind == "on":
            track += bytes([0x90 | ch, a, b])
        elif kind == "off":
            track += bytes([0x80 | ch, a, 0])
        else:
            track += bytes([0xC0 | ch, a])
    track += _vlq(0) + bytes([0xFF, 0x2F, 0x00])
    head = b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") + MIDI_TPQ.to_bytes(2, "big")
    return head + b"MTrk" + len(track).to_bytes(4, "big") + bytes(track)


NOTE = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def n(name):
    """'E5' -> MIDI number."""
    pitch, octave = name[:-1], int(name[-1])
    return 12 * (octave + 1) + NOTE[pitch]


CHORDS = {"C": ["C", "E", "G"], "Am": ["A", "C", "E"], "F": ["F", "A", "C"], "G": ["G", "B", "D"],
          "G7": ["G", "B", "D", "F"], "Dm": ["D", "F", "A"], "D7": ["D", "F#", "A", "C"],
          "Em": ["E", "G", "B"], "E7": ["E", "G#", "B", "D"]}

# Melody per bar: (note, beats); three beats a bar. Form A A' B A'': 32 bars.
A = [[("E5", 2), ("D5", 1)], [("C5", 2), ("E5", 1)], [("A5", 2), ("G5", 1)], [("G5", 3)],
     [("E5", 1), ("F5", 1), ("G5", 1)], [("A5", 2), ("E5", 1)], [("F5", 1), ("E5", 1), ("D5", 1)], [("E5", 3)]]
A2 = A[:4] + [[("E5", 1), ("F5", 1), ("G5", 1)], [("C6", 2), ("A5", 1)], [("G5", 1), ("F5", 1), ("D5", 1)],
              [("C5", 3)]]
B = [[("A5", 2), ("C6", 1)], [("A5", 1), ("G5", 1), ("F5", 1)], [("G5", 2), ("E5", 1)], [("C5", 3)],
     [("F#5", 2), ("A5", 1)], [("D6", 1), ("C6", 1), ("A5", 1)], [("B5", 2), ("A5", 1)], [("G5", 2), ("F5", 1)]]
A3 = A[:7] + [[("C5", 2), ("G4", 1)]]
MELODY = A + A2 + B + A3
HARMONY = (["C", "Am", "F", "G", "C", "Am", ("Dm", "G7"), "C"] +
           ["C", "Am", "F", "G", "C", "F", ("Dm", "G7"), "C"] +
           ["F", "F", "C", "C", "D7", "D7", "G", "G7"] +
           ["C", "Am", "F", "G", "C", "Am", ("Dm", "G7"), "C"])
BARS = len(MELODY)
BEAT_S = 0.4  # 150 crotchets a minute: an easy waltz
TEMPO_US = int(BEAT_S * 1_000_000)


def waltz_events(repeats=2):
    ev = []
    # channels: 0 melody (music box), 1 flute doubling softly, 2 harp chords, 3 pizzicato bass, 4 strings
    for ch, prog in ((0, 10), (1, 73), (2, 46), (3, 45), (4, 49)):
        ev.append((0, "prog", ch, prog, 0))
    beat = MIDI_TPQ
    for r in range(repeats):
        for bar in range(BARS):
            t0 = (r * BARS + bar) * 3 * beat
            t = t0
            for name, beats in MELODY[bar]:
                d = beats * beat
                ev += [(t, "on", 0, n(name), 92), (t + d - 20, "off", 0, n(name), 0)]
                ev += [(t, "on", 1, n(name), 46), (t + d - 20, "off", 1, n(name), 0)]
                t += d
            h = HARMONY[bar]
            first, second = (h, h) if isinstance(h, str) else h
            root = CHORDS[first][0]
            ev += [(t0, "on", 3, n(root + "2") + (12 if NOTE[root] < 5 else 0), 96),
                   (t0 + beat - 40, "off", 3, n(root + "2") + (12 if NOTE[root] < 5 else 0), 0)]
            for k, chord in ((1, first), (2, second)):
                for pc in CHORDS[chord][:3]:
                    m = n(pc + "4")
                    if m > n("A4"):
                        m -= 12
                    ev += [(t0 + k * beat, "on", 2, m, 58), (t0 + k * beat + beat - 60, "off", 2, m, 0)]
            for pc in CHORDS[first][:3]:
                m = n(pc + "3")
                ev += [(t0, "on", 4, m, 34), (t0 + 3 * beat - 10, "off", 4, m, 0)]
    return ev


def waltz():
    def make(out, w):
        mid = work(w, "waltz.mid")
        with open(mid, "wb") as fh:
            fh.write(midi_file(waltz_events(2), TEMPO_US))
        raw = work(w, "raw.wav")
        run(["fluidsynth", "-ni", "-g", "0.8", "-r", str(RATE), "-F", raw, SOUNDFONT, mid])
        # The tune is rendered twice; the second pass (exactly BARS bars) already carries the
        # first pass's ringing tails at its start, so it loops into itself without a seam.
        loop_s = BARS * 3 * BEAT_S
        cut = work(w, "cut.wav")
        sox(raw, "-r", RATE, "-b", 16, cut, "trim", f"{int(round(loop_s * RATE))}s", f"{int(round(loop_s * RATE))}s")
        final = work(w, "final.wav")
        normalise(cut, final, -4.0)
        to_mp3(final, out, 128)
    return make


# ---------------------------------------------------------------------------------------------


SOUNDS = {
    # voices
    "cool.mp3": ("voice", voice("Cool!", 72)),
    "Fantastic!.mp3": ("voice", voice("Fantastic!", 70)),
    "good.mp3": ("voice", voice("Good job!", 70)),
    "nice.mp3": ("voice", voice("Nice!", 72)),
    "nice1.mp3": ("voice", voice("Very nice!", 68)),
    "ohwow.mp3": ("voice", voice("Oh, wow!", 74, 140)),
    "owsome.mp3": ("voice", voice("Awesome!", 70)),
    "Perfect.mp3": ("voice", voice("Perfect!", 70)),
    "pretty.mp3": ("voice", voice("So pretty!", 74, 145)),
    # taps and clicks
    # short pure tones sound loud for their peak: these three sit lower so a tap never stings
    "click.mp3": ("fx", fx((0.07, ["sine", "1500-700"], ["fade", "q", 0.002, 0.07, 0.06]), peak=-8.0)),
    "tap_sound.mp3": ("fx", mixed([(0, 0.1, ["triangle", "988"], ["fade", "q", 0.002, 0.1, 0.09]),
                                   (0, 0.06, ["sine", "1976"], ["fade", "q", 0.001, 0.06, 0.05, "gain", -8])],
                                  peak=-7.0)),
    "Tap sound.mp3": ("fx", fx((0.12, ["sine", "380-1500"], ["fade", "q", 0.004, 0.12, 0.09]), peak=-8.0)),
    # a tool not ready yet: a soft, low double knock, quieter than a tap
    "locked_tool.mp3": ("fx", mixed([(0, 0.09, ["sine", "392-330"], ["fade", "q", 0.004, 0.09, 0.07]),
                                     (0.11, 0.12, ["sine", "330-262"], ["fade", "q", 0.004, 0.12, 0.1])],
                                    peak=-12.0)),
    "play_btn.mp3": ("fx", chime_up([72, 76, 79, 84], 0.08, 0.4, "pluck")),
    "level_viewtap.mp3": ("fx", mixed([(0, 0.45, ["sine", "500-2000"], ["tremolo", 18, 60, "fade", "q", 0.02, 0.45, 0.25, "gain", -6]),
                                       (0.18, 0.4, ["pluck", f"{note_hz(88):.1f}"], ["fade", "q", 0.003, 0.4, 0.35]),
                                       (0.26, 0.5, ["pluck", f"{note_hz(91):.1f}"], ["fade", "q", 0.003, 0.5, 0.45])],
                                      post=("reverb", 35))),
    "texture_change.mp3": ("fx", mixed([(0, 0.35, ["whitenoise"], ["bandpass", 3500, "1.2q", "fade", "q", 0.06, 0.35, 0.2, "gain", -8]),
                                        (0.1, 0.3, ["sine", f"{note_hz(91):.1f}"], ["fade", "q", 0.003, 0.3, 0.28, "gain", -4]),
                                        (0.16, 0.35, ["sine", f"{note_hz(96):.1f}"], ["fade", "q", 0.003, 0.35, 0.32, "gain", -6])],
                                       post=("reverb", 30))),
    "Particle_sound.mp3": ("fx", sparkle_sound()),
    "Spray_particle.mp3": ("fx", fx((0.7, ["whitenoise"], ["highpass", 2500, "lowpass", 9000, "fade", "q", 0.03, 0.7, 0.3]))),
    "camera_Click.wav": ("fx", camera_click()),
    "cheering.mp3": ("fx", cheering()),
    # tool loops: whole periods of their tremolo and swells, ends crossfaded, all of it between
    # 300 Hz and 5 kHz so a phone's speaker plays every one
    # lather: foam squishing under the hand, the big bubbles rising and the fine ones crackling
    "Bubble_playing.mp3": ("loop", loop(2.0, [(["pinknoise"], ["bandpass", 1200, "1.0q", "gain", -14], strokes(4, 2.0, 0.3))],
                                        grains=[bubble_grains(5, 0, 400, 1200, amp=5000, per_second=35),
                                                bubble_grains(6, 0, 2200, 4200, (0.003, 0.008), 2600, 0.5, per_second=160)])),
    # cream: two strokes a second of soft, moist rubbing with little squelches where the hand turns
    "Cream_playing.mp3": ("loop", loop(2.0, [(["pinknoise"], ["bandpass", 900, "0.8q", "gain", -6], strokes(4, 2.0, 0.15, 3.0))],
                                       grains=[bubble_grains(9, 0, 500, 1100, (0.02, 0.045), 2600, -0.45, per_second=14)])),
    # shower: a spray of droplets pattering on skin, the rush of water rising and falling under it
    "shower.mp3": ("loop", loop(3.0, [(["pinknoise"], ["bandpass", 1800, "0.7q", "gain", -10], wander(13, 3.0))],
                                grains=[bubble_grains(13, 0, 1200, 3800, (0.004, 0.012), 2200, 1.5, per_second=260),
                                        bubble_grains(14, 0, 450, 1200, (0.015, 0.04), 2800, 1.0, per_second=22)])),
    "shower_playing.mp3": ("loop", loop(3.0, [(["pinknoise"], ["bandpass", 1500, "0.7q", "gain", -10], wander(17, 3.0))],
                                        grains=[bubble_grains(17, 0, 1000, 3400, (0.004, 0.014), 2200, 1.5, per_second=240),
                                                bubble_grains(18, 0, 400, 1100, (0.015, 0.04), 3000, 1.0, per_second=26)])),
    # steamer: an airy breath that swells once a loop over the burble of water simmering inside
    "steam_playing.mp3": ("loop", loop(3.0, [(["pinknoise"], ["bandpass", 2600, "1.2q", "gain", -8], strokes(1, 3.0, 0.45, 1.5))],
                                       grains=[bubble_grains(21, 0, 320, 700, (0.02, 0.05), 3200, 0.8, per_second=18)])),
    # dryer: a small motor's whine with its fan's airflow fluttering over it
    "hairDryer.mp3": ("loop", loop(2.0, [(["sawtooth", "330"], ["lowpass", 2200, "gain", -16]),
                                         (["sine", "990"], ["gain", -26]),
                                         (["pinknoise"], ["highpass", 500, "lowpass", 4500, "tremolo", 7, 18])])),
    # towel: cloth rubbed to and fro, four strokes a loop
    "towel_playing.mp3": ("loop", loop(2.0, [(["brownnoise"], ["highpass", 500, "lowpass", 2500, "tremolo", 4, 85])])),
    # trimmer: the 120 Hz buzz heard through its harmonics (a phone plays no 120 Hz), with the
    # blades' fine chatter on top
    "trimmer sound.mp3": ("loop", loop(1.0, [(["sawtooth", "120"], ["highpass", 330, "lowpass", 2400, "gain", -6]),
                                             (["whitenoise"], ["highpass", 3000, "gain", -16, "tremolo", 120, 40])],
                                        rms=-23.0)),  # a steady buzz sounds louder than noise of its level
    # music
    "MoonlitCastleWaltz.mp3": ("music", waltz()),
}


def sounds():
    out = []
    for name, (kind, make) in SOUNDS.items():
        out.append((name, f"{kind}:{name}", make))
    return out
