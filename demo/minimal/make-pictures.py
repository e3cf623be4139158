#!/usr/bin/env python3
"""Draws the pictures of the minimal demo as PNG files (standard library only).

    demo/minimal/make-pictures.py demo/minimal/pict

bg_sky.png is an 800 x 600 background (sky, sun and hills); chr_guide.png is a character
standing on it, whose soft outline lives in its alpha channel. title_BG.png is the title
picture with its new-game and load buttons (a triangle and two bars), title_parts.png their
highlighted forms and the gallery, music-room and scene-replay buttons that show once the
story has been finished. scripts/dev-install turns
each PNG into the game's BMP (the alpha channel becomes the appended alpha plane).
"""
import math
import struct
import sys
import zlib
from pathlib import Path


def write_png(path, width, height, rows, alpha):
    """rows: one bytes object per row, RGB or RGBA."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    colour_type = 6 if alpha else 2
    raw = b"".join(b"\x00" + row for row in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def clamp(v):
    return max(0, min(255, int(v)))


def background():
    width, height = 800, 600
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            t = y / height
            r, g, b = 90 + 110 * t, 150 + 70 * t, 235 - 20 * t  # sky, lighter toward the horizon
            if (x - 620) ** 2 + (y - 120) ** 2 < 55 ** 2:  # sun
                r, g, b = 255, 235, 150
            far = 420 + 30 * math.sin(x / 90.0)
            near = 480 + 25 * math.sin(x / 60.0 + 1.3)
            if y > far:
                r, g, b = 80, 150 - (y - far) * 0.2, 90
            if y > near:
                shade = 20 if (x // 16 + y // 16) % 2 else 0
                r, g, b = 60 + shade, 125 + shade, 60
            row += bytes((clamp(r), clamp(g), clamp(b)))
        rows.append(bytes(row))
    return width, height, rows


def guide():
    """A figure: round head, hair, a dress widening downward; the edge fades over 2 pixels."""
    width, height = 240, 420

    def coverage(x, y):
        # Signed distance (negative inside) to the union of the head circle and the dress.
        head = math.hypot(x - 120, y - 80) - 60
        top, bottom = 150, 410
        if top <= y <= bottom:
            half = 45 + (y - top) * 0.25
            dress = max(abs(x - 120) - half, top - y, y - bottom)
        else:
            dress = min(abs(y - top), abs(y - bottom)) + max(0, abs(x - 120) - 45)
        d = min(head, dress)
        return max(0.0, min(1.0, 0.5 - d / 2.0))

    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            a = coverage(x + 0.5, y + 0.5)
            if y < 150:
                hair = y < 70 or abs(x - 120) > 48
                r, g, b = (110, 60, 40) if hair else (250, 215, 190)
                if not hair and 95 <= y <= 103 and (abs(x - 100) < 5 or abs(x - 140) < 5):
                    r, g, b = 40, 40, 60  # eyes
            else:
                stripe = (y // 20) % 2
                r, g, b = (200, 70, 110) if stripe else (220, 100, 140)
            row += bytes((r, g, b, clamp(a * 255 + 0.5)))
        rows.append(bytes(row))
    return width, height, rows


BUTTON_LEFT, BUTTON_TOP, BUTTON_STEP, BUTTON_W, BUTTON_H = 244, 270, 43, 312, 42


def button_mark(index, x, y):
    """A small sign per button, in a 312 x 42 cell: play, load, picture, note, film."""
    cx, cy = x - 156, y - 21
    if index == 0:
        return abs(cy) * 2 < 12 - cx and cx > -12
    if index == 1:
        return abs(cx) < 14 and abs(cy) in (6, 7, 12, 13)
    if index == 2:
        return abs(cx) < 14 and abs(cy) < 10 and not (abs(cx) < 11 and abs(cy) < 7)
    if index == 3:
        return math.hypot(cx + 6, cy - 8) < 6 or (0 <= cx <= 2 and -12 < cy < 8)
    return abs(cx) < 16 and abs(cy) < 10 and (abs(cy) > 6 or (cx // 4) % 2 == 0)


def button_pixel(index, x, y, lit):
    edge = x < 2 or y < 2 or x >= BUTTON_W - 2 or y >= BUTTON_H - 2
    if button_mark(index, x, y):
        return (255, 250, 230) if lit else (225, 215, 190)
    if edge:
        return (240, 200, 120) if lit else (150, 140, 120)
    return (150, 90, 40) if lit else (70, 55, 60)


def title():
    width, height, rows = background()
    rows = [bytearray(row) for row in rows]
    for index in range(2):
        for y in range(BUTTON_H):
            for x in range(BUTTON_W):
                px = (BUTTON_LEFT + x) * 3
                rows[BUTTON_TOP + index * BUTTON_STEP + y][px:px + 3] = bytes(button_pixel(index, x, y, False))
    return width, height, [bytes(row) for row in rows]


def title_parts():
    rows = []
    for y in range(5 * BUTTON_H):
        row = bytearray()
        for x in range(2 * BUTTON_W):
            row += bytes(button_pixel(y // BUTTON_H, x % BUTTON_W, y % BUTTON_H, x < BUTTON_W))
        rows.append(bytes(row))
    return 2 * BUTTON_W, 5 * BUTTON_H, rows


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "demo/minimal/pict")
    out.mkdir(parents=True, exist_ok=True)
    write_png(out / "bg_sky.png", *background(), alpha=False)
    write_png(out / "chr_guide.png", *guide(), alpha=True)
    write_png(out / "title_BG.png", *title(), alpha=False)
    write_png(out / "title_parts.png", *title_parts(), alpha=False)


if __name__ == "__main__":
    main()
