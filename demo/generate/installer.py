#!/usr/bin/python3
"""Draws the page pictures of the sample game's installer into OUT_DIR.

    demo/generate/installer.py OUT_DIR

setup_install.jpg: the town with the post office on a spring morning, the install pages'
background; setup_uninstall.bmp: the hill at dusk, the uninstall pages' background; both
640 x 480 with a pale panel where the wizard's texts and controls lie. setup_letter.bmp: a
strip of four 56 x 40 frames, a letter flying across, shown while files are copied or
removed. Windows bitmaps are 24-bit, as the wizard reads them.
"""
import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw

import backgrounds
from paint import layer, put, rounded

SIZE = (640, 480)
PANEL = (24, 24, 616, 424)


def page(scene, tint):
    """The scene at the wizard's size, with the panel the texts are read on."""
    base = scene.convert("RGB").resize(SIZE, Image.LANCZOS).convert("RGBA")
    over = layer(*SIZE)
    rounded(ImageDraw.Draw(over), PANEL, 14, tint + (170,), outline=(150, 96, 80, 220), width=2)
    put(base, over, blur=0.6)
    return base.convert("RGB")


def letter_strip():
    """Four frames of a letter turning as it flies, on the panel's colour."""
    frames = Image.new("RGB", (56 * 4, 40), (252, 244, 232))
    d = ImageDraw.Draw(frames)
    for k in range(4):
        cx, cy = 56 * k + 28, 20 + 4 * math.sin(k * math.pi / 2)
        w, h = 40 - 6 * abs(k - 1.5), 24
        box = (cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)
        d.rectangle(box, fill=(255, 252, 246), outline=(150, 96, 80), width=2)
        d.line([(box[0], box[1]), (cx, cy + 2), (box[2], box[1])], fill=(150, 96, 80), width=2)
        d.ellipse((cx - 4, cy + 1, cx + 4, cy + 9), fill=(214, 60, 52))
    return frames


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: installer.py OUT_DIR")
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    page(backgrounds.town(), (252, 244, 232)).save(out / "setup_install.jpg", quality=90)
    hill = backgrounds.sky_tall().crop((0, 600, 800, 1200))
    page(hill, (250, 238, 240)).save(out / "setup_uninstall.bmp")
    letter_strip().save(out / "setup_letter.bmp")


if __name__ == "__main__":
    main()
