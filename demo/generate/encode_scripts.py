#!/usr/bin/python3
"""Writes the story's scripts and tables (UTF-8, any line ends) as the game reads them:
Shift-JIS (code page 932) with CR LF line ends.

    demo/generate/encode_scripts.py SOURCE_DIR OUT_DIR

A character that Shift-JIS cannot hold is reported as "file:line: message" and fails the run.
"""
import sys
from pathlib import Path


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: encode_scripts.py SOURCE_DIR OUT_DIR")
    source, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    failed = False
    for path in sorted(p for p in source.iterdir() if p.suffix.lower() in (".txt", ".csv")):
        encoded = bytearray()
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
            try:
                encoded += line.encode("cp932") + b"\r\n"
            except UnicodeEncodeError as error:
                bad = line[error.start]
                print(f"{path}:{number}: '{bad}' (U+{ord(bad):04X}) has no Shift-JIS form")
                failed = True
        (out / path.name).write_bytes(bytes(encoded))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
