#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings the English translation's source file up to date with the texts
# of the program's sources (new texts come in unfinished, texts no longer
# used are marked obsolete); the build turns it into the .qm file.
#   update-translations.sh            updates decklist/gui/translations/decklist_en.ts
#   update-translations.sh --check    fails, naming them, when a text of the
#                                     sources has no English translation
set -euo pipefail
cd "$(dirname "$0")/.."
ts=decklist/gui/translations/decklist_en.ts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
target=$ts
if [ "${1:-}" = --check ]; then
  target=$work/decklist_en.ts
  cp "$ts" "$target"
fi
find decklist/gui decklist/core decklist/app \( -name '*.cpp' -o -name '*.h' \) \
  -not -path '*/tests/*' -not -path '*/testing/*' -not -path '*/testsupport/*' -not -path '*/fuzz/*' \
  -not -path '*/deckctl/*' | sort >"$work/sources"
/usr/lib/qt6/bin/lupdate -silent -locations none -I decklist -source-language zh_CN -target-language en \
  @"$work/sources" -ts "$target"
if [ "${1:-}" = --check ]; then
  if grep -q 'type="unfinished"' "$target"; then
    echo "texts without an English translation (bash scripts/update-translations.sh, then translate them in $ts):" >&2
    grep -B1 'type="unfinished"' "$target" | grep -o '<source>.*</source>' >&2
    exit 1
  fi
  echo "every text has its English translation"
fi
