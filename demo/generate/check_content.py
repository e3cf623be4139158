#!/usr/bin/python3
"""Checks a built content folder against the story's sources: every picture, sound, movie,
script, icon, speaker and table entry the story names exists, the tables are well formed,
and the pictures the game's own screens read are there with sufficient sizes.

    demo/generate/check_content.py SOURCE_DIR CONTENT_DIR

SOURCE_DIR holds the UTF-8 scripts and tables. Findings go to stdout as "file:line: message";
the exit status is 1 when there are any.
"""
import re
import struct
import sys
from pathlib import Path

# Pictures the game's screens read by name, with the least size their regions need.
SCREEN_PICTURES = {
    "SYSWIN.bmp": (824, 432),  # panel, buttons, click-wait icon, plates, choice rows
    "logo.bmp": (800, 600), "title_BG.bmp": (800, 600), "title_parts.bmp": (312, 84),
    "mode_cg.bmp": (800, 600), "mode_sound.bmp": (800, 600), "mode_scene.bmp": (800, 600),
    "parts.bmp": (82, 200), "cg_parts.bmp": (1080, 180), "scene_parts.bmp": (720, 180),
    "sound_parts.bmp": (996, 35), "s_parts.bmp": (1, 1),
    "save_bg.bmp": (800, 600), "save_parts.bmp": (366, 180),
}
SCREEN_MUSIC = ["BGM23.ogg", "BGM10.ogg"]
# (keyword, argument index) of every command argument that names a picture.
PICTURE_ARGS = {"bgset": [0], "chrset": [1], "sltmaskset": [0]}
TRANSITION_PICTURE_ARG = {"imagecross": 2, "imageblind": 2, "imagecross2": 2, "alphac": 1, "pattern": 2, "scroll2": 9}
CHANNEL_FOLDER = {"bgm": "bgm", "se": "se", "voice": "voice"}
LEAF_SHEETS = [["sakura00.bmp", "sakura01.bmp", "sakura02.bmp"], ["midoriha00.bmp", "midoriha01.bmp", "midoriha02.bmp"],
               ["chaha00.bmp", "chaha01.bmp", "chaha02.bmp"]]


class Checker:
    def __init__(self, source, content):
        self.source = source
        self.content = content
        self.findings = []
        self.files = {folder: {p.name.lower() for p in (content / folder).glob("*") if p.is_file()}
                      for folder in ("script", "pict", "bgm", "se", "voice", "movie")}

    def report(self, path, line, message):
        self.findings.append(f"{path}:{line}: {message}")

    def has(self, folder, name):
        return name.lower() in self.files[folder]

    def lines(self, name):
        path = self.source / name
        if not path.exists():
            self.report(path, 0, "missing")
            return []
        return list(enumerate(path.read_text(encoding="utf-8").splitlines(), start=1))

    def key_values(self, name):
        """key -> (value, line) of a key=value table, reporting lines that define nothing."""
        table = {}
        for number, line in self.lines(name):
            text = line.replace(" ", "").replace("\t", "")
            if not text or text.startswith("//"):
                continue
            if "=" not in text or text.endswith("="):
                self.report(self.source / name, number, "a line that is not key=value")
                continue
            key, value = text.split("=", 1)
            table.setdefault(key, (value, number))
        return table

    def csv(self, name, header=True):
        rows = self.lines(name)
        return rows[1:] if header else rows

    def check(self):
        speakers = {fields.split(",")[3] for _, fields in self.csv("name.csv") if fields.count(",") >= 3}
        for number, line in self.csv("name.csv"):
            if line.count(",") < 3:
                self.report(self.source / "name.csv", number, "needs red,green,blue,name")
        plates = set()
        for number, line in self.csv("name_plate.csv", header=False):
            fields = line.split(",")
            if len(fields) != 3 or not fields[1].isdigit() or not fields[2].isdigit():
                self.report(self.source / "name_plate.csv", number, "needs name,x,y")
                continue
            plates.add(fields[0])
            if fields[0] not in speakers:
                self.report(self.source / "name_plate.csv", number, f"speaker '{fields[0]}' is not in name.csv")
        icons = {}
        for number, line in self.csv("iconlist.csv"):
            fields = line.split(",")
            if len(fields) != 3:
                self.report(self.source / "iconlist.csv", number, "needs number,key,picture")
                continue
            icons[fields[1]] = fields[2]
            if not self.has("pict", fields[2]):
                self.report(self.source / "iconlist.csv", number, f"picture {fields[2]} is missing")
        variables = set()
        for number, line in self.csv("num.csv"):
            fields = line.split(",")
            if len(fields) != 4 or not all(re.fullmatch(r"-?\d+", f) for f in fields[1:]):
                self.report(self.source / "num.csv", number, "needs name,initial,minimum,maximum")
                continue
            variables.add(fields[0])
        patterns = self.check_instant_change()
        self.check_extras(variables)
        for script in sorted(self.source.glob("*.txt")):
            self.check_script(script, speakers, plates, icons, patterns)
        for name, (width, height) in SCREEN_PICTURES.items():
            path = self.content / "pict" / name
            if not self.has("pict", name):
                self.report("demo/generate/pictures.py", 0, f"the game's screens read {name}, which is missing")
                continue
            real = next(p for p in (self.content / "pict").iterdir() if p.name.lower() == name.lower())
            with open(real, "rb") as f:
                header = f.read(26)
            w, h = struct.unpack("<ii", header[18:26])
            if w < width or abs(h) < height:
                self.report("demo/generate/pictures.py", 0, f"{name} is {w}x{abs(h)}, its regions need {width}x{height}")
        for name in SCREEN_MUSIC:
            if not self.has("bgm", name):
                self.report("demo/generate/sounds.py", 0, f"the title and extra modes play {name}, which is missing")
        return self.findings

    def check_instant_change(self):
        table = self.key_values("InstantChange.csv")
        names = set()
        for key, (value, number) in table.items():
            if key.endswith("_枚数"):
                name = key[: -len("_枚数")]
                names.add(name)
                for i in range(int(value) if value.isdigit() else 0):
                    entry = table.get(f"{name}_{i}")
                    if not entry:
                        self.report(self.source / "InstantChange.csv", number, f"{name}_{i} is missing")
                        continue
                    picture = entry[0].split(",")[0]
                    if not self.has("pict", picture):
                        self.report(self.source / "InstantChange.csv", entry[1], f"picture {picture} is missing")
        return names

    def check_extras(self, variables):
        path = self.source
        cg = self.key_values("extra_cg.csv")
        for k in range(int(cg.get("count", ("0", 0))[0] or 0)):
            value, number = cg.get(f"cg{k}", ("", 0))
            if not value:
                self.report(path / "extra_cg.csv", 0, f"cg{k} is missing")
            for picture in filter(None, value.split(",")):
                if not self.has("pict", picture + ".bmp"):
                    self.report(path / "extra_cg.csv", number, f"picture {picture}.bmp is missing")
                if picture in cg and len(cg[picture][0].split(",")) != 6:
                    self.report(path / "extra_cg.csv", cg[picture][1], "needs type,x,y,x2,y2,time")
        bgm = self.key_values("extra_bgm.csv")
        for k in range(int(bgm.get("count", ("0", 0))[0] or 0)):
            value, number = bgm.get(f"bgm{k}", ("", 0))
            track = value.split(",")[0]
            if not track or not self.has("bgm", track + ".ogg"):
                self.report(path / "extra_bgm.csv", number, f"track {track}.ogg is missing")
        mem = self.key_values("extra_mem.csv")
        for k in range(int(mem.get("count", ("0", 0))[0] or 0)):
            value, number = mem.get(f"mem{k}", ("", 0))
            fields = value.split(",")
            if len(fields) < 2 or not self.has("script", fields[0] + ".txt"):
                self.report(path / "extra_mem.csv", number, f"scene script {fields[0]}.txt is missing")
            elif not re.fullmatch(r"-?\d+", fields[1]) and fields[1] not in variables:
                self.report(path / "extra_mem.csv", number, f"variable {fields[1]} is not in num.csv")

    def check_script(self, script, speakers, plates, icons, patterns):
        for number, line in self.lines(script.name):
            line = line.split("//")[0]
            for name in re.findall(r"【(.*?)】", line):
                if name not in speakers:
                    self.report(script, number, f"speaker '{name}' is not in name.csv")
                elif name not in plates:
                    self.report(script, number, f"speaker '{name}' has no name plate")
            for key in re.findall(r"\{(.*?)\}", line):
                if key not in icons:
                    self.report(script, number, f"icon '{key}' is not in iconlist.csv")
            for command in re.findall(r"<([^>]*)>", line):
                keyword, _, rest = command.partition(" ")
                args = [a.strip() for a in rest.split(",")] if rest else []
                self.check_command(script, number, keyword.lower(), args, patterns)

    def check_command(self, script, number, keyword, args, patterns):
        def picture(i):
            if i < len(args) and args[i] and not self.has("pict", args[i]):
                self.report(script, number, f"picture {args[i]} is missing")

        for i in PICTURE_ARGS.get(keyword, []):
            picture(i)
        if keyword == "kirroeffect" and args and args[0].lower() == "on":
            picture(1)
        if keyword == "leaf" and args and args[0].lower() == "on":
            kind = int(args[2]) if len(args) > 2 and args[2].isdigit() else 0
            for sheet in LEAF_SHEETS[kind if kind < 3 else 0]:
                if not self.has("pict", sheet):
                    self.report(script, number, f"the falling leaves read {sheet}, which is missing")
        if keyword == "update" and args:
            kind = args[0].lower()
            if kind in TRANSITION_PICTURE_ARG:
                picture(TRANSITION_PICTURE_ARG[kind])
            if kind == "instantchange" and (len(args) < 2 or args[1] not in patterns):
                self.report(script, number, "the sequence is not defined in InstantChange.csv")
        if keyword in ("sndplay", "sndload") and len(args) >= 2 and args[1].upper() != "BUF":
            folder = CHANNEL_FOLDER.get(re.sub(r"\d+$", "", args[0].lower()))
            if folder and not self.has(folder, args[1]):
                self.report(script, number, f"sound {args[1]} is missing from {folder}/")
        if keyword == "movieplay" and args and not self.has("movie", args[0]):
            self.report(script, number, f"movie {args[0]} is missing from movie/")
        if keyword in ("jump", "jumpr") and len(args) >= 2 and args[1] and not self.has("script", args[1]):
            self.report(script, number, f"script {args[1]} is missing")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: check_content.py SOURCE_DIR CONTENT_DIR")
    findings = Checker(Path(sys.argv[1]), Path(sys.argv[2])).check()
    for finding in findings:
        print(finding)
    sys.exit(1 if findings else 0)


if __name__ == "__main__":
    main()
