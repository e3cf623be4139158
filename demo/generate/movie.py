#!/usr/bin/python3
"""Makes the sample game's movie into OUT_DIR: petals falling over the hill at dusk while the
title fades in, four seconds of 480 x 270 at 15 frames a second with a soft chime, encoded by
ffmpeg as MPEG-4 video and PCM sound in an AVI file.

    demo/generate/movie.py OUT_DIR

The frames are drawn with the picture helpers and encoded bit-exactly on one thread, so the
same sources give the same file.
"""
import math
import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw

import backgrounds
from paint import layer, petal, put, shapes, text_centered
from sounds import RATE, write_wave

NAME = "sakura.avi"
WIDTH, HEIGHT = 480, 270
FPS = 15
SECONDS = 4


def hill():
    """The hill at dusk from the tall evening sky, cut to the movie's shape."""
    sky = backgrounds.sky_tall().convert("RGBA")
    return sky.crop((0, 620, 800, 1070)).resize((WIDTH, HEIGHT), Image.LANCZOS)


def petals(count, seed):
    rnd = shapes(seed)
    return [(rnd.uniform(0, WIDTH), rnd.uniform(-HEIGHT, HEIGHT), rnd.uniform(2.5, 5), rnd.uniform(25, 45),
             rnd.uniform(0, 360), rnd.choice([(255, 214, 226), (255, 190, 210), (250, 235, 240)]))
            for _ in range(count)]


def frame(base, falling, index):
    t = index / FPS
    picture = base.copy()
    over = layer(WIDTH, HEIGHT)
    d = ImageDraw.Draw(over)
    for x, y, size, speed, turn, colour in falling:
        fy = (y + speed * t + HEIGHT) % (2 * HEIGHT) - HEIGHT / 2
        fx = x + 14 * math.sin(t * 1.5 + turn)
        petal(d, fx, fy, size, turn + 90 * t, colour + (230,))
    put(picture, over, blur=0.5)
    # The title comes in over the second half.
    strength = max(0.0, min(1.0, (t - 1.5) / 1.5))
    if strength > 0:
        title = layer(WIDTH, HEIGHT)
        text_centered(ImageDraw.Draw(title), (WIDTH / 2, HEIGHT * 0.8), "さくら坂郵便局", "mincho", 44,
                      (255, 248, 240, int(255 * strength)), shadow=(50, 20, 40, int(220 * strength)))
        put(picture, title)
    return picture.convert("RGB")


def chime():
    """Three bell tones, each fading, over a quiet wind."""
    t = np.arange(SECONDS * RATE) / RATE
    rnd = np.random.RandomState(51)
    wind = np.convolve(rnd.uniform(-1, 1, t.size), np.ones(200) / 200, mode="same") * 0.4
    sound = wind
    for start, f in ((0.3, 880.0), (1.2, 1174.7), (2.2, 1318.5)):
        since = np.clip(t - start, 0, None)
        sound = sound + (t >= start) * np.sin(2 * math.pi * f * since) * np.exp(-since * 2.2) * 0.5
    return sound


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: movie.py OUT_DIR")
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    base = hill()
    falling = petals(70, 61)
    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        for i in range(SECONDS * FPS):
            frame(base, falling, i).save(work / f"{i:03d}.png")
        write_wave(work / "chime.wav", chime(), RATE)
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-threads", "1", "-framerate", str(FPS),
                        "-i", str(work / "%03d.png"), "-i", str(work / "chime.wav"),
                        "-c:v", "mpeg4", "-q:v", "4", "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le",
                        # The encoder's slices follow its thread count: a fixed count gives the
                        # same file on every machine.
                        "-threads", "3",
                        "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
                        str(out / NAME)], check=True)


if __name__ == "__main__":
    main()
