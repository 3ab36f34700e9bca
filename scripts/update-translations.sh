#!/usr/bin/env bash
# Brings the English translation's source file up to date with the texts
# of the program's sources (new texts come in unfinished, texts no longer
# used are marked obsolete); the build turns it into the .qm file.
set -euo pipefail
cd "$(dirname "$0")/.."
list=$(mktemp)
trap 'rm -f "$list"' EXIT
find decklist/gui decklist/core decklist/app \( -name '*.cpp' -o -name '*.h' \) \
  -not -path '*/tests/*' -not -path '*/testing/*' -not -path '*/fuzz/*' -not -path '*/deckctl/*' | sort >"$list"
/usr/lib/qt6/bin/lupdate -locations none -I decklist -source-language zh_CN -target-language en \
  @"$list" -ts decklist/gui/translations/decklist_en.ts
