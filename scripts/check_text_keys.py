#!/usr/bin/env python3
"""Fails when the code or a template names a text key that the built-in table lacks.

A missing key shows itself on screen (the look-up returns the key), so every key a
screen can show must be in resources/tables/texts.json. This walks:
  - the templates under resources/ (the tables aside): every label tag "lan-KEY";
  - the C++ under src/ (the engine aside): the text literals given to the calls
    and records that take a key (KEY_CALLS: the argument positions that hold one);
    a literal joined by "+" to a run-time part is the fixed end of a key made at
    run time, and those are checked through FAMILIES instead;
  - FAMILIES: keys made at run time from a table of codes in the code.
Keys that only the server's data names (a notification setting's code + "Notif",
a reward's product + "Title") cannot be seen here; the screens' look tests check
what is shown (tests/support/screen_texts.h).

A new call that takes a key joins KEY_CALLS; adding the key itself is described in
tools/texts/README.md.

usage: check_text_keys.py [ROOT]   exit 0 when every key is there, 1 with a list of
                                   file:line: key otherwise
"""
import glob
import os
import re
import sys

# Call or record name -> the argument positions holding a key (None: every text
# literal among the arguments).
KEY_CALLS = {
    "Translate": [0],
    "GetTranslate": [0],
    "SetPopUpTitle": [0],
    "RenamePopUpTitle": [0],
    "SetTexts": [0],
    "SetEmptyLanguageKey": [0],
    "ShowDefaultEmptyMessage": [1],
    "DescribeHire": [0],
    "ExplainNeeded": [0],
    "LoadWarningMessage": [0],
    "OpenMessage": [1],
    "ShortageText": None,
    "MenuOptions": [0],
    "MenuOptionSecundary": [0],
    "P": [0],  # menu.cpp's short name of MenuOptions
    "S": [0],  # and of MenuOptionSecundary
    "Duration": [1],  # the alarms' offer length: a count and its unit's key
}

# Keys made at run time: (file, pattern whose group 1 is a code, suffixes).
FAMILIES = [
    # A country of the one-player map: its code is its name's key, and code +
    # "Description" its description's.
    ("src/app_core/configs/images.h", r'\{"(country-[A-Z]+)",', ["", "Description"]),
]

LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')


def strip_comments(src):
    """Blanks out comments, keeping strings, offsets and line breaks."""
    out = []
    i = 0
    n = len(src)
    while i < n:
        c = src[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and src[j] != c:
                j += 2 if src[j] == "\\" else 1
            out.append(src[i : j + 1])
            i = j + 1
        elif src.startswith("//", i):
            j = src.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", src[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def split_args(src, start):
    """The top-level arguments of the call whose "(" or "{" is at start: a list of
    (text, offset) and the offset after the closing bracket."""
    close = {"(": ")", "{": "}"}[src[start]]
    depth = 0
    args = []
    arg_start = start + 1
    i = start
    while i < len(src):
        c = src[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < len(src) and src[j] != c:
                j += 2 if src[j] == "\\" else 1
            i = j + 1
            continue
        if c in "({[":
            depth += 1
        elif c in ")}]":
            depth -= 1
            if depth == 0:
                args.append((src[arg_start:i], arg_start))
                return args, i + 1
        elif c == "," and depth == 1:
            args.append((src[arg_start:i], arg_start))
            arg_start = i + 1
        i += 1
    return args, len(src)


def keys_in_argument(text):
    """The literals of one argument that stand for whole keys."""
    out = []
    for m in LITERAL.finditer(text):
        before = text[: m.start()].rstrip()
        after = text[m.end() :].lstrip()
        if before.endswith("+") or after.startswith("+"):
            continue  # the fixed end of a key made at run time
        if m.group(1):
            out.append((m.group(1), m.start()))
    return out


def code_keys(root):
    # A call, a temporary or a named record: Translate("k"), P{"k", ...}, ShortageText kX{"k"}.
    call = re.compile(r"\b(" + "|".join(map(re.escape, KEY_CALLS)) + r")(?:\s+\w+)?\s*([({])")
    for path in sorted(glob.glob(os.path.join(root, "src", "**", "*.*"), recursive=True)):
        rel = os.path.relpath(path, root)
        if not rel.endswith((".cpp", ".h")) or rel.startswith(os.path.join("src", "engine")):
            continue
        with open(path, encoding="utf-8") as f:
            src = strip_comments(f.read())
        for m in call.finditer(src):
            name = m.group(1)
            before = src[: m.start()].rstrip()
            if name in ("P", "S") and not before.endswith(("{", ",")):
                continue  # only the menu tables' entries
            args, _ = split_args(src, m.end(2) - 1)
            positions = KEY_CALLS[name]
            for index, (text, offset) in enumerate(args):
                if positions is not None and index not in positions:
                    continue
                for key, at in keys_in_argument(text):
                    yield rel, src.count("\n", 0, offset + at) + 1, key


def template_keys(root):
    tag = re.compile(r'"tag"\s*:\s*"lan-([^"]*)"')
    for path in sorted(glob.glob(os.path.join(root, "resources", "**", "*.json"), recursive=True)):
        rel = os.path.relpath(path, root)
        if rel.startswith(os.path.join("resources", "tables")):
            continue
        with open(path, encoding="utf-8") as f:
            src = f.read()
        for m in tag.finditer(src):
            yield rel, src.count("\n", 0, m.start()) + 1, m.group(1)


def family_keys(root):
    for rel, pattern, suffixes in FAMILIES:
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            src = f.read()
        codes = [(m.group(1), src.count("\n", 0, m.start()) + 1) for m in re.finditer(pattern, src)]
        if not codes:
            yield rel, 0, f"(no code matches {pattern!r}: the family's table moved)"
        for code, line in codes:
            for suffix in suffixes:
                yield rel, line, code + suffix


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.abspath(root)
    with open(os.path.join(root, "resources", "tables", "texts.json"), encoding="utf-8") as f:
        # The table keeps raw line breaks inside its texts; the keys are all we need.
        table = set(re.findall(r'^  "((?:[^"\\]|\\.)*)": \{', f.read(), re.M))
    if len(table) < 1100:
        print(f"the text table holds only {len(table)} keys: cannot read it")
        return 1
    missing = []
    seen = 0
    for source in (template_keys, code_keys, family_keys):
        for rel, line, key in source(root):
            seen += 1
            if key not in table:
                missing.append(f"{rel}:{line}: {key}")
    for entry in missing:
        print(entry)
    if missing:
        print(f"{len(missing)} text keys missing from resources/tables/texts.json: add them under "
              "tools/texts/src/ (tools/texts/README.md)")
        return 1
    print(f"{seen} key uses checked, all in the table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
