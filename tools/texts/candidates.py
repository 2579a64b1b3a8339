#!/usr/bin/env python3
"""Pulls, per text key, the texts that the given documents quote next to the key.

Authoring aid only (nothing at build time runs it). It knows the few shapes in
which a text is quoted beside its key:
  `key` ("text")      "key" (English "text")     "key" (text)
  | "key" | "text" |   | "key" | text |          "key": "text"     "key" "text"
  `key` text;   (the column-title list)
usage: candidates.py KEYS_FILE DOC... [--table TABLE.json]
With --table, prints only keys whose English text differs from every candidate.
"""
import argparse
import json
import re
import sys

SKIP_PAREN = re.compile(r"^(Part|Parts|scene|subsystem|see|the |a |an |no |one |two |three |int|bool|text|string|list|first|second|sheet|icon|tab|area|registry|when|only|not |kept|default|added|with|as |for |of |on |in |from |JSON|sprite|value|English\b)", re.I)


def cands_for(key, line):
    k = re.escape(key)
    q = r"[`\"]" + k + r"[`\"]"
    out = []
    for m in re.finditer(q + r"\s*\((?:English:?\s*)?\"([^\"]*)\"", line):
        out.append(m.group(1))
    for m in re.finditer(q + r"\s*\(English:?\s*([^\"()]+)\)", line):
        out.append(m.group(1).strip())
    for m in re.finditer(q + r"\s*\(([^()\"`]+)\)", line):
        t = m.group(1).strip()
        if not SKIP_PAREN.match(t) and not re.match(r"^\d", t):
            out.append(t)
    for m in re.finditer(r"^\|\s*" + q + r"\s*\|\s*\"([^\"]*)\"\s*\|", line):
        out.append(m.group(1))
    for m in re.finditer(r"^\|\s*" + q + r"\s*\|\s*([^|\"`]+?)\s*\|\s*$", line):
        out.append(m.group(1))
    for m in re.finditer(r"\"" + k + r"\":\s*\"([^\"]*)\"", line):
        out.append(m.group(1))
    for m in re.finditer(r"\"" + k + r"\"\s+\"([^\"]*)\"", line):
        out.append(m.group(1))
    for m in re.finditer(r"`" + k + r"`\s+([^;`.]+?);", line):
        out.append(m.group(1))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("keys")
    ap.add_argument("docs", nargs="+")
    ap.add_argument("--table")
    a = ap.parse_args()
    keys = [k.strip() for k in open(a.keys, encoding="utf-8") if k.strip()]
    docs = []
    for p in a.docs:
        docs.append((p.rsplit("/", 1)[-1], open(p, encoding="utf-8").read().split("\n")))
    table = json.loads(open(a.table, encoding="utf-8").read(), strict=False) if a.table else None
    for key in keys:
        found = []
        for name, lines in docs:
            for n, line in enumerate(lines, 1):
                if line.count("`") > 400:
                    continue
                for c in cands_for(key, line):
                    found.append((c, f"{name}:{n}"))
        if not found:
            continue
        if table is not None:
            en = table.get(key, {}).get("en")
            if any(c == en for c, _ in found):
                continue
            print(f"{key}\ttable={en!r}")
        else:
            print(key)
        for c, where in found:
            print(f"    {c!r}  [{where}]")
    return 0


if __name__ == "__main__":
    sys.exit(main())
