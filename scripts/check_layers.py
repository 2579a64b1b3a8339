#!/usr/bin/env python3
"""Fails, with file:line, on any include under src/ that points against the layer order, and on
a feature's data folder including a feature's screens.

Usage: check_layers.py [ROOT]   (ROOT: the tree holding src/, by default this repository)
"""
import pathlib
import re
import sys

# Lowest first. A folder includes only its own layer and those below; the features may include
# one another; nothing but main.cpp sits above boot.
LAYERS = [
    ("engine", ["engine"]),
    ("app_core", ["app_core"]),
    ("server", ["server"]),
    ("ui_kit", ["ui_kit"]),
    ("features", ["team", "game_order", "season", "challenges", "training", "market", "tutorial",
                  "accounts"]),
    ("boot", ["boot"]),
    ("main", ["main.cpp"]),
]

# Inside the features, a second tier: the data folders (records, repositories, server calls,
# constants) never reach up into any feature's screens (views, buttons, navigation, and the
# screen folders of the season).
FEATURE_DATA = ["objects", "repositories", "server", "configs"]
FEATURE_SCREENS = ["views", "actions", "redirects"]
SEASON_SCREENS = ["box_score", "home", "marketing", "next_match", "review"]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def layer_of(first_component):
    for rank, (name, folders) in enumerate(LAYERS):
        if first_component in folders:
            return rank, name
    return None


def is_feature_data(parts):
    """parts: the path under src/, split."""
    return (len(parts) > 2 and parts[0] in dict(LAYERS)["features"]
            and parts[1] in FEATURE_DATA)


def is_feature_screen(parts):
    if len(parts) < 3 or parts[0] not in dict(LAYERS)["features"]:
        return False
    return parts[1] in FEATURE_SCREENS or (parts[0] == "season" and parts[1] in SEASON_SCREENS)


def order_text():
    return " < ".join(name for name, _ in LAYERS)


def check(root):
    src = root / "src"
    faults = []
    for path in sorted(src.rglob("*")):
        if not path.is_file() or path.suffix not in SOURCE_SUFFIXES:
            continue
        rel = path.relative_to(root)
        parts = path.relative_to(src).parts
        own = layer_of(parts[0])
        if own is None:
            faults.append(f"{rel}:1: folder '{path.relative_to(src).parts[0]}' is in no layer "
                          f"(add it to the table in scripts/check_layers.py)")
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                theirs = layer_of(target.split("/")[0])
                if theirs is not None and theirs[0] > own[0]:
                    faults.append(f"{rel}:{number}: {own[1]} includes {target} ({theirs[1]}), "
                                  f"against the order {order_text()}")
                elif is_feature_data(parts) and is_feature_screen(target.split("/")):
                    faults.append(f"{rel}:{number}: feature data ({parts[1]}/) includes "
                                  f"{target} (a feature's screens), against the order "
                                  f"data < screens inside the features")
    return faults


def main(argv):
    root = pathlib.Path(argv[1]) if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    if not (root / "src").is_dir():
        print(f"{root}: no src/ folder", file=sys.stderr)
        return 2
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
