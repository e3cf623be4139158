"""The pictures around the story: the system window picture (message window, buttons,
click-wait icon, name plates, choice rows), the maker's logo, the title, the extra-mode
screens with their parts and thumbnails, the save screen, and the inline icons.

Parts drawn at a fixed place are painted over the very background they sit on and kept
opaque (with a full alpha plane), so they look right whichever way the game copies them;
parts drawn anywhere have pure green around them and an alpha plane.
"""
import math

from PIL import Image, ImageDraw

from paint import (H, W, font, glow, gradient, keyed, layer, paper, put, rounded, scatter_petals, soften,
                   text_centered)

PLUM = (52, 40, 78)
SAKURA = (238, 140, 170)
CREAM = (252, 246, 236)
GOLD = (226, 190, 120)

# Speakers and where their plates sit in SYSWIN.BMP (the same places as name_plate.csv).
PLATES = [("小春", (0, 0), (236, 120, 150)), ("蓮", (136, 0), (90, 120, 190)),
          ("ふみ", (272, 0), (110, 160, 110)), ("ミケ", (408, 0), (220, 150, 70))]

TITLE = "さくら坂郵便局"
TITLE_BUTTONS = ["はじめから", "つづきから", "ギャラリー", "おんがく", "回想"]
BUTTON_W, BUTTON_H = 312, 42
BUTTON_X, BUTTON_Y0, BUTTON_STEP = 244, 270, 43


def _flower(d, cx, cy, r, fill, centre=(255, 230, 120, 255)):
    for k in range(5):
        a = math.radians(72 * k - 90)
        px, py = cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55
        d.ellipse((px - r * 0.5, py - r * 0.5, px + r * 0.5, py + r * 0.5), fill=fill)
    d.ellipse((cx - r * 0.22, cy - r * 0.22, cx + r * 0.22, cy + r * 0.22), fill=centre)


def _pill(size, fill, text, text_fill, border, face="gothic", text_size=14):
    w, h = size
    over = layer(w * 2, h * 2)
    d = ImageDraw.Draw(over)
    rounded(d, (2, 2, w * 2 - 3, h * 2 - 3), h - 2, fill + (235,), outline=border + (255,), width=3)
    text_centered(d, (w, h), text, face, text_size * 2, text_fill + (255,))
    return over.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")


def _opaque(picture):
    """Hard edges for parts copied with the colour key, which has no half-covered pixels."""
    alpha = picture.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
    picture.putalpha(alpha)
    return picture


def _scroll_button(pressed, arrows, down):
    """A 20 x 20 backlog scroll button with one or two arrows."""
    over = layer(40, 40)
    d = ImageDraw.Draw(over)
    fill, mark = (SAKURA, (255, 255, 255)) if pressed else (CREAM, PLUM)
    d.rectangle((0, 0, 39, 39), fill=PLUM + (255,))
    rounded(d, (2, 2, 37, 37), 8, fill + (255,))
    tops = [8, 20] if arrows == 2 else [14]
    for top in tops:
        y0, y1 = (top, top + 11) if down else (top + 11, top)
        d.polygon([(9, y0), (31, y0), (20, y1)], fill=mark + (255,))
    return over.resize((20, 20), Image.LANCZOS)


def _scroll_thumb(pressed):
    """The thumb's top cap (2 rows), body row and bottom cap (2 rows), 20 wide."""
    fill = SAKURA if pressed else CREAM
    thumb = Image.new("RGBA", (20, 5), PLUM + (255,))
    d = ImageDraw.Draw(thumb)
    d.rectangle((3, 1, 16, 3), fill=fill + (255,))
    d.line((4, 0, 15, 0), fill=GOLD + (255,))
    d.line((4, 4, 15, 4), fill=GOLD + (255,))
    return thumb


def _voice_icon(playing):
    """20 x 20: a speaker, with sound waves while its voice plays."""
    over = layer(40, 40)
    d = ImageDraw.Draw(over)
    d.ellipse((1, 1, 38, 38), fill=(SAKURA if playing else CREAM) + (255,), outline=PLUM + (255,), width=3)
    mark = (255, 255, 255, 255) if playing else PLUM + (255,)
    d.rectangle((9, 15, 15, 24), fill=mark)
    d.polygon([(15, 15), (23, 9), (23, 30), (15, 24)], fill=mark)
    if playing:
        d.arc((19, 12, 31, 27), -60, 60, fill=mark, width=3)
    return _opaque(over.resize((20, 20), Image.LANCZOS))


def syswin():
    """824 x 432: buttons and the click-wait icon top right, name plates top left, the window
    panel at (0, 136) 800 x 145, the choice rows at (0, 281) and, highlighted, (0, 356); right
    of the rows the backlog's scroll bar (752, 281), pressed (772, 281), and its voice icons
    (792, 281) playing and (792, 301) idle."""
    picture = layer(824, 432)
    # Window buttons: hovered looks in the upper row, normal ones below.
    for x, text in [(680, "SAVE"), (744, "LOAD")]:
        picture.alpha_composite(_pill((64, 30), SAKURA, text, (255, 255, 255), CREAM), (x, 0))
        picture.alpha_composite(_pill((64, 30), CREAM, text, PLUM, SAKURA), (x, 30))
    for x, mark in [(680, "≡"), (704, "A"), (728, "»")]:
        picture.alpha_composite(_pill((24, 26), SAKURA, mark, (255, 255, 255), CREAM, text_size=15), (x, 60))
        picture.alpha_composite(_pill((24, 26), CREAM, mark, PLUM, SAKURA, text_size=15), (x, 86))
    # The click-wait icon: a blossom and an arrow.
    icon = layer(72 * 2, 26 * 2)
    d = ImageDraw.Draw(icon)
    _flower(d, 28, 26, 26, (255, 190, 210, 255))
    d.polygon([(84, 16), (120, 16), (102, 40)], fill=(255, 240, 246, 255), outline=SAKURA + (255,))
    picture.alpha_composite(icon.convert("RGBa").resize((72, 26), Image.LANCZOS).convert("RGBA"), (752, 86))
    # Name plates.
    for name, (x, y), accent in PLATES:
        plate = layer(136 * 2, 34 * 2)
        d = ImageDraw.Draw(plate)
        rounded(d, (4, 6, 268, 62), 26, PLUM + (225,), outline=accent + (255,), width=4)
        d.ellipse((16, 22, 40, 46), fill=accent + (255,))
        text_centered(d, (142, 34), name, "gothic", 36, (255, 255, 255, 255), shadow=(0, 0, 0, 160))
        picture.alpha_composite(plate.convert("RGBa").resize((136, 34), Image.LANCZOS).convert("RGBA"), (x, y))
    # The message window panel.
    panel = layer(800, 145)
    d = ImageDraw.Draw(panel)
    rounded(d, (6, 4, 793, 140), 18, PLUM + (205,), outline=SAKURA + (240,), width=3)
    rounded(d, (12, 10, 787, 134), 14, None, outline=GOLD + (150,), width=1)
    for fx, fy in [(22, 20), (778, 20), (22, 124)]:  # the click-wait icon sits bottom right
        _flower(d, fx, fy, 14, (255, 200, 220, 230))
    picture.alpha_composite(soften(panel, 0.5), (0, 136))
    # Choice rows: banners as wide as the row, the caption 182 pixels in and 28 below the top.
    # A banner covers the row's top-left 578 x 22, where the game lays its highlight bar
    # beneath the rows, so the bar never peeks out beside a banner.
    for top, fill, edge in [(281, PLUM + (215,), SAKURA + (255,)), (356, (226, 120, 160, 235), (255, 240, 246, 255))]:
        row = layer(752 * 2, 75 * 2)
        d = ImageDraw.Draw(row)
        rounded(d, (0, 0, 752 * 2 - 1, 139), 24, fill, outline=edge, width=5)
        _flower(d, 320, 70, 34, edge)
        picture.alpha_composite(row.convert("RGBa").resize((752, 75), Image.LANCZOS).convert("RGBA"), (0, top))
    # The backlog's scroll bar: up by 5, up by 1, down by 1, down by 5, then the thumb.
    for x, pressed in [(752, False), (772, True)]:
        for k, (arrows, down) in enumerate([(2, False), (1, False), (1, True), (2, True)]):
            picture.paste(_scroll_button(pressed, arrows, down), (x, 281 + 20 * k))
        picture.paste(_scroll_thumb(pressed), (x, 361))
    for y, playing in [(281, True), (301, False)]:
        picture.paste(_voice_icon(playing), (792, y))
    return keyed(picture)


def logo():
    base = gradient(W, H, [(0, CREAM), (1, (246, 232, 226))]).convert("RGBA")
    glow(base, (400, 250), 150, (255, 220, 230), 140)
    over = layer()
    d = ImageDraw.Draw(over)
    _flower(d, 400, 230, 110, (250, 170, 196, 255), centre=(255, 236, 150, 255))
    text_centered(d, (400, 400), "MIRTH WORKS", "gothic", 48, PLUM + (255,))
    text_centered(d, (400, 450), "ミルス工房", "mincho", 28, (150, 110, 130, 255))
    put(base, over, blur=0.4)
    return paper(base, 71, 0.03).convert("RGB")


def title_background(hill):
    """The hill at dusk, a light wash, the title and the two buttons of the menu."""
    base = hill.convert("RGBA")
    wash = layer()
    d = ImageDraw.Draw(wash)
    d.rectangle((0, 0, W, H), fill=(255, 236, 240, 70))
    put(base, wash)
    glow(base, (400, 170), 240, (255, 246, 250), 150)
    scatter_petals(base, 81, 120, size=(4, 9))
    words = layer()
    d = ImageDraw.Draw(words)
    text_centered(d, (400, 150), TITLE, "mincho", 72, (255, 255, 255, 255), stroke=5, stroke_fill=(200, 90, 130, 255))
    text_centered(d, (400, 222), "Sakurazaka Post Office", "mincho", 24, (120, 60, 90, 255))
    put(base, words, blur=0.3)
    picture = base.convert("RGB")
    for i in range(2):
        _button(picture, i, hovered=False)
    return picture


def _button(picture, index, hovered):
    """Draws title button `index` at its place on `picture`."""
    y = BUTTON_Y0 + BUTTON_STEP * index
    over = layer(*picture.size)
    d = ImageDraw.Draw(over)
    if hovered:
        rounded(d, (BUTTON_X + 6, y + 3, BUTTON_X + BUTTON_W - 7, y + BUTTON_H - 4), 17, (232, 120, 160, 235),
                outline=(255, 246, 250, 255), width=2)
        _flower(d, BUTTON_X + 34, y + BUTTON_H / 2, 18, (255, 240, 246, 255))
        text_centered(d, (BUTTON_X + BUTTON_W / 2, y + BUTTON_H / 2), TITLE_BUTTONS[index], "mincho", 24, (255, 255, 255, 255))
    else:
        rounded(d, (BUTTON_X + 6, y + 3, BUTTON_X + BUTTON_W - 7, y + BUTTON_H - 4), 17, (255, 250, 252, 170),
                outline=(232, 150, 180, 220), width=2)
        text_centered(d, (BUTTON_X + BUTTON_W / 2, y + BUTTON_H / 2), TITLE_BUTTONS[index], "mincho", 24, PLUM + (255,))
    base = picture.convert("RGBA")
    base.alpha_composite(over)
    picture.paste(base.convert("RGB"))


def title_parts(hill_title):
    """624 x 210: the five title buttons hovered (x 0) and not (x 312), one per 42-pixel row,
    each painted over the title picture at its place on the title screen (button k at
    (244, 270 + 43k))."""
    parts = Image.new("RGBA", (BUTTON_W * 2, BUTTON_H * 5))
    for index in range(5):
        for column, hovered in enumerate((True, False)):
            canvas = hill_title.copy()
            if hovered or index >= 2:  # the title picture itself shows the first two
                _button(canvas, index, hovered)
            y = BUTTON_Y0 + BUTTON_STEP * index
            crop = canvas.crop((BUTTON_X, y, BUTTON_X + BUTTON_W, y + BUTTON_H)).convert("RGBA")
            parts.paste(crop, (column * BUTTON_W, index * BUTTON_H))
    return parts


# Extra-mode screens share one background, so that parts.bmp fits on all three.
COUNTER_PLATE = (596, 72, 674, 106)
PLATE_COLOUR = (255, 250, 246)


def mode_base(rule=True):
    """`rule`: the line under the heading."""
    base = gradient(W, H, [(0, (255, 240, 244)), (1, (236, 226, 246))]).convert("RGBA")
    glow(base, (120, 80), 160, (255, 255, 255), 120)
    scatter_petals(base, 91, 70, size=(4, 9), alpha=160)
    if rule:
        over = layer()
        d = ImageDraw.Draw(over)
        d.rectangle((0, 116, W, 118), fill=SAKURA + (160,))
        put(base, over)
    return paper(base, 92, 0.03).convert("RGBA")


def mode_screen(base, heading, cells, counter=True):
    """The music room has no page counter and shows its return button itself while it is not
    hovered."""
    picture = base.copy()
    if not counter:
        _page_button(picture, "もどる", 76, hovered=False)
    d = ImageDraw.Draw(picture)
    d.text((40, 36), heading, font=font("mincho", 44), fill=PLUM + (255,))
    if counter:
        rounded(d, COUNTER_PLATE, 10, PLATE_COLOUR + (255,), outline=SAKURA + (255,), width=2)
        d.text((632, 78), "/", font=font("gothic", 20), fill=PLUM + (255,))
    for x, y in cells:
        rounded(d, (x - 6, y - 6, x + 126, y + 96), 8, (255, 255, 255, 255), outline=SAKURA + (255,), width=2)
        rounded(d, (x, y, x + 120, y + 90), 4, (236, 226, 236, 255))
        _flower(d, x + 60, y + 45, 40, (255, 214, 226, 255), centre=(255, 255, 255, 255))
        text_centered(d, (x + 60, y + 45), "？", "gothic", 26, (200, 150, 170, 255))
    return picture.convert("RGB")


def _page_button(canvas, label, y, hovered):
    over = layer()
    d = ImageDraw.Draw(over)
    fill = (232, 120, 160, 240) if hovered else (255, 250, 252, 230)
    ink = (255, 255, 255, 255) if hovered else PLUM + (255,)
    rounded(d, (723, y + 1, 791, y + 25), 11, fill, outline=SAKURA + (255,), width=2)
    text_centered(d, (757, y + 13), label, "gothic", 15, ink)
    canvas.alpha_composite(over)


def page_parts(base):
    """82 x 200: page buttons (70 x 27) painted over the shared background at their places,
    hovered at y 0, 27, 54 and normal at 81, 108, 135 for previous, next and return, and the
    digits 0 to 9 (12 x 20, at x 70, y 20 * digit) on the page counter's plate."""
    parts = Image.new("RGBA", (82, 200), (0, 255, 0, 255))
    for k, (label, y) in enumerate([("まえ", 16), ("つぎ", 46), ("もどる", 76)]):
        for hovered in (True, False):
            canvas = base.copy()
            _page_button(canvas, label, y, hovered)
            top = 27 * k + (0 if hovered else 81)
            parts.paste(canvas.crop((722, y, 792, y + 27)), (0, top))
    digits = Image.new("RGBA", (12, 200), PLATE_COLOUR + (255,))
    d = ImageDraw.Draw(digits)
    for n in range(10):
        text_centered(d, (6, 20 * n + 10), str(n), "gothic", 18, PLUM + (255,))
    parts.paste(digits, (70, 0))
    return parts


CG_CELLS = [(x, y) for y in (148, 308, 468) for x in (120, 340, 560)]
SCENE_CELLS = [(x, y) for y in (198, 388) for x in (110, 340, 570)]


def thumbnails(pictures, cells):
    """Thumbnails of 120 x 90, cell j at x 120 j. The row is given twice (y 0 and y 90), so
    page 1 finds its pictures whether pages are counted from 0 or from 1."""
    sheet = Image.new("RGBA", (120 * cells, 180), (0, 0, 0, 255))
    for j, picture in enumerate(pictures):
        small = picture.convert("RGB").resize((120, 90), Image.LANCZOS)
        d = ImageDraw.Draw(small)
        d.rectangle((0, 0, 119, 89), outline=(255, 255, 255), width=2)
        sheet.paste(small, (120 * j, 0))
        sheet.paste(small, (120 * j, 90))
    return sheet


def sound_parts(base, titles):
    """332 x 35 track buttons, one row per track: normal (x 0), selected and playing (x 332),
    selected and stopped (x 664), each painted over the music room at its place."""
    parts = Image.new("RGBA", (996, 35 * len(titles)))
    for i, title in enumerate(titles):
        x, y = (46 if i < 10 else 424), 139 + 40 * (i % 10)
        for column, (fill, ink, mark) in enumerate([((255, 250, 252, 220), PLUM, ""),
                                                   ((232, 120, 160, 240), (255, 255, 255), "♪"),
                                                   ((250, 214, 226, 240), PLUM, "■")]):
            canvas = base.copy()
            over = layer()
            d = ImageDraw.Draw(over)
            rounded(d, (x + 2, y + 2, x + 329, y + 32), 14, fill, outline=SAKURA + (255,), width=2)
            d.text((x + 16, y + 7), f"{i + 1:02d}", font=font("gothic", 18), fill=ink + (255,))
            d.text((x + 56, y + 7), title, font=font("mincho", 19), fill=ink + (255,))
            if mark:
                d.text((x + 300, y + 7), mark, font=font("gothic", 18), fill=ink + (255,))
            canvas.alpha_composite(over)
            parts.paste(canvas.crop((x, y, x + 332, y + 35)), (332 * column, 35 * i))
    return parts


def locked_cell():
    cell = layer(120, 90)
    d = ImageDraw.Draw(cell)
    rounded(d, (0, 0, 119, 89), 6, (236, 226, 236, 255), outline=SAKURA + (255,), width=2)
    _flower(d, 60, 45, 40, (255, 214, 226, 255), centre=(255, 255, 255, 255))
    text_centered(d, (60, 45), "？", "gothic", 26, (200, 150, 170, 255))
    return cell


def icons():
    """Inline icons, 25 x 25, drawn in a two-byte cell of the text."""
    out = {}
    heart = layer(100, 100)
    d = ImageDraw.Draw(heart)
    d.ellipse((10, 14, 54, 58), fill=(240, 90, 130, 255))
    d.ellipse((46, 14, 90, 58), fill=(240, 90, 130, 255))
    d.polygon([(13, 44), (87, 44), (50, 90)], fill=(240, 90, 130, 255))
    d.ellipse((22, 24, 36, 36), fill=(255, 200, 214, 255))
    out["icon_heart"] = heart
    letter = layer(100, 100)
    d = ImageDraw.Draw(letter)
    d.rectangle((8, 22, 92, 80), fill=(255, 250, 240, 255), outline=(170, 120, 110, 255), width=5)
    d.line([(8, 22), (50, 56), (92, 22)], fill=(170, 120, 110, 255), width=5)
    d.rectangle((70, 28, 86, 44), fill=(230, 90, 90, 255))
    out["icon_letter"] = letter
    note = layer(100, 100)
    d = ImageDraw.Draw(note)
    text_centered(d, (50, 50), "♪", "gothic", 90, (120, 90, 200, 255))
    out["icon_note"] = note
    return {name: keyed(picture.convert("RGBa").resize((25, 25), Image.LANCZOS).convert("RGBA"))
            for name, picture in out.items()}


def extra_mode_pictures(cg_pictures, scene_pictures, track_titles):
    base = mode_base()
    return {
        "mode_cg": mode_screen(base, "ギャラリー", CG_CELLS),
        "mode_scene": mode_screen(base, "回想", SCENE_CELLS),
        "mode_sound": mode_screen(base, "おんがく", [], counter=False),
        "parts": page_parts(base),
        "cg_parts": thumbnails(cg_pictures, 9),
        "scene_parts": thumbnails(scene_pictures, 6),
        "s_parts": locked_cell(),
        "sound_parts": sound_parts(base, track_titles),
    }


# The save screen: page buttons (61 x 45) and slot frames (326 x 84) where the game puts them.
SAVE_PAGE_BUTTONS = [(146, 34), (211, 34), (49, 90), (113, 90), (179, 90), (16, 147),
                     (81, 147), (146, 147), (49, 203), (113, 203), (16, 259), (81, 259)]
SAVE_SLOTS = [(294, 23), (240, 112), (192, 200), (142, 288), (92, 376)]
SAVE_CURRENT_COLUMN = 183


def save_background(base):
    """The slot frames are dark so that the white texts the game writes into them read well;
    the thumbnail place (96 x 72 at x + 223, y + 6) shows a blossom until a save covers it."""
    picture = base.copy()
    over = layer()
    d = ImageDraw.Draw(over)
    for n, (x, y) in enumerate(SAVE_SLOTS):
        rounded(d, (x, y, x + 325, y + 83), 10, PLUM + (226,), outline=SAKURA + (255,), width=2)
        rounded(d, (x + 221, y + 4, x + 320, y + 79), 4, (86, 70, 110, 255), outline=(150, 120, 160, 255))
        _flower(d, x + 271, y + 42, 24, (120, 96, 140, 255), centre=(150, 120, 160, 255))
        d.text((x + 196, y + 60), f"{n + 1}", font=font("gothic", 14), fill=(150, 120, 160, 255))
    for x, y in SAVE_PAGE_BUTTONS:
        rounded(d, (x - 3, y - 3, x + 63, y + 47), 12, (255, 255, 255, 90))
    put(picture, over)
    d = ImageDraw.Draw(picture)
    d.text((468, 488), "セーブ・ロード", font=font("mincho", 40), fill=PLUM + (255,))
    d.text((552, 548), "右クリックでもどる", font=font("gothic", 16), fill=PLUM + (255,))
    return picture.convert("RGB")


def save_parts(background):
    """366 x 180: the page buttons of pages 1 to 12 in rows of three, button k at
    (61 (k mod 3), 45 (k div 3)), and the current page's look 183 pixels to the right, each
    painted over the save screen at its place."""
    parts = Image.new("RGB", (2 * SAVE_CURRENT_COLUMN, 4 * 45))
    for k, (x, y) in enumerate(SAVE_PAGE_BUTTONS):
        for current in (False, True):
            canvas = background.convert("RGBA")
            over = layer()
            d = ImageDraw.Draw(over)
            fill = (232, 120, 160, 240) if current else (255, 250, 252, 235)
            ink = (255, 255, 255, 255) if current else PLUM + (255,)
            rounded(d, (x + 2, y + 2, x + 58, y + 42), 12, fill, outline=SAKURA + (255,), width=2)
            _flower(d, x + 12, y + 12, 9, (255, 214, 226, 255) if not current else (255, 236, 242, 255))
            text_centered(d, (x + 33, y + 23), str(k + 1), "gothic", 22, ink)
            canvas.alpha_composite(over)
            left = 61 * (k % 3) + (SAVE_CURRENT_COLUMN if current else 0)
            parts.paste(canvas.crop((x, y, x + 61, y + 45)).convert("RGB"), (left, 45 * (k // 3)))
    return parts


def save_pictures():
    background = save_background(mode_base(rule=False))
    return {"save_bg": background, "save_parts": save_parts(background)}


def title_pictures(hill):
    background = title_background(hill)
    return {"title_BG": background, "title_parts": title_parts(background), "logo": logo()}


# The day's help at the post office (the training screen) and its result. Each part is drawn
# over the story at a fixed place with the colour key, so its rounded corners are green.
HELP_ROWS = [(5, 14), (20, 16), (54, 14), (68, 16), (84, 16), (102, 14), (116, 16), (132, 16), (150, 14), (164, 16)]
HELP_COMMANDS = ["消印を押す", "手紙の仕分け", "窓口でお手伝い", "切手の整理", "配達について行く",
                 "局のおそうじ", "花だんの水やり", "ミケのごはん", "お茶の用意", "ひとやすみ"]
HELP_PARAMETERS = ["げんき", "おちつき", "えがお", "わくわく", "まごころ", "うでまえ"]


def _help_panel(size, title=None):
    """A plum panel with a sakura rim on the key, and an optional title along its top."""
    w, h = size
    over = layer(w, h)
    d = ImageDraw.Draw(over)
    rounded(d, (0, 0, w - 1, h - 1), 10, PLUM + (255,), outline=SAKURA + (255,), width=2)
    if title:
        text_centered(d, (w // 2, 15), title, "gothic", 14, GOLD + (255,))
    return keyed(_opaque(over))


def help_parameters():
    """130 x 210: the six parameters, labelled left of the numbers the game writes from x 80
    at rows 8 + 32k (24 high)."""
    panel = _help_panel((130, 210))
    d = ImageDraw.Draw(panel)
    for k, label in enumerate(HELP_PARAMETERS):
        y = 8 + 32 * k
        d.text((10, y + 4), label, font=font("gothic", 15), fill=CREAM + (255,))
        d.line((10, y + 25, 120, y + 25), fill=(96, 76, 120, 255))
    return panel


def help_stamina():
    """130 x 210, of which the top 81 rows show above the command list: Koharu's energy for
    the day, its number written by the game from (80, 41)."""
    panel = _help_panel((130, 210), "小春の元気")
    d = ImageDraw.Draw(panel)
    _flower(d, 22, 52, 12, SAKURA + (255,))
    d.text((40, 45), "のこり", font=font("gothic", 13), fill=CREAM + (255,))
    return panel


def help_date_box():
    """120 x 60 for the date and the weekday the game writes in white at 24 pixels."""
    return _help_panel((120, 60))


def help_commands():
    """260 x 210: the day's helps in rows of 14 or 16 pixels at the rows the game reads,
    normal at the left and highlighted 130 pixels to the right."""
    picture = layer(260, 210)
    for half, hovered in ((0, False), (130, True)):
        panel = _help_panel((130, 210))
        d = ImageDraw.Draw(panel)
        for (top, height), label in zip(HELP_ROWS, HELP_COMMANDS):
            if hovered:
                rounded(d, (6, top, 123, top + height - 1), 5, SAKURA + (255,))
            d.text((12, top + (height - 12) // 2 - 1), label, font=font("gothic", 12),
                   fill=(255, 255, 255, 255) if hovered else CREAM + (255,))
        picture.paste(panel, (half, 0))
    return picture


def help_end_button(hovered):
    """130 x 36: ending the choice of help for the day."""
    over = layer(130, 36)
    d = ImageDraw.Draw(over)
    fill, ink = (SAKURA, (255, 255, 255)) if hovered else (PLUM, CREAM)
    rounded(d, (0, 0, 129, 35), 12, fill + (255,), outline=GOLD + (255,), width=2)
    text_centered(d, (65, 18), "今日はここまで", "gothic", 15, ink + (255,))
    return keyed(_opaque(over))


def help_pictures():
    return {"日付": help_date_box(), "霞翠体力": help_stamina(), "パラメータ": help_parameters(),
            "コマンドA": help_commands(), "調教終了A": help_end_button(False), "調教終了B": help_end_button(True)}
