#!/bin/sh
# The layer check on a tiny tree: each wrong-way include fails with its file:line, and the arrows
# the order allows pass. Arguments: the check script, a scratch folder.
set -eu
script="$1"
work="$2"

# One include per case: the including file, the included path, and the expected fault line
# (empty when the arrow is allowed).
cases='src/app_core/low.h|ui_kit/kit.h|src/app_core/low.h:2:
src/server/loader.cpp|team/team.h|src/server/loader.cpp:2:
src/ui_kit/kit.cpp|boot/boot.h|src/ui_kit/kit.cpp:2:
src/engine/core.h|app_core/low.h|src/engine/core.h:2:
src/team/team.cpp|boot/boot.h|src/team/team.cpp:2:
src/stray/thing.h|engine/core.h|src/stray/thing.h:1:
src/team/team.h|market/shop.h|
src/market/shop.cpp|server/loader.h|
src/boot/boot.cpp|market/shop.h|
src/main.cpp|boot/boot.h|'

echo "$cases" | while IFS='|' read -r file target expected; do
  rm -rf "$work"
  mkdir -p "$work/src/$(dirname "${file#src/}")"
  printf '#pragma once\n#include "%s"\n' "$target" >"$work/$file"
  if out=$(python3 "$script" "$work" 2>&1); then
    if [ -n "$expected" ]; then
      echo "FAIL: $file including $target passed the check"
      exit 1
    fi
  else
    if [ -z "$expected" ]; then
      echo "FAIL: $file including $target was refused: $out"
      exit 1
    fi
    if ! echo "$out" | grep -q "^$expected "; then
      echo "FAIL: $file including $target: no '$expected' in: $out"
      exit 1
    fi
  fi
done
rm -rf "$work"
