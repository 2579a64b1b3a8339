#!/usr/bin/env python3
"""Writes resources/tables/texts.json from the authoring sources in tools/texts/src/.

Authoring aid only: the generated table is committed and the build never runs this.
Sources are tab-separated lines "key<TAB>en<TAB>es[<TAB>de]"; a literal "\\n" in a
text becomes a raw line break in the table (the game's reader accepts raw breaks,
and the table keeps them that way).

The numbered files (01.tsv ...) hold the game's original 1,100 keys, listed in
tests/fixtures/text_keys.txt; they are written first, in the list's order. Every
other file holds keys added since, one file per feature (challenges.tsv, ...);
those follow in alphabetical order, so two files never fight over a place.

Adding a key (see README.md beside this file):
  1. add a line "key<TAB>English<TAB>Spanish" to the feature's file under src/
     (create src/<feature>.tsv if there is none);
  2. run tools/texts/build.py and commit the source and resources/tables/texts.json.
A key may be defined once; an added file cannot redefine an original key.
scripts/check_text_keys.py (run by ctest) fails on a key the code or a template
uses that the table lacks.

usage: build.py [--check]   (--check: exit 1 when the committed table is stale)
"""
import glob
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
KEYS = os.path.join(ROOT, "tests", "fixtures", "text_keys.txt")
OUT = os.path.join(ROOT, "resources", "tables", "texts.json")
LANGS = ("en", "es", "de")


def unescape(s):
    return s.replace("\\n", "\n").replace("\\t", "\t")


def json_text(s):
    out = ['"']
    for ch in s:
        if ch == '"':
            out.append('\\"')
        elif ch == "\\":
            out.append("\\\\")
        elif ch in "\n\t":
            out.append(ch)  # kept raw on purpose
        elif ord(ch) < 0x20:
            out.append("\\u%04x" % ord(ch))
        else:
            out.append(ch)
    out.append('"')
    return "".join(out)


def load_sources():
    entries = {}
    for path in sorted(glob.glob(os.path.join(HERE, "src", "*.tsv"))):
        with open(path, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                line = line.rstrip("\n")
                if not line:
                    continue
                cols = line.split("\t")
                if len(cols) not in (3, 4):
                    sys.exit(f"{path}:{n}: expected 3 or 4 columns, got {len(cols)}")
                key = cols[0]
                if key in entries:
                    sys.exit(f"{path}:{n}: duplicate key {key}")
                entries[key] = {lang: unescape(t) for lang, t in zip(LANGS, cols[1:])}
                entries[key]["file"] = os.path.basename(path)
    return entries


def render(entries, keys):
    lines = ["{"]
    for i, key in enumerate(keys):
        texts = entries[key]
        body = ", ".join(f'"{lang}": {json_text(texts[lang])}' for lang in LANGS if lang in texts)
        comma = "," if i + 1 < len(keys) else ""
        lines.append(f"  {json_text(key)}: {{{body}}}{comma}")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    with open(KEYS, encoding="utf-8") as f:
        keys = [k.strip() for k in f if k.strip()]
    entries = load_sources()
    missing = [k for k in keys if k not in entries]
    if missing:
        sys.exit(f"original keys missing from the sources: {missing}")
    original = set(keys)
    for key, texts in entries.items():
        if key in original and not texts["file"][0].isdigit():
            sys.exit(f"{texts['file']}: {key} is an original key; its text stays in the numbered files")
        if key not in original and not (texts.get("en") and texts.get("es")):
            sys.exit(f"{texts['file']}: added key {key} needs an English and a Spanish text")
    keys = keys + sorted(k for k in entries if k not in original)
    text = render(entries, keys)
    if "--check" in sys.argv:
        with open(OUT, encoding="utf-8") as f:
            return 0 if f.read() == text else 1
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"{OUT}: {len(keys)} keys")
    return 0


if __name__ == "__main__":
    sys.exit(main())
