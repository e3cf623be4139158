"""Backgrounds and event pictures of the sample game (800 x 600 unless stated)."""
import math

from PIL import Image, ImageDraw

from paint import (H, W, blossoms, font, gradient, glow, layer, paper, put, scatter_petals, shapes, vignette)

SAKURA = [(255, 198, 214), (252, 176, 198), (255, 222, 232), (246, 160, 186)]


def _hills(base, rnd, horizon, colours, seed_shift=0):
    """Rolling hills, far ones paler, each a band under a sum of sine waves."""
    for i, colour in enumerate(colours):
        over = layer(*base.size)
        d = ImageDraw.Draw(over)
        top = horizon + i * 45
        phase = rnd.uniform(0, 6.28)
        points = [(0, base.size[1])]
        for x in range(0, base.size[0] + 20, 20):
            y = top + 22 * math.sin(x / (140 + 30 * i) + phase) + 10 * math.sin(x / 53.0 + phase * 2)
            points.append((x, y))
        points.append((base.size[0], base.size[1]))
        d.polygon(points, fill=colour + (255,))
        put(base, over, blur=1.2)


def _tree(base, rnd, root, height, spread, trunk=(110, 78, 70), palette=SAKURA, density=1.0):
    """A cherry tree: a forked trunk and blossom clusters on each branch end."""
    x, y = root
    over = layer(*base.size)
    d = ImageDraw.Draw(over)
    top = (x + rnd.uniform(-10, 10), y - height * 0.55)
    d.line([root, top], fill=trunk + (255,), width=max(4, int(height * 0.07)), joint="curve")
    ends = []
    for k in range(5):
        angle = math.radians(-90 + (k - 2) * 28 + rnd.uniform(-8, 8))
        length = height * rnd.uniform(0.3, 0.45)
        end = (top[0] + math.cos(angle) * length, top[1] + math.sin(angle) * length)
        d.line([top, end], fill=trunk + (255,), width=max(2, int(height * 0.03)), joint="curve")
        ends.append(end)
    put(base, over, blur=0.8)
    bloom = layer(*base.size)
    for ex, ey in ends + [top]:
        r = spread * rnd.uniform(0.35, 0.5)
        blossoms(bloom, rnd, (ex - r * 1.3, ey - r, ex + r * 1.3, ey + r), int(90 * density), spread * 0.09, palette)
    put(base, bloom, blur=1.0)
    light = layer(*base.size)
    for ex, ey in ends:
        r = spread * 0.25
        blossoms(light, rnd, (ex - r, ey - r * 1.2, ex + r, ey), int(30 * density), spread * 0.06,
                 [(255, 236, 242)], alpha=170)
    put(base, light, blur=0.5)


def _house(d, x, y, w, h, wall, roof):
    d.rectangle((x, y, x + w, y + h), fill=wall + (255,))
    d.polygon([(x - 8, y), (x + w / 2, y - h * 0.55), (x + w + 8, y)], fill=roof + (255,))
    for wx in range(int(x + 10), int(x + w - 14), 26):
        d.rectangle((wx, y + h * 0.3, wx + 14, y + h * 0.3 + 14), fill=(255, 246, 214, 255))


def town():
    rnd = shapes(11)
    base = gradient(W, H, [(0, (126, 182, 238)), (0.45, (196, 224, 246)), (0.62, (250, 238, 218)), (1, (240, 226, 200))]).convert("RGBA")
    glow(base, (640, 90), 90, (255, 246, 214), 200)
    sun = layer()
    ImageDraw.Draw(sun).ellipse((610, 60, 670, 120), fill=(255, 252, 236, 255))
    put(base, sun, blur=3)
    clouds = layer()
    d = ImageDraw.Draw(clouds)
    for _ in range(7):
        cx, cy = rnd.uniform(0, W), rnd.uniform(40, 200)
        for _ in range(6):
            r = rnd.uniform(18, 40)
            d.ellipse((cx - r * 1.6, cy - r, cx + r * 1.6, cy + r), fill=(255, 255, 255, 110))
            cx += rnd.uniform(-30, 40)
    put(base, clouds, blur=6)
    _hills(base, rnd, 250, [(170, 200, 214), (150, 190, 170)])
    # The slope rising to the right, with the post office at its top.
    ground = layer()
    d = ImageDraw.Draw(ground)
    d.polygon([(0, 430), (800, 300), (800, 600), (0, 600)], fill=(132, 176, 110, 255))
    d.polygon([(180, 600), (760, 318), (800, 316), (800, 338), (420, 600)], fill=(226, 208, 176, 255))
    put(base, ground, blur=1.0)
    houses = layer()
    d = ImageDraw.Draw(houses)
    _house(d, 40, 352, 120, 80, (246, 236, 222), (150, 96, 88))
    _house(d, 300, 316, 90, 64, (232, 228, 240), (96, 112, 150))
    # The post office: white walls, red roof and its sign.
    _house(d, 640, 226, 130, 86, (250, 246, 238), (196, 64, 58))
    d.rectangle((690, 262, 722, 312), fill=(140, 98, 74, 255))
    d.ellipse((650, 240, 672, 262), fill=(214, 50, 46, 255))
    d.text((654, 240), "〒", font=font("gothic", 18), fill=(255, 255, 255, 255))
    put(base, houses, blur=0.7)
    for root, height, spread in [((110, 470), 230, 150), ((520, 392), 170, 120), ((760, 330), 130, 90), ((250, 560), 260, 170)]:
        _tree(base, rnd, root, height, spread)
    scatter_petals(base, 12, 160)
    return vignette(paper(base, 13, 0.045), 0.3)


def office():
    rnd = shapes(21)
    wall = [(0, (236, 214, 180)), (0.7, (222, 196, 160)), (1, (200, 170, 136))]
    base = gradient(W, H, wall).convert("RGBA")
    over = layer()
    d = ImageDraw.Draw(over)
    # Floor boards.
    d.rectangle((0, 470, 800, 600), fill=(160, 112, 78, 255))
    for y in range(478, 600, 22):
        d.line([(0, y), (800, y)], fill=(138, 94, 64, 255), width=2)
    # The window with the morning light.
    d.rectangle((40, 70, 280, 330), fill=(120, 86, 60, 255))
    d.rectangle((54, 84, 266, 316), fill=(226, 240, 250, 255))
    d.line([(160, 84), (160, 316)], fill=(120, 86, 60, 255), width=8)
    d.line([(54, 200), (266, 200)], fill=(120, 86, 60, 255), width=8)
    # Pigeonholes full of letters.
    d.rectangle((360, 90, 740, 330), fill=(150, 104, 70, 255))
    for row in range(5):
        for col in range(8):
            x, y = 370 + col * 46, 100 + row * 45
            d.rectangle((x, y, x + 40, y + 38), fill=(96, 64, 44, 255))
            if rnd.random() < 0.7:
                tint = rnd.choice([(250, 246, 236), (240, 226, 236), (226, 236, 250), (250, 236, 210)])
                d.rectangle((x + 4, y + 14, x + 36, y + 36), fill=tint + (255,))
    # The counter.
    d.rectangle((0, 380, 800, 480), fill=(176, 120, 80, 255))
    d.rectangle((0, 370, 800, 388), fill=(200, 146, 100, 255))
    d.rectangle((610, 338, 700, 372), fill=(214, 60, 52, 255))
    d.text((630, 340), "〒", font=font("gothic", 26), fill=(255, 255, 255, 255))
    put(base, over, blur=0.8)
    # A clock and a calendar.
    deco = layer()
    d = ImageDraw.Draw(deco)
    d.ellipse((300, 20, 350, 70), fill=(250, 244, 230, 255), outline=(120, 86, 60, 255), width=4)
    d.line([(325, 45), (325, 28)], fill=(60, 40, 30, 255), width=3)
    d.line([(325, 45), (338, 50)], fill=(60, 40, 30, 255), width=3)
    put(base, deco, blur=0.5)
    # Light falling from the window across the room.
    rays = layer()
    d = ImageDraw.Draw(rays)
    d.polygon([(54, 84), (266, 84), (620, 600), (180, 600)], fill=(255, 244, 210, 60))
    put(base, rays, blur=18)
    glow(base, (160, 200), 90, (255, 252, 236), 160)
    return vignette(paper(base, 22, 0.05), 0.35)


# The three places of the garden search (bench, mailbox, azaleas); the mask picture paints
# each in its key colour.
GARDEN_BENCH = [(60, 380, 300, 420), (70, 420, 90, 500), (270, 420, 290, 500), (60, 320, 300, 350)]
GARDEN_MAILBOX = (470, 250, 580, 520)
GARDEN_BUSH = (600, 300, 800, 520)


def _mailbox(d, box):
    x0, y0, x1, y1 = box
    d.rounded_rectangle((x0 + 10, y0 + 30, x1 - 10, y1 - 40), radius=18, fill=(210, 40, 40, 255))
    d.ellipse((x0, y0, x1, y0 + 70), fill=(226, 56, 52, 255))
    d.rectangle((x0 + 30, y0 + 90, x1 - 30, y0 + 100), fill=(60, 20, 20, 255))
    d.rectangle((x0 + 44, y1 - 40, x1 - 44, y1), fill=(70, 60, 60, 255))
    d.text((x0 + 36, y0 + 120), "〒", font=font("gothic", 34), fill=(255, 255, 255, 255))


def garden():
    rnd = shapes(31)
    base = gradient(W, H, [(0, (150, 200, 240)), (0.5, (220, 236, 246)), (1, (200, 220, 190))]).convert("RGBA")
    over = layer()
    d = ImageDraw.Draw(over)
    # The back wall of the post office and the lawn.
    d.rectangle((0, 60, 800, 300), fill=(238, 226, 204, 255))
    for x in range(0, 800, 36):
        d.line([(x, 60), (x, 300)], fill=(220, 204, 180, 255), width=2)
    d.polygon([(0, 40), (800, 40), (800, 70), (0, 70)], fill=(186, 70, 62, 255))
    d.rectangle((0, 300, 800, 600), fill=(126, 178, 100, 255))
    put(base, over, blur=0.8)
    grass = layer()
    d = ImageDraw.Draw(grass)
    for _ in range(500):
        x, y = rnd.uniform(0, 800), rnd.uniform(300, 600)
        d.line([(x, y), (x + rnd.uniform(-3, 3), y - rnd.uniform(5, 12))], fill=(96, 150, 80, 200), width=2)
    put(base, grass, blur=0.4)
    things = layer()
    d = ImageDraw.Draw(things)
    for part in GARDEN_BENCH:
        d.rectangle(part, fill=(150, 100, 64, 255), outline=(110, 72, 46, 255), width=3)
    _mailbox(d, GARDEN_MAILBOX)
    put(base, things, blur=0.6)
    bush = layer()
    x0, y0, x1, y1 = GARDEN_BUSH
    blossoms(bush, rnd, (x0, y0 + 30, x1, y1), 150, 26, [(86, 140, 80), (70, 120, 70)], alpha=255)
    blossoms(bush, rnd, (x0 + 20, y0 + 20, x1 - 10, y1 - 40), 220, 9,
             [(236, 90, 160), (250, 130, 190), (255, 236, 246), (214, 70, 140)], alpha=230)
    put(base, bush, blur=0.8)
    _tree(base, rnd, (360, 330), 300, 180)
    scatter_petals(base, 32, 90, area=(0, 280, 800, 600))
    return vignette(paper(base, 33), 0.3)


def garden_mask():
    """The hit picture of the garden search: blue mailbox, red bench, yellow azaleas, black elsewhere."""
    mask = Image.new("RGB", (W, H), (0, 0, 0))
    d = ImageDraw.Draw(mask)
    d.rectangle(GARDEN_BUSH, fill=(255, 255, 0))
    for part in GARDEN_BENCH:
        d.rectangle(part, fill=(255, 0, 0))
    d.rectangle((60, 320, 300, 500), fill=(255, 0, 0))
    d.rectangle(GARDEN_MAILBOX, fill=(0, 0, 255))
    return mask


def sky_tall():
    """800 x 1200: the evening sky with the first star above the hill and its great cherry tree.
    The lower half is the hill scene; a pan from (0, 0) to (0, 600) comes down from the sky."""
    rnd = shapes(41)
    height = 1200
    base = gradient(W, height, [(0, (26, 34, 82)), (0.3, (70, 62, 128)), (0.5, (190, 110, 140)),
                                (0.62, (250, 160, 110)), (0.72, (255, 206, 140)), (1, (250, 200, 150))]).convert("RGBA")
    stars = layer(W, height)
    d = ImageDraw.Draw(stars)
    for _ in range(160):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 520)
        r = rnd.uniform(0.6, 1.6)
        d.ellipse((x - r, y - r, x + r, y + r), fill=(255, 255, 240, int(255 * (1 - y / 600))))
    put(base, stars)
    glow(base, (560, 180), 14, (255, 255, 220))
    d = ImageDraw.Draw(base)
    d.ellipse((555, 175, 565, 185), fill=(255, 255, 240, 255))
    glow(base, (400, 860), 220, (255, 230, 170), 120)
    _hills(base, rnd, 930, [(150, 110, 140), (110, 90, 110)])
    hill = layer(W, height)
    d = ImageDraw.Draw(hill)
    d.ellipse((-200, 1000, 1000, 1500), fill=(96, 120, 90, 255))
    put(base, hill, blur=1.5)
    _tree(base, rnd, (400, 1080), 460, 330, trunk=(80, 56, 56), density=1.6)
    scatter_petals(base, 42, 120, area=(0, 700, 800, 1200))
    return paper(base, 43, 0.04).convert("RGB")


def event_tree(sky, characters):
    """The three friends under the great tree, framed from the hill scene, with petals."""
    base = sky.crop((0, 560, 800, 1160)).convert("RGBA")
    for name, x, scale in [("chr_fumi2", 430, 0.62), ("chr_koharu2", 200, 0.6), ("chr_ren1", 320, 0.64)]:
        figure = characters[name]
        w, h = figure.size
        small = figure.convert("RGBa").resize((int(w * scale), int(h * scale)), Image.LANCZOS).convert("RGBA")
        base.alpha_composite(small, (x, 600 - small.size[1] + 20))
    glow(base, (400, 250), 260, (255, 210, 190), 70)
    scatter_petals(base, 51, 260, size=(4, 10))
    return vignette(base.convert("RGB"), 0.45)


def event_letter():
    rnd = shapes(61)
    base = gradient(W, H, [(0, (150, 100, 66)), (1, (120, 80, 52))]).convert("RGBA")
    grain = layer()
    d = ImageDraw.Draw(grain)
    for _ in range(120):
        y = rnd.uniform(0, H)
        d.line([(0, y), (W, y + rnd.uniform(-20, 20))], fill=(90, 60, 40, 60), width=rnd.randint(1, 3))
    put(base, grain, blur=1.2)
    sheet = layer()
    d = ImageDraw.Draw(sheet)
    d.polygon([(180, 70), (640, 40), (680, 560), (200, 580)], fill=(60, 40, 30, 90))
    put(base, sheet, blur=12)
    paper_layer = layer()
    d = ImageDraw.Draw(paper_layer)
    d.polygon([(170, 60), (630, 34), (668, 548), (196, 570)], fill=(252, 248, 238, 255))
    put(base, paper_layer, blur=0.6)
    writing = layer()
    d = ImageDraw.Draw(writing)
    lines = ["ふみさんへ", "いつも、ありがとう。", "ふみさんの消印が、", "わたしたちの町の", "春のしるしでした。",
             "これからも、お元気で。", "さくら坂のみんなより"]
    for i, line in enumerate(lines):
        d.text((236 + i * 2.4, 96 + i * 62), line, font=font("mincho", 30), fill=(60, 70, 110, 235))
        d.line([(220 + i * 2.6, 140 + i * 62), (620 + i * 2.6, 114 + i * 62)], fill=(200, 190, 200, 255), width=1)
    put(base, writing, blur=0.5)
    flower = layer()
    d = ImageDraw.Draw(flower)
    cx, cy = 600, 470
    for k in range(5):
        a = math.radians(72 * k - 90)
        px, py = cx + math.cos(a) * 22, cy + math.sin(a) * 22
        d.ellipse((px - 18, py - 14, px + 18, py + 14), fill=(250, 180, 200, 235))
    d.ellipse((cx - 8, cy - 8, cx + 8, cy + 8), fill=(240, 120, 150, 255))
    put(base, flower, blur=0.8)
    glow(base, (300, 120), 200, (255, 240, 210), 60)
    return vignette(paper(base, 62, 0.05), 0.5)


def petal_storm(picture, seed, count):
    """A frame of the petal storm: the picture washed pink and covered with petals."""
    base = Image.blend(picture.convert("RGB"), Image.new("RGB", picture.size, (255, 220, 232)), 0.35 + count / 2000)
    base = base.convert("RGBA")
    scatter_petals(base, seed, count, size=(6, 16), alpha=240)
    return base.convert("RGB")
