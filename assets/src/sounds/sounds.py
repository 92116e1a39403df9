"""Every sound of the game: voice lines (espeak-ng), effects (sox), seamless tool loops (sox noise,
crossfaded here) and the background waltz (notes written here as MIDI, rendered by fluidsynth).

All audio is 44.1 kHz 16-bit before encoding; mp3 through lame (128 kb/s music, 96 kb/s effects).
Loudness is normalised per sound so nothing startles: effects and voices peak at -3 dB (short pure
tones lower), tool loops at -8 dB (they play for long; the trimmer's steady buzz lower), the music at
-4 dB (and the game plays it at half volume). Most land between -15 and -23 dB RMS.
"""

import array
import math
import os
import random
import subprocess
import wave

RATE = 44100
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
        normalise(raw, wav, -3.0, ("silence", 1, 0.01, "0.5%", "treble", 3, "reverb", 18, 50, 60,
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
        normalise(m, final, -3.0, ("trim", 0, 3.0, "fade", "q", 0.01, 3.0, 0.6, "channels", 1))
        to_mp3(final, out)
    return make


def n_gain(i):
    return 2 + i % 4


# ---------------------------------------------------------------------------------------------
# Tool loops


def loop(seconds, layers, peak=-8.0, fade=0.25, grains=None):
    """A seamless loop of `seconds`: noise / tone layers from sox (each (synth args, effects)),
    optional grains (a Python function adding short sounds), then a crossfade of the ends."""
    def make(out, w):
        total = seconds + fade + 0.2
        files = []
        for i, (args, effects) in enumerate(layers):
            f = work(w, f"l{i}.wav")
            synth(f, total, *args, *effects)
            files.append(f)
        if grains:
            g = [0.0] * int(total * RATE)
            grains(g)
            gf = work(w, "grains.wav")
            write_wav(gf, g)
            files.append(gf)
        m = work(w, "mix.wav")
        if len(files) == 1:
            os.replace(files[0], m)
        else:
            sox("-m", *files, m)
        # skip the first 0.1 s: filters and tremolo settle there
        samples = read_wav(m)[int(0.1 * RATE):]
        looped = crossfade_loop(samples, int(seconds * RATE), int(fade * RATE))
        lf = work(w, "loop.wav")
        write_wav(lf, looped)
        final = work(w, "final.wav")
        normalise(lf, final, peak)
        to_mp3(final, out)
    return make


def bubble_grains(seed, count, lo, hi, dur=(0.03, 0.08), amp=5000):
    def add(buf):
        rnd = random.Random(seed)
        n_total = len(buf)
        for _ in range(count):
            t0 = int(rnd.uniform(0, n_total - RATE * 0.1))
            d = int(rnd.uniform(*dur) * RATE)
            f0 = rnd.uniform(lo, hi)
            a = rnd.uniform(0.4, 1.0) * amp
            ph = 0.0
            for k in range(d):
                t = k / d
                f = f0 * (1 + 1.2 * t)  # a bubble's rising chirp
                ph += 2 * math.pi * f / RATE
                buf[t0 + k] += a * math.sin(ph) * math.sin(math.pi * t) ** 2
    return add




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
    # tool loops: whole periods of their tremolo, ends crossfaded
    "Bubble_playing.mp3": ("loop", loop(2.0, [(["brownnoise"], ["lowpass", 900, "gain", -14])],
                                        grains=bubble_grains(5, 70, 350, 1100))),
    "Cream_playing.mp3": ("loop", loop(2.0, [(["brownnoise"], ["lowpass", 700, "tremolo", 3, 60])],
                                       grains=bubble_grains(9, 14, 200, 450, (0.05, 0.1), 2500))),
    "shower.mp3": ("loop", loop(3.0, [(["pinknoise"], ["highpass", 400, "lowpass", 7000]),
                                      (["whitenoise"], ["highpass", 4000, "gain", -10])],
                                grains=bubble_grains(13, 40, 900, 2500, (0.01, 0.03), 1800))),
    "shower_playing.mp3": ("loop", loop(3.0, [(["pinknoise"], ["highpass", 300, "lowpass", 6000]),
                                              (["whitenoise"], ["highpass", 3500, "gain", -12])],
                                        grains=bubble_grains(17, 50, 700, 2200, (0.01, 0.03), 1800))),
    "steam_playing.mp3": ("loop", loop(3.0, [(["whitenoise"], ["highpass", 2000, "lowpass", 8000, "tremolo", 0.6667, 30]),
                                             (["brownnoise"], ["lowpass", 300, "gain", -12])])),
    "hairDryer.mp3": ("loop", loop(2.0, [(["sawtooth", "150"], ["lowpass", 900, "gain", -14]),
                                         (["pinknoise"], ["highpass", 500, "lowpass", 5000])])),
    "towel_playing.mp3": ("loop", loop(2.0, [(["brownnoise"], ["highpass", 500, "lowpass", 2500, "tremolo", 4, 85])])),
    "trimmer sound.mp3": ("loop", loop(1.0, [(["square", "120"], ["lowpass", 1500, "gain", -6]),
                                             (["whitenoise"], ["highpass", 3000, "gain", -16, "tremolo", 120, 40])],
                                        peak=-15.0)),  # a steady buzz: as loud as the noisy loops
    # music
    "MoonlitCastleWaltz.mp3": ("music", waltz()),
}


def sounds():
    out = []
    for name, (kind, make) in SOUNDS.items():
        out.append((name, f"{kind}:{name}", make))
    return out
