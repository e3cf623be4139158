"""The characters of the sample game, stylised, in poses, with soft alpha edges.

Each figure is drawn at twice its size and reduced, then softened in premultiplied form, so
its outline fades over about a pixel. 300 x 540 pixels; the cat is 200 x 170.
"""
from dataclasses import dataclass

from PIL import ImageDraw

from paint import keyed, layer, shrink, soften

S = 2  # drawing scale
WIDTH, HEIGHT = 300, 540


@dataclass
class Look:
    skin: tuple
    hair: tuple
    eyes: tuple
    top: tuple
    trim: tuple
    bottom: tuple
    hair_style: str  # "bob", "short", "bun"
    long_skirt: bool = False
    glasses: bool = False
    hairpin: bool = False


KOHARU = Look(skin=(255, 226, 206), hair=(140, 88, 60), eyes=(150, 90, 60), top=(250, 170, 190), trim=(255, 250, 250),
              bottom=(70, 80, 130), hair_style="bob", hairpin=True)
REN = Look(skin=(250, 220, 196), hair=(50, 50, 70), eyes=(60, 70, 110), top=(56, 76, 120), trim=(220, 230, 240),
           bottom=(70, 70, 84), hair_style="short")
FUMI = Look(skin=(246, 218, 196), hair=(200, 200, 206), eyes=(100, 80, 70), top=(120, 160, 120), trim=(240, 236, 220),
            bottom=(110, 90, 120), hair_style="bun", long_skirt=True, glasses=True)


def _darker(c, k=0.7):
    return tuple(int(v * k) for v in c) + (255,)


def _c(c):
    return tuple(c) + (255,)


def _body(d, look, pose):
    cx = 150 * S
    line = _darker(look.top, 0.6)
    # Legs and skirt or trousers.
    if look.long_skirt:
        d.polygon([(cx - 70 * S, 300 * S), (cx + 70 * S, 300 * S), (cx + 96 * S, 520 * S), (cx - 96 * S, 520 * S)],
                  fill=_c(look.bottom), outline=_darker(look.bottom), width=3 * S)
        d.rounded_rectangle((cx - 50 * S, 516 * S, cx - 8 * S, 536 * S), 8 * S, fill=_c((90, 70, 60)))
        d.rounded_rectangle((cx + 8 * S, 516 * S, cx + 50 * S, 536 * S), 8 * S, fill=_c((90, 70, 60)))
    elif look.hair_style == "short":
        d.rectangle((cx - 52 * S, 300 * S, cx - 6 * S, 520 * S), fill=_c(look.bottom), outline=_darker(look.bottom), width=3 * S)
        d.rectangle((cx + 6 * S, 300 * S, cx + 52 * S, 520 * S), fill=_c(look.bottom), outline=_darker(look.bottom), width=3 * S)
        d.rounded_rectangle((cx - 56 * S, 514 * S, cx - 4 * S, 536 * S), 8 * S, fill=_c((60, 50, 46)))
        d.rounded_rectangle((cx + 4 * S, 514 * S, cx + 56 * S, 536 * S), 8 * S, fill=_c((60, 50, 46)))
    else:
        d.rectangle((cx - 36 * S, 380 * S, cx - 12 * S, 520 * S), fill=_c(look.skin))
        d.rectangle((cx + 12 * S, 380 * S, cx + 36 * S, 520 * S), fill=_c(look.skin))
        d.rounded_rectangle((cx - 42 * S, 510 * S, cx - 8 * S, 536 * S), 8 * S, fill=_c((150, 80, 70)))
        d.rounded_rectangle((cx + 8 * S, 510 * S, cx + 42 * S, 536 * S), 8 * S, fill=_c((150, 80, 70)))
        d.polygon([(cx - 62 * S, 290 * S), (cx + 62 * S, 290 * S), (cx + 92 * S, 410 * S), (cx - 92 * S, 410 * S)],
                  fill=_c(look.bottom), outline=_darker(look.bottom), width=3 * S)
        for k in range(-3, 4):
            d.line([(cx + k * 14 * S, 296 * S), (cx + k * 24 * S, 406 * S)], fill=_darker(look.bottom, 0.8), width=2 * S)
    # Torso.
    d.rounded_rectangle((cx - 66 * S, 170 * S, cx + 66 * S, 310 * S), 30 * S, fill=_c(look.top), outline=line, width=3 * S)
    d.polygon([(cx - 26 * S, 172 * S), (cx, 206 * S), (cx + 26 * S, 172 * S)], fill=_c(look.trim))
    if look.hair_style == "short":  # a satchel strap across the jacket
        d.line([(cx - 60 * S, 180 * S), (cx + 50 * S, 300 * S)], fill=_c((150, 100, 60)), width=8 * S)
    # Arms.
    sleeve = _c(look.top)
    hand = _c(look.skin)
    shoulders = [(cx - 58 * S, 190 * S), (cx + 58 * S, 190 * S)]
    if pose == "clasp":
        hands = [(cx - 10 * S, 262 * S), (cx + 10 * S, 262 * S)]
        elbows = [(cx - 78 * S, 250 * S), (cx + 78 * S, 250 * S)]
    elif pose == "wave":
        hands = [(cx - 74 * S, 318 * S), (cx + 96 * S, 96 * S)]
        elbows = [(cx - 76 * S, 256 * S), (cx + 100 * S, 176 * S)]
    elif pose == "surprise":
        hands = [(cx - 40 * S, 150 * S), (cx + 40 * S, 150 * S)]
        elbows = [(cx - 86 * S, 220 * S), (cx + 86 * S, 220 * S)]
    else:
        hands = [(cx - 78 * S, 318 * S), (cx + 78 * S, 318 * S)]
        elbows = [(cx - 76 * S, 256 * S), (cx + 76 * S, 256 * S)]
    for shoulder, elbow, end in zip(shoulders, elbows, hands):
        d.line([shoulder, elbow, end], fill=line, width=30 * S, joint="curve")
        d.line([shoulder, elbow, end], fill=sleeve, width=24 * S, joint="curve")
        d.ellipse((end[0] - 14 * S, end[1] - 14 * S, end[0] + 14 * S, end[1] + 14 * S), fill=hand, outline=_darker(look.skin, 0.8), width=2 * S)
    # Neck.
    d.rectangle((cx - 14 * S, 150 * S, cx + 14 * S, 176 * S), fill=_c(look.skin))


def _head(d, look, face):
    cx, cy = 150 * S, 96 * S
    hair = _c(look.hair)
    hair_line = _darker(look.hair, 0.7)
    # Hair behind the head.
    if look.hair_style == "bob":
        d.rounded_rectangle((cx - 78 * S, cy - 72 * S, cx + 78 * S, cy + 62 * S), 50 * S, fill=hair, outline=hair_line, width=3 * S)
    elif look.hair_style == "bun":
        d.ellipse((cx - 30 * S, cy - 112 * S, cx + 30 * S, cy - 56 * S), fill=hair, outline=hair_line, width=3 * S)
        d.ellipse((cx - 70 * S, cy - 72 * S, cx + 70 * S, cy + 30 * S), fill=hair, outline=hair_line, width=3 * S)
    else:
        d.ellipse((cx - 70 * S, cy - 76 * S, cx + 70 * S, cy + 34 * S), fill=hair, outline=hair_line, width=3 * S)
    # Face.
    d.ellipse((cx - 60 * S, cy - 60 * S, cx + 60 * S, cy + 64 * S), fill=_c(look.skin), outline=_darker(look.skin, 0.8), width=2 * S)
    # Fringe.
    if look.hair_style == "bob":
        d.chord((cx - 66 * S, cy - 76 * S, cx + 66 * S, cy + 10 * S), 180, 360, fill=hair)
        for k in (-40, -12, 18, 44):
            d.polygon([(cx + (k - 18) * S, cy - 34 * S), (cx + k * S, cy - 6 * S), (cx + (k + 18) * S, cy - 34 * S)], fill=hair)
    elif look.hair_style == "short":
        d.chord((cx - 66 * S, cy - 80 * S, cx + 66 * S, cy + 6 * S), 180, 360, fill=hair)
        for k in (-44, -20, 4, 30):
            d.polygon([(cx + (k - 16) * S, cy - 38 * S), (cx + (k + 6) * S, cy - 10 * S), (cx + (k + 18) * S, cy - 38 * S)], fill=hair)
    else:
        d.chord((cx - 62 * S, cy - 70 * S, cx + 62 * S, cy - 10 * S), 180, 360, fill=hair)
    if look.hairpin:
        d.ellipse((cx + 34 * S, cy - 50 * S, cx + 52 * S, cy - 32 * S), fill=_c((255, 120, 160)))
        d.ellipse((cx + 40 * S, cy - 44 * S, cx + 46 * S, cy - 38 * S), fill=_c((255, 230, 120)))
    # Eyes.
    ink = _c((50, 40, 40))
    for ex in (cx - 26 * S, cx + 26 * S):
        ey = cy + 6 * S
        if face == "smile":
            d.arc((ex - 14 * S, ey - 8 * S, ex + 14 * S, ey + 12 * S), 200, 340, fill=ink, width=4 * S)
        elif face == "surprised":
            d.ellipse((ex - 12 * S, ey - 14 * S, ex + 12 * S, ey + 14 * S), fill=_c((255, 255, 255)), outline=ink, width=3 * S)
            d.ellipse((ex - 5 * S, ey - 5 * S, ex + 5 * S, ey + 5 * S), fill=_c(look.eyes))
        else:
            d.ellipse((ex - 11 * S, ey - 15 * S, ex + 11 * S, ey + 15 * S), fill=_c(look.eyes), outline=ink, width=3 * S)
            d.ellipse((ex - 6 * S, ey - 4 * S, ex + 6 * S, ey + 10 * S), fill=_darker(look.eyes, 0.5))
            d.ellipse((ex - 6 * S, ey - 11 * S, ex + 1 * S, ey - 4 * S), fill=_c((255, 255, 255)))
        d.line([(ex - 14 * S, ey - 22 * S), (ex + 12 * S, ey - 24 * S)], fill=hair_line, width=3 * S)
    if look.glasses:
        for ex in (cx - 26 * S, cx + 26 * S):
            d.ellipse((ex - 20 * S, cy - 12 * S, ex + 20 * S, cy + 24 * S), outline=_c((150, 110, 70)), width=3 * S)
        d.line([(cx - 6 * S, cy + 4 * S), (cx + 6 * S, cy + 4 * S)], fill=_c((150, 110, 70)), width=3 * S)
    # Cheeks and mouth.
    for bx in (cx - 38 * S, cx + 38 * S):
        d.ellipse((bx - 12 * S, cy + 24 * S, bx + 12 * S, cy + 34 * S), fill=(255, 150, 160, 120))
    if face == "surprised":
        d.ellipse((cx - 8 * S, cy + 36 * S, cx + 8 * S, cy + 50 * S), fill=_c((200, 90, 90)), outline=ink, width=2 * S)
    elif face == "smile":
        d.chord((cx - 16 * S, cy + 28 * S, cx + 16 * S, cy + 50 * S), 0, 180, fill=_c((220, 100, 100)), outline=ink, width=2 * S)
    else:
        d.arc((cx - 12 * S, cy + 30 * S, cx + 12 * S, cy + 44 * S), 20, 160, fill=ink, width=3 * S)


def figure(look, face, pose):
    canvas = layer(WIDTH * S, HEIGHT * S)
    d = ImageDraw.Draw(canvas)
    _body(d, look, pose)
    _head(d, look, face)
    return keyed(shrink(soften(canvas, 1.2), S))


def cat():
    canvas = layer(200 * S, 170 * S)
    d = ImageDraw.Draw(canvas)
    white, orange, black, ink = _c((252, 250, 244)), _c((236, 150, 70)), _c((60, 50, 50)), _c((70, 60, 60))
    d.arc((110 * S, 60 * S, 196 * S, 160 * S), 200, 60, fill=ink, width=16 * S)
    d.arc((112 * S, 62 * S, 194 * S, 158 * S), 200, 60, fill=orange, width=10 * S)
    d.ellipse((40 * S, 70 * S, 160 * S, 166 * S), fill=white, outline=ink, width=3 * S)
    d.ellipse((90 * S, 80 * S, 150 * S, 130 * S), fill=orange)
    d.ellipse((50 * S, 110 * S, 84 * S, 150 * S), fill=black)
    d.polygon([(42 * S, 40 * S), (50 * S, 4 * S), (76 * S, 28 * S)], fill=orange, outline=ink)
    d.polygon([(104 * S, 28 * S), (128 * S, 4 * S), (136 * S, 40 * S)], fill=black, outline=ink)
    d.ellipse((36 * S, 16 * S, 142 * S, 100 * S), fill=white, outline=ink, width=3 * S)
    d.chord((36 * S, 16 * S, 90 * S, 70 * S), 150, 330, fill=orange)
    for ex in (70 * S, 108 * S):
        d.arc((ex - 10 * S, 50 * S, ex + 10 * S, 66 * S), 200, 340, fill=ink, width=3 * S)
    d.polygon([(85 * S, 70 * S), (93 * S, 70 * S), (89 * S, 76 * S)], fill=_c((240, 130, 140)))
    for side in (-1, 1):
        for k in (-1, 0, 1):
            d.line([(89 * S + side * 18 * S, 76 * S + k * 4 * S), (89 * S + side * 46 * S, 72 * S + k * 8 * S)], fill=ink, width=S)
    return keyed(shrink(soften(canvas, 1.2), S))


def all_characters():
    return {
        "chr_koharu1": figure(KOHARU, "normal", "down"),
        "chr_koharu2": figure(KOHARU, "smile", "clasp"),
        "chr_koharu3": figure(KOHARU, "surprised", "surprise"),
        "chr_ren1": figure(REN, "normal", "down"),
        "chr_ren2": figure(REN, "smile", "wave"),
        "chr_fumi1": figure(FUMI, "normal", "clasp"),
        "chr_fumi2": figure(FUMI, "smile", "clasp"),
        "chr_mike": cat(),
    }
