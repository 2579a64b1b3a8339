#!/usr/bin/env python3
"""Lists, per text key, every line of the given documents that names the key.

Authoring aid only: the committed table in resources/tables/texts.json is the
product and nothing at build time runs this.

usage: gather.py KEYS_FILE DOC... [--only KEY,...] [--missing] [--summary]
  KEYS_FILE  one key per line (tests/fixtures/text_keys.txt)
  --only     restrict to these keys
  --missing  print the keys that no document names
  --summary  print per key the number of lines that name it
"""
import argparse
import re
import sys


def load_docs(paths):
    docs = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            docs.append((path, f.read().split("\n")))
    return docs


def hits_for(key, docs):
    # A key is named in backticks or in double quotes, never bare.
    pats = [re.compile(r"`" + re.escape(key) + r"`"),
            re.compile(r"\"" + re.escape(key) + r"\"")]
    out = []
    for path, lines in docs:
        for n, line in enumerate(lines, 1):
            # The full key list itself names every key; it is no quote.
            if line.count("`") > 400:
                continue
            if any(p.search(line) for p in pats):
                out.append((path, n, line))
    return out


def quoted_near(key, line):
    """Quoted texts that follow the key on its line (the usual 'key ("text")' and table forms)."""
    idx = max(line.find("`" + key + "`"), line.find('"' + key + '"'))
    tail = line[idx + len(key) + 2:] if idx >= 0 else line
    return re.findall(r"\"([^\"]*)\"", tail)[:3]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("keys")
    ap.add_argument("docs", nargs="+")
    ap.add_argument("--only")
    ap.add_argument("--missing", action="store_true")
    ap.add_argument("--summary", action="store_true")
    args = ap.parse_args()
    with open(args.keys, encoding="utf-8") as f:
        keys = [k.strip() for k in f if k.strip()]
    if args.only:
        wanted = set(args.only.split(","))
        keys = [k for k in keys if k in wanted]
    docs = load_docs(args.docs)
    for key in keys:
        hits = hits_for(key, docs)
        if args.missing:
            if not hits:
                print(key)
            continue
        if args.summary:
            print(f"{len(hits):4d} {key}")
            continue
        if not hits:
            continue
        print(f"== {key}")
        for path, n, line in hits:
            short = path.rsplit("/", 1)[-1]
            near = quoted_near(key, line)
            print(f"  {short}:{n}: {near}  | {line.strip()[:400]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
