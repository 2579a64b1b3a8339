#!/bin/sh
# The layer check on a tiny tree: each wrong-way include fails with its file:line (between layers,
# and from a feature's data folders up into a feature's screens), and the arrows the order allows
# pass. Arguments: the check script, a scratch folder.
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
src/team/repositories/team.cpp|game_order/views/court.h|src/team/repositories/team.cpp:2:
src/season/server/loader.cpp|season/home/home.h|src/season/server/loader.cpp:2:
src/market/objects/offer.h|challenges/actions/buy.h|src/market/objects/offer.h:2:
src/training/configs/gym.h|team/redirects/go_team.h|src/training/configs/gym.h:2:
src/season/repositories/standing.cpp|season/next_match/bar.h|src/season/repositories/standing.cpp:2:
src/team/views/roster.cpp|game_order/repositories/order.h|
src/season/home/home.cpp|season/next_match/bar.h|
src/team/repositories/team.cpp|season/repositories/standing.h|
src/season/show_pop_up.cpp|season/views/standing.h|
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
