#!/usr/bin/python3
"""Draws every picture of the sample game as PNG files into OUT_DIR.

    demo/generate/pictures.py OUT_DIR

Pictures with transparency are RGBA (their alpha becomes the BMP's alpha plane, and fully
transparent pixels are pure green for the colour key); the others are RGB. The track titles
of the music room come from demo/story/script/extra_bgm.csv.
"""
import sys
from pathlib import Path

import backgrounds
import characters
import effects
import interface

STORY = Path(__file__).resolve().parent.parent / "story" / "script"


def track_titles():
    """The second field of each "bgmN=" line of the music-room table, in track order."""
    tracks = {}
    for line in (STORY / "extra_bgm.csv").read_text(encoding="utf-8").splitlines():
        line = line.replace(" ", "").replace("\t", "")
        if line.startswith("bgm") and "=" in line:
            key, value = line.split("=", 1)
            fields = value.split(",")
            tracks[int(key[3:])] = fields[1] if len(fields) > 1 else fields[0]
    return [tracks[k] for k in sorted(tracks)]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: pictures.py OUT_DIR")
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    pictures = {}

    figures = characters.all_characters()
    pictures.update(figures)
    sky = backgrounds.sky_tall()
    hill = sky.crop((0, 600, 800, 1200))
    ev_tree = backgrounds.event_tree(sky, figures)
    ev_letter = backgrounds.event_letter()
    town = backgrounds.town()
    office = backgrounds.office()
    garden = backgrounds.garden()
    pictures.update({
        "bg_town": town, "bg_office": office, "bg_garden": garden, "mask_garden": backgrounds.garden_mask(),
        "bg_sky_tall": sky, "ev_tree": ev_tree, "ev_letter": ev_letter,
        "ic_sakura0": backgrounds.petal_storm(ev_tree, 101, 900),
        "ic_sakura1": backgrounds.petal_storm(ev_tree, 102, 400),
    })
    pictures.update(effects.all_effect_pictures())
    pictures.update(interface.icons())
    pictures["SYSWIN"] = interface.syswin()
    pictures.update(interface.title_pictures(hill))
    pictures.update(interface.save_pictures())
    pictures.update(interface.help_pictures())
    pictures.update(interface.extra_mode_pictures(
        [ev_tree, ev_letter, sky.crop((0, 0, 800, 600)), town], [ev_tree], track_titles()))

    for name, picture in sorted(pictures.items()):
        # No time stamps or text chunks, so the files depend on the pixels alone.
        picture.save(out / f"{name}.png", optimize=False, compress_level=6)


if __name__ == "__main__":
    main()
