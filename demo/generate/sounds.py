#!/usr/bin/python3
"""Synthesises the music and sound effects of the sample game and speaks its voice lines.

    demo/generate/sounds.py music|effects|voices OUT_DIR

Music loops are short (8 to 10 bars) at 22050 Hz mono, Ogg Vorbis; one track is MP3, one
effect is an IMA-ADPCM WAVE and one voice an MS-ADPCM WAVE, so every decoder of the game is
used. The MP3 is MPEG-1 at 32 kHz and long and dense enough (about 22 s at 320 kbit/s) for
the game to stream it: shorter MP3 files are refused for streaming. Likewise an ADPCM file
streams only when it holds at least 32 blocks' worth of PCM in compressed bytes, which
256-byte blocks bring down to under 3 s of sound. Voices are spoken by espeak-ng from the
kana readings in demo/story/voices.txt.
"""
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

import numpy as np

RATE = 22050
STORY = Path(__file__).resolve().parent.parent / "story"
ADPCM_VOICE = "v_fumi01"  # 5.5 s, heard early in the story

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(name):
    """"A4", "F#3", "Bb5" -> Hz."""
    semitone = NOTE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone, rest = semitone + 1, rest[1:]
    elif rest.startswith("b"):
        semitone, rest = semitone - 1, rest[1:]
    midi = 12 * (int(rest) + 1) + semitone
    return 440.0 * 2 ** ((midi - 69) / 12)


def tone(f, seconds, rate, kind):
    t = np.arange(int(seconds * rate)) / rate
    if kind == "bell":
        wave_ = (np.sin(2 * np.pi * f * t) + 0.4 * np.sin(2 * np.pi * 2.01 * f * t) * np.exp(-t * 6)
                 + 0.2 * np.sin(2 * np.pi * 3.98 * f * t) * np.exp(-t * 9))
        env = np.exp(-t * 2.2) * np.minimum(1, t * 400)
    elif kind == "pluck":
        wave_ = np.sin(2 * np.pi * f * t) + 0.3 * np.sin(2 * np.pi * 2 * f * t) + 0.1 * np.sin(2 * np.pi * 3 * f * t)
        env = np.exp(-t * 5) * np.minimum(1, t * 300)
    elif kind == "pad":
        wave_ = np.sin(2 * np.pi * f * t) + 0.25 * np.sin(2 * np.pi * 2 * f * t) + 0.08 * np.sin(2 * np.pi * 1.003 * f * t)
        env = np.minimum(1, t / 0.3) * np.minimum(1, (seconds - t) / 0.3).clip(0)
    else:  # bass
        wave_ = np.sin(2 * np.pi * f * t) + 0.15 * np.sin(2 * np.pi * 2 * f * t)
        env = np.exp(-t * 1.5) * np.minimum(1, t * 200)
    return wave_ * env


class Track:
    def __init__(self, bpm, beats, rate=RATE):
        self.beat = 60.0 / bpm
        self.rate = rate
        self.buffer = np.zeros(int((beats * self.beat + 2.5) * rate))
        self.length = int(beats * self.beat * rate)

    def add(self, at_beat, name, beats, kind, volume):
        f = freq(name)
        seconds = beats * self.beat + (1.5 if kind in ("bell", "pluck", "bass") else 0.0)
        sound = tone(f, seconds, self.rate, kind) * volume
        start = int(at_beat * self.beat * self.rate)
        end = min(len(self.buffer), start + len(sound))
        self.buffer[start:end] += sound[: end - start]

    def melody(self, notes, kind, volume, start=0.0):
        """notes: "E5:1 G5:0.5 -:0.5 ..." (a note or "-" for a rest, then its beats)."""
        at = start
        for item in notes.split():
            name, beats = item.split(":")
            if name != "-":
                self.add(at, name, float(beats), kind, volume)
            at += float(beats)
        return at

    def chords(self, progression, beats_each, volume, arpeggio=None):
        for i, chord in enumerate(progression):
            at = i * beats_each
            names = chord.split("-")
            self.add(at, names[0][:-1] + str(int(names[0][-1]) - 1), beats_each, "bass", volume * 0.9)
            for name in names:
                self.add(at, name, beats_each, "pad", volume * 0.35)
            if arpeggio:
                step = beats_each / arpeggio
                for k in range(arpeggio):
                    self.add(at + k * step, names[k % len(names)], step, "pluck", volume * 0.5)

    def loop(self):
        """The tail past the loop end is folded back onto its start, so the loop is seamless."""
        out = self.buffer[: self.length].copy()
        tail = self.buffer[self.length:]
        out[: len(tail)] += tail[: len(out)]
        return out


def write_wave(path, samples, rate, peak=0.8):
    top = np.max(np.abs(samples)) or 1.0
    pcm = (samples / top * peak * 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def to_adpcm(wav, out, codec):
    """codec: adpcm_ms or adpcm_ima_wav, in 256-byte blocks (see the module text)."""
    run("ffmpeg", "-nostdin", "-v", "error", "-y", "-i", str(wav), "-fflags", "+bitexact",
        "-c:a", codec, "-block_size", "256", "-f", "wav", str(out))


def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def to_ogg(wav, ogg, quality="1", reverb=True):
    """Reverb through sox (repeatable mode, no dither), then Vorbis with a fixed stream serial
    so the same sources always give the same file."""
    source = wav
    if reverb:
        source = wav.with_suffix(".rev.wav")
        run("sox", "-R", "-D", str(wav), str(source), "reverb", "30", "50", "60", "norm", "-1")
    run("oggenc", "-Q", "--serial", "1", "-q", quality, "-o", str(ogg), str(source))


def compose(name):
    """The music of the game: (bpm, beats, parts)."""
    if name == "BGM23":  # title: F major, gentle
        t = Track(92, 32)
        t.chords(["F4-A4-C5", "D4-F4-A4", "Bb3-D4-F4", "C4-E4-G4"] * 2, 4, 0.5, arpeggio=8)
        t.melody("C6:1.5 A5:0.5 G5:1 F5:1 A5:2 C6:1 D6:1 D6:1.5 C6:0.5 A5:1 F5:1 G5:3 -:1 "
                 "C6:1.5 A5:0.5 G5:1 F5:1 A5:1 G5:1 F5:1 D5:1 F5:2 G5:1 A5:1 F5:3 -:1", "bell", 0.5)
    elif name == "BGM01":  # morning: C major, bright
        t = Track(116, 32)
        t.chords(["C4-E4-G4", "A3-C4-E4", "F3-A3-C4", "G3-B3-D4"] * 2, 4, 0.45, arpeggio=8)
        t.melody("E5:1 G5:1 C6:1 B5:1 A5:2 G5:2 F5:1 A5:1 G5:1 E5:1 D5:3 -:1 "
                 "E5:1 G5:1 C6:1 D6:1 E6:2 D6:1 C6:1 A5:1 G5:1 F5:1 D5:1 C5:3 -:1", "pluck", 0.6)
    elif name == "BGM02":  # the post office: G major, warm
        t = Track(96, 32)
        t.chords(["G3-B3-D4", "E3-G3-B3", "C4-E4-G4", "D4-F#4-A4"] * 2, 4, 0.5, arpeggio=4)
        t.melody("B4:1 D5:1 G5:2 F#5:1 E5:1 D5:2 C5:1 E5:1 G5:1 E5:1 D5:4 "
                 "B4:1 D5:1 G5:2 A5:1 B5:1 A5:2 G5:1 E5:1 F#5:1 A5:1 G5:4", "bell", 0.45)
    elif name == "BGM03":  # the hill at dusk: A minor to C, tender
        t = Track(84, 32)
        t.chords(["A3-C4-E4", "F3-A3-C4", "C4-E4-G4", "G3-B3-D4"] * 2, 4, 0.55)
        t.melody("E5:2 D5:1 C5:1 C5:2 A4:2 G4:1 A4:1 C5:1 E5:1 D5:4 "
                 "E5:2 G5:1 E5:1 F5:2 E5:1 C5:1 D5:1 C5:1 B4:1 D5:1 C5:4", "bell", 0.5)
    elif name == "BGM10":  # extra: D major, playful
        t = Track(132, 32)
        t.chords(["D4-F#4-A4", "B3-D4-F#4", "G3-B3-D4", "A3-C#4-E4"] * 2, 4, 0.4, arpeggio=8)
        t.melody("F#5:0.5 A5:0.5 D6:1 A5:1 F#5:1 G5:0.5 B5:0.5 D6:1 B5:2 E5:0.5 G5:0.5 B5:1 G5:1 E5:1 "
                 "C#5:1 E5:1 A5:2 F#5:0.5 A5:0.5 D6:1 E6:1 F#6:1 G6:1 F#6:1 E6:1 D6:1 E6:2 A5:1 -:1 D6:4", "pluck", 0.55)
    elif name == "BGM04":  # the garden search: curious, pizzicato
        t = Track(110, 40, rate=32000)
        t.chords(["A3-C4-E4", "D4-F4-A4", "E3-G#3-B3", "A3-C4-E4", "F3-A3-C4"] * 2, 4, 0.45, arpeggio=8)
        t.melody("A5:0.5 -:0.5 C6:0.5 -:0.5 B5:1 E5:1 D5:0.5 F5:0.5 A5:1 G5:2 E5:0.5 G#5:0.5 B5:1 "
                 "D6:1 B5:1 C6:2 A5:2 F5:1 A5:1 C6:1 E6:1 "
                 "A5:0.5 -:0.5 C6:0.5 -:0.5 B5:1 E5:1 D5:0.5 F5:0.5 A5:1 G5:2 E5:0.5 G#5:0.5 B5:1 "
                 "D6:1 B5:1 A5:4 F5:1 E5:1 D5:1 C5:1", "pluck", 0.6)
    else:
        raise ValueError(name)
    return t


def music(out):
    with tempfile.TemporaryDirectory() as scratch:
        work = Path(scratch)
        for name in ["BGM23", "BGM01", "BGM02", "BGM03", "BGM10"]:
            wav = work / f"{name}.wav"
            write_wave(wav, compose(name).loop(), RATE)
            to_ogg(wav, out / f"{name}.ogg", quality="0")
        # The MP3: dense enough to stream (see the module text), repeated to about 22 s.
        track = compose("BGM04")
        samples = track.loop()
        wav = work / "BGM04.wav"
        write_wave(wav, samples, 32000)
        run("lame", "--quiet", "-t", "-m", "m", "-b", "320", "--cbr", "--resample", "32", str(wav), str(out / "BGM04.mp3"))


def noise(seconds, seed, smooth):
    n = np.random.RandomState(seed).uniform(-1, 1, int(seconds * RATE))
    if smooth > 1:
        n = np.convolve(n, np.ones(smooth) / smooth, mode="same")
    return n


def times(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def effects(out):
    t = times
    sounds = {}
    steps = np.zeros(int(2.0 * RATE))
    for k in range(4):
        hit = noise(0.12, 10 + k, 12) * np.exp(-t(0.12) * 40)
        start = int((0.1 + 0.42 * k) * RATE)
        steps[start:start + len(hit)] += hit * (0.8 + 0.1 * k)
    sounds["se_steps"] = steps
    bell = np.zeros(int(1.6 * RATE))
    for start in (0.0, 0.25, 0.7, 0.95):
        ring = tone(2600, 0.6, RATE, "bell") + tone(3900, 0.6, RATE, "bell") * 0.5
        s = int(start * RATE)
        bell[s:s + len(ring)] += ring[: len(bell) - s]
    sounds["se_bell"] = bell
    door = np.zeros(int(1.8 * RATE))
    for start, name in ((0.0, "E6"), (0.3, "C6")):
        ring = tone(freq(name), 1.4, RATE, "bell")
        s = int(start * RATE)
        door[s:s + len(ring)] += ring[: len(door) - s]
    sounds["se_door"] = door
    sounds["se_page"] = noise(0.7, 20, 3) * (np.sin(np.pi * t(0.7) / 0.7) ** 2) * (0.6 + 0.4 * np.sin(t(0.7) * 40))
    tt = t(0.7)
    pitch = 520 + 260 * np.sin(np.pi * tt / 0.7) - 120 * tt
    phase = 2 * np.pi * np.cumsum(pitch) / RATE
    meow = sum(np.sin(k * phase) / k for k in range(1, 6)) * np.sin(np.pi * tt / 0.7) ** 1.5
    sounds["se_meow"] = meow
    chime = np.zeros(int(1.6 * RATE))
    for k, name in enumerate(["C6", "E6", "G6", "C7", "E7"]):
        ring = tone(freq(name), 1.0, RATE, "bell")
        s = int(k * 0.08 * RATE)
        chime[s:s + len(ring)] += ring[: len(chime) - s]
    sounds["se_chime"] = chime
    with tempfile.TemporaryDirectory() as scratch:
        work = Path(scratch)
        for name, samples in sounds.items():
            wav = work / f"{name}.wav"
            write_wave(wav, samples, RATE)
            to_ogg(wav, out / f"{name}.ogg", quality="1", reverb=name in ("se_bell", "se_door", "se_chime"))
    # The WAVE: wind through the grass, 3.5 s, in IMA-ADPCM.
    tw = t(3.5)
    wind = noise(3.5, 30, 40) * (0.5 + 0.5 * np.sin(np.pi * tw / 3.5)) * (0.8 + 0.2 * np.sin(tw * 3))
    with tempfile.TemporaryDirectory() as scratch:
        pcm = Path(scratch) / "se_wind.wav"
        write_wave(pcm, wind, RATE, peak=0.5)
        to_adpcm(pcm, out / "se_wind.wav", "adpcm_ima_wav")


def voices(out):
    """Each line of voices.txt: FILE|espeak-ng options|kana reading."""
    with tempfile.TemporaryDirectory() as scratch:
        work = Path(scratch)
        for line in (STORY / "voices.txt").read_text(encoding="utf-8").splitlines():
            if not line.strip() or line.startswith("#"):
                continue
            name, options, text = line.split("|")
            wav = work / f"{name}.wav"
            run("espeak-ng", "-v", "ja", *options.split(), "-w", str(wav), text)
            if name == ADPCM_VOICE:
                # The script names every voice .ogg; the game tells formats by their content.
                to_adpcm(wav, out / f"{name}.ogg", "adpcm_ms")
            else:
                to_ogg(wav, out / f"{name}.ogg", quality="1", reverb=False)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("music", "effects", "voices"):
        sys.exit("usage: sounds.py music|effects|voices OUT_DIR")
    out = Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    {"music": music, "effects": effects, "voices": voices}[sys.argv[1]](out)


if __name__ == "__main__":
    main()
