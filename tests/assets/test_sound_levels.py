"""How the built sounds measure on a phone's speaker (sox stats): every looped tool sound has its
energy between 300 Hz and 5 kHz and moves like its tool instead of sitting flat like static, and the
voice lines and the cheering stay within about 6 dB of the music as the game plays it.

    python3 test_sound_levels.py PACK_DIR
"""

import os
import re
import subprocess
import sys
import unittest

PACK = os.environ.get("GP_PACK", "")

# Every sound a tool plays looped in the face spa, the hair spa and the underarm care.
TOOL_LOOPS = ["Bubble_playing.mp3", "Cream_playing.mp3", "shower.mp3", "shower_playing.mp3",
              "steam_playing.mp3", "hairDryer.mp3", "towel_playing.mp3", "trimmer sound.mp3"]
# Loops whose tool is a motor: a steady hum is right for them.
STEADY = {"hairDryer.mp3", "trimmer sound.mp3"}
VOICES = ["cool.mp3", "Fantastic!.mp3", "good.mp3", "nice.mp3", "nice1.mp3", "ohwow.mp3",
          "owsome.mp3", "Perfect.mp3", "pretty.mp3", "cheering.mp3"]
MUSIC = "MoonlitCastleWaltz.mp3"
MUSIC_VOLUME_DB = -6.02  # the game plays the music at volume 0.5


def stats(name, *effects, window=None):
    """sox stats of a pack file (after `effects`), as {field: first number}."""
    cmd = ["sox", os.path.join(PACK, name), "-n", *effects, "stats"]
    if window:
        cmd += ["-w", str(window)]
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, check=True)
    out = {}
    for line in r.stderr.splitlines():
        # "RMS lev dB   -21.01   -21.12   -20.91": the first figure is the whole sound's
        m = re.match(r"^(\D*?)\s+(-?[0-9.]+)", line)
        if m:
            out[m.group(1)] = float(m.group(2))
    return out


def energy_share(name, band):
    """Fraction of the sound's energy that a band-pass filter (sox sinc) lets through."""
    total = stats(name)["RMS lev dB"]
    inside = stats(name, "sinc", band)["RMS lev dB"]
    return 10 ** ((inside - total) / 10)


class ToolLoops(unittest.TestCase):
    def test_energy_sits_where_a_phone_speaker_plays(self):
        for name in TOOL_LOOPS:
            with self.subTest(name):
                # 300 Hz to 5 kHz carries the sound: no mud below, no hiss above
                self.assertGreater(energy_share(name, "300-5000"), 0.75)
                self.assertLess(energy_share(name, "-250"), 0.05)
                self.assertLess(energy_share(name, "6000"), 0.05)

    def test_water_and_hands_move_instead_of_hissing_flat(self):
        # Spread of the RMS level over 50 ms windows: flat static spreads under 1 dB.
        for name in TOOL_LOOPS:
            if name in STEADY:
                continue
            with self.subTest(name):
                s = stats(name, window=0.05)
                self.assertGreater(s["RMS Pk dB"] - s["RMS Tr dB"], 4.0)

    def test_loops_are_equally_loud(self):
        levels = {n: stats(n)["RMS lev dB"] for n in TOOL_LOOPS}
        self.assertLess(max(levels.values()) - min(levels.values()), 3.0, levels)


class VoicesOverMusic(unittest.TestCase):
    def test_within_six_db_of_the_music(self):
        music = stats(MUSIC)
        music_rms = music["RMS lev dB"] + MUSIC_VOLUME_DB
        music_peak = music["Pk lev dB"] + MUSIC_VOLUME_DB
        for name in VOICES:
            with self.subTest(name):
                s = stats(name)
                self.assertLessEqual(s["RMS lev dB"] - music_rms, 6.5)
                self.assertLessEqual(s["Pk lev dB"] - music_peak, 6.5)
                # and still heard over it
                self.assertGreater(s["RMS lev dB"] - music_rms, -3.0)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PACK = sys.argv.pop(1)
    if not os.path.isdir(PACK):
        sys.exit(f"test_sound_levels.py: no asset pack at '{PACK}'")
    unittest.main()
