#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the tree (code, build files, scripts, man pages and
# the packaging's text files) names its licence in an SPDX line near its top.
#   test_spdx.sh SOURCE
set -euo pipefail
source=${1:?usage: test_spdx.sh SOURCE}
cd "$source"
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  list() { git ls-files; }
else
  list() { find . -path ./build -prune -o -path ./.git -prune -o -type f -print | sed 's|^\./||'; }
fi
missing=$(list | grep -E '(\.(cpp|h|c|cmake|sh|py|desktop|svg|qrc|in)|CMakeLists\.txt|^docs/man/.*\.1|^\.ci/run|^packaging/completion/.*)$' |
  while IFS= read -r file; do
    head -n 3 "$file" | grep -q 'SPDX-License-Identifier: ' || echo "$file"
  done)
if [ -n "$missing" ]; then
  echo "no SPDX-License-Identifier line in:" >&2
  echo "$missing" >&2
  exit 1
fi
echo "every source file names its licence"
