"""Pictures that transitions and effects read: grey rule pictures (bright parts change
first), a pattern strip, the light overlay of the ending and the petal sprite sheets."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from paint import H, W, keyed, layer, petal


def _grey(values):
    grey = Image.fromarray(np.clip(values, 0, 255).astype(np.uint8), "L")
    return grey.convert("RGB")


def rule_wipe():
    """A diagonal sweep from the top left, with a soft, wavy front."""
    y, x = np.mgrid[0:H, 0:W].astype(np.float32)
    t = (x / W * 0.6 + y / H * 0.4) + 0.03 * np.sin(y / 23.0) + 0.02 * np.sin(x / 17.0)
    return _grey(255 * (1 - t / t.max()))


def rule_blinds():
    """Slats of 40 pixels that open one after another from the top."""
    y, x = np.mgrid[0:H, 0:W].astype(np.float32)
    within = (y % 40) / 40.0
    order = (y // 40) / (H / 40.0)
    return _grey(255 * (1 - (within * 0.7 + order * 0.3)))


def rule_slide():
    """A soft band that slides across the screen."""
    x = np.linspace(0, 1, W, dtype=np.float32)
    band = np.broadcast_to(x[None, :], (H, W))
    return _grey(255 * band)


def rule_heart():
    """400 x 400: a heart, bright inside, with a soft edge; scaled from the centre it opens
    the new scene in its shape."""
    size = 400
    picture = Image.new("L", (size, size), 0)
    d = ImageDraw.Draw(picture)
    d.ellipse((50, 70, 210, 230), fill=255)
    d.ellipse((190, 70, 350, 230), fill=255)
    d.polygon([(58, 178), (342, 178), (200, 350)], fill=255)
    return picture.filter(ImageFilter.GaussianBlur(6)).convert("RGB")


def pattern_petals(frames=10, cell=100):
    """A strip of frames, each `cell` square: petals that fall away frame by frame, so the
    picture under them shows through; the last frame is empty (all colour key)."""
    strip = layer(cell * frames, cell)
    spots = [(x, y) for y in range(10, cell, 26) for x in range(10, cell, 26)]
    for k in range(frames):
        d = ImageDraw.Draw(strip)
        grow = 1.0 - k / (frames - 1)
        for i, (x, y) in enumerate(spots):
            size = 20 * grow * (0.8 + 0.4 * ((i * 7) % 5) / 4)
            if size > 1:
                petal(d, k * cell + x + 4, y + 4 + k * 3, size, (i * 37 + k * 20) % 180, (250, 186, 206, 255))
    return keyed(strip)


def overlay_glow():
    """Warm light from the upper right, black elsewhere (a screen blend adds nothing there)."""
    y, x = np.mgrid[0:H, 0:W].astype(np.float32)
    d = np.sqrt((x - 700) ** 2 + (y - 40) ** 2) / 700.0
    light = np.clip(1.0 - d, 0, 1) ** 2
    rgb = np.stack([light * 140, light * 90, light * 70], axis=-1)
    return Image.fromarray(rgb.astype(np.uint8), "RGB")


def petal_sheet(frames, cell, tint):
    """A horizontal sheet of `frames` cells: one petal turning over as it falls."""
    sheet = layer(cell * frames * 2, cell * 2)
    d = ImageDraw.Draw(sheet)
    for k in range(frames):
        turn = math.cos(2 * math.pi * k / frames)
        cx, cy = (k * cell + cell / 2) * 2, cell
        size = cell * 0.6
        width = max(0.15, abs(turn))
        points = []
        for i in range(16):
            t = 2 * math.pi * i / 16
            px = math.cos(t) * size
            py = math.sin(t) * size * 0.55 * width
            if i == 0:
                px *= 0.75
            a = math.radians(30 + 20 * k)
            points.append((cx + px * math.cos(a) - py * math.sin(a), cy + px * math.sin(a) + py * math.cos(a)))
        shade = 0.85 + 0.15 * turn
        d.polygon(points, fill=tuple(int(c * shade) for c in tint) + (255,))
    small = sheet.convert("RGBa").resize((cell * frames, cell), Image.LANCZOS).convert("RGBA")
    return keyed(small)


def all_effect_pictures():
    return {
        "rule_wipe": rule_wipe(),
        "rule_blinds": rule_blinds(),
        "rule_slide": rule_slide(),
        "rule_heart": rule_heart(),
        "pat_petals": pattern_petals(),
        "ov_glow": overlay_glow(),
        # Leaf type 0: sheet 0 has six 48-pixel frames, sheets 1 and 2 eight.
        "sakura00": petal_sheet(6, 48, (255, 196, 214)),
        "sakura01": petal_sheet(8, 48, (255, 214, 228)),
        "sakura02": petal_sheet(8, 48, (250, 176, 200)),
    }
