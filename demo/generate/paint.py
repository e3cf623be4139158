"""Painting helpers shared by the picture generators of the sample game.

Everything is deterministic: shapes are placed with random.Random and textures with
numpy's legacy RandomState, both seeded, so the same sources give the same pictures.
"""
import math
import random

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

W, H = 800, 600
KEY_GREEN = (0, 255, 0)
FONT_MINCHO = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf"
FONT_GOTHIC = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"

_fonts = {}


def font(face, size):
    """face: "mincho" or "gothic"."""
    key = (face, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(FONT_MINCHO if face == "mincho" else FONT_GOTHIC, size)
    return _fonts[key]


def shapes(seed):
    return random.Random(seed)


def gradient(width, height, stops):
    """An RGB picture whose colour follows `stops` [(t, (r, g, b)), ...] from top to bottom."""
    t = np.linspace(0.0, 1.0, height)
    ts = [s[0] for s in stops]
    channels = [np.interp(t, ts, [s[1][c] for s in stops]) for c in range(3)]
    line = np.stack(channels, axis=-1)
    pixels = np.broadcast_to(line[:, None, :], (height, width, 3))
    return Image.fromarray(np.ascontiguousarray(pixels).astype(np.uint8), "RGB")


def layer(width=W, height=H):
    return Image.new("RGBA", (width, height), (0, 0, 0, 0))


def put(base, over, blur=0.0):
    """Lays an RGBA layer over `base` (RGBA), blurred first to look brushed."""
    if blur:
        over = over.filter(ImageFilter.GaussianBlur(blur))
    base.alpha_composite(over)


def glow(base, centre, radius, colour, strength=255):
    """A soft light: a disc blurred to a wide halo."""
    over = layer(*base.size)
    d = ImageDraw.Draw(over)
    x, y = centre
    d.ellipse((x - radius, y - radius, x + radius, y + radius), fill=colour + (strength,))
    put(base, over, blur=radius * 0.6)


def paper(picture, seed, strength=0.06):
    """Multiplies a soft, blotchy texture into the picture so flat areas look painted."""
    width, height = picture.size
    noise = np.random.RandomState(seed).rand(height // 8 + 1, width // 8 + 1)
    coarse = Image.fromarray((noise * 255).astype(np.uint8), "L").resize((width, height), Image.BICUBIC)
    fine = np.random.RandomState(seed + 1).rand(height, width)
    grain = np.asarray(coarse, dtype=np.float32) / 255.0 * 0.7 + fine * 0.3
    factor = 1.0 - strength + strength * 2.0 * grain
    rgb = np.asarray(picture.convert("RGB"), dtype=np.float32) * factor[:, :, None]
    out = Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB")
    if picture.mode == "RGBA":
        out.putalpha(picture.getchannel("A"))
    return out


def vignette(picture, strength=0.35):
    width, height = picture.size
    y, x = np.mgrid[0:height, 0:width].astype(np.float32)
    d = np.sqrt(((x - width / 2) / (width / 2)) ** 2 + ((y - height / 2) / (height / 2)) ** 2)
    factor = 1.0 - strength * np.clip(d - 0.55, 0, None) ** 1.5
    rgb = np.asarray(picture.convert("RGB"), dtype=np.float32) * factor[:, :, None]
    return Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB")


def blossoms(over, rnd, box, count, radius, palette, alpha=190):
    """Cherry blossom clusters: many small translucent discs inside an ellipse `box`."""
    d = ImageDraw.Draw(over)
    x0, y0, x1, y1 = box
    cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    for _ in range(count):
        while True:
            u, v = rnd.uniform(-1, 1), rnd.uniform(-1, 1)
            if u * u + v * v <= 1:
                break
        x, y = cx + u * rx, cy + v * ry
        r = radius * rnd.uniform(0.5, 1.2)
        # Lower blossoms are in shade.
        shade = 0.82 + 0.18 * (1 - (v + 1) / 2)
        c = palette[rnd.randrange(len(palette))]
        c = tuple(int(ch * shade) for ch in c)
        d.ellipse((x - r, y - r, x + r, y + r), fill=c + (alpha,))


def petal(d, x, y, size, angle, colour):
    """One falling petal: a small ellipse turned by `angle` degrees (drawn as a polygon)."""
    points = []
    for i in range(12):
        t = 2 * math.pi * i / 12
        px, py = math.cos(t) * size, math.sin(t) * size * 0.55
        if i == 0:
            px *= 0.7  # the notch of a sakura petal
        c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        points.append((x + px * c - py * s, y + px * s + py * c))
    d.polygon(points, fill=colour)


def scatter_petals(picture, seed, count, area=None, size=(4, 8), alpha=220):
    rnd = shapes(seed)
    over = layer(*picture.size)
    d = ImageDraw.Draw(over)
    x0, y0, x1, y1 = area or (0, 0, picture.size[0], picture.size[1])
    for _ in range(count):
        colour = rnd.choice([(255, 214, 226), (255, 190, 210), (250, 235, 240)])
        petal(d, rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(*size), rnd.uniform(0, 180), colour + (alpha,))
    put(picture, over, blur=0.6)


def text_centered(d, xy, text, face, size, fill, shadow=None, stroke=0, stroke_fill=None):
    f = font(face, size)
    box = d.textbbox((0, 0), text, font=f, stroke_width=stroke)
    x = xy[0] - (box[2] - box[0]) / 2 - box[0]
    y = xy[1] - (box[3] - box[1]) / 2 - box[1]
    if shadow:
        d.text((x + 2, y + 2), text, font=f, fill=shadow, stroke_width=stroke, stroke_fill=shadow)
    d.text((x, y), text, font=f, fill=fill, stroke_width=stroke, stroke_fill=stroke_fill)


def rounded(d, box, radius, fill, outline=None, width=1):
    d.rounded_rectangle(box, radius=radius, fill=fill, outline=outline, width=width)


def keyed(picture):
    """An RGBA picture whose fully transparent pixels are pure green: the game draws it either
    through its alpha plane or with the green colour key."""
    rgba = np.array(picture.convert("RGBA"))
    clear = rgba[:, :, 3] == 0
    rgba[clear, 0:3] = KEY_GREEN
    return Image.fromarray(rgba, "RGBA")


def soften(picture, radius):
    """Blurs an RGBA picture in premultiplied form, so edges fade without dark fringes."""
    return picture.convert("RGBa").filter(ImageFilter.GaussianBlur(radius)).convert("RGBA")


def shrink(picture, factor):
    width, height = picture.size
    return picture.convert("RGBa").resize((width // factor, height // factor), Image.LANCZOS).convert("RGBA")
