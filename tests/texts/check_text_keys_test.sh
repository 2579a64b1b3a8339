#!/bin/sh
# The text-key check on a tiny tree holding the real table: every way a key is named (a label
# tag, a look-up, a key-taking call, a record, a menu entry, a country code) fails with its
# file:line when the key is missing, and passes once it is there. Arguments: the check script,
# the real text table, a scratch folder.
set -eu
script="$1"
table="$2"
work="$3"

rm -rf "$work"
mkdir -p "$work/resources/tables" "$work/resources/prefabs" "$work/src/team" "$work/src/app_core/configs"
cp "$table" "$work/resources/tables/texts.json"
cat >"$work/resources/prefabs/Row.json" <<'JSON'
{"name": "Row", "children": [{"name": "Title", "tag": "lan-missingTagKey"},
                             {"name": "Other", "tag": "lan-level"}]}
JSON
cat >"$work/src/team/screen.cpp" <<'CPP'
// Translate("inAComment") is no use of a key.
void Fill() {
  Write(label, links::Translate("missingLookUpKey"));
  Write(label, links::Translate(code + "Suffix"));
  popUp->RenamePopUpTitle("missingTitleKey");
  Write(label, Translate(won ? "level" : "missingBranchKey", false));
}
constexpr ShortageText kNo{"missingRecordKey", "level", "ok"};
CPP
cat >"$work/src/app_core/configs/images.h" <<'CPP'
static const Countries t{{"country-IT", "italy"}, {"country-ZZ", "nowhere"}};
const Primary t{P("missingMenuKey", "redirects.GoNowhere", "AnIcon")};
CPP

expected='resources/prefabs/Row.json:1: missingTagKey
src/app_core/configs/images.h:2: missingMenuKey
src/team/screen.cpp:3: missingLookUpKey
src/team/screen.cpp:5: missingTitleKey
src/team/screen.cpp:6: missingBranchKey
src/team/screen.cpp:8: missingRecordKey
src/app_core/configs/images.h:1: country-ZZ
src/app_core/configs/images.h:1: country-ZZDescription'

if out=$(python3 "$script" "$work" 2>&1); then
  echo "FAIL: the check passed a tree of missing keys"
  exit 1
fi
got=$(echo "$out" | grep -v 'text keys missing')
if [ "$got" != "$expected" ]; then
  echo "FAIL: expected"
  echo "$expected"
  echo "got"
  echo "$out"
  exit 1
fi

# The same tree passes once the keys are there.
rm "$work/resources/prefabs/Row.json" "$work/src/team/screen.cpp"
sed -i 's/"country-ZZ", "nowhere"/"country-IT", "italy"/; s/missingMenuKey/level/' "$work/src/app_core/configs/images.h"
if ! out=$(python3 "$script" "$work" 2>&1); then
  echo "FAIL: the check refused a tree whose keys are all there"
  echo "$out"
  exit 1
fi
echo "ok"
