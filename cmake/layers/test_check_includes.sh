#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The include-order check against small planted trees: each wrong include
# must fail the check and be named, each allowed one must pass.
#   test_check_includes.sh CHECK_SCRIPT
set -euo pipefail
check=${1:?usage: test_check_includes.sh CHECK_SCRIPT}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# plant EXPECTED FILE INCLUDE: a tree holding only FILE, which includes
# INCLUDE; EXPECTED is "pass" or the text the check must print.
plant() {
  local expected=$1 file=$2 include=$3 tree output status
  tree=$(mktemp -d "$scratch/tree.XXXX")
  mkdir -p "$tree/$(dirname "$file")"
  printf '#pragma once\n#include "%s"\n' "$include" >"$tree/$file"
  status=0
  output=$(python3 "$check" "$tree") || status=$?
  if [[ $expected == pass ]]; then
    if ((status != 0)); then
      echo "FAIL: $file including $include should pass: $output"
      failures=$((failures + 1))
    fi
  elif ((status == 0)) || [[ $output != *"$file:2:"*"$expected"* ]]; then
    echo "FAIL: $file including $include should fail with '$expected', got status $status: $output"
    failures=$((failures + 1))
  fi
}

plant "infra may not include core" decklist/infra/http/HttpClient.cpp core/session/PlayerSession.h
plant "core may not include gui" decklist/core/session/PlayerSession.cpp gui/main/Unit_Main.h
plant "gui may not include app" decklist/gui/main/Unit_Main.cpp app/DecklistProgram.h
plant "platform may not include trackmeta" platform/src/AnsiFile.cpp trackmeta/TrackMeta.h
plant "trackmeta may not include core" trackmeta/exports/Dispatch.cpp core/tracks/TrackRow.h
plant "wmvcore may not include trackmeta" wmvcore/src/AsfLayout.cpp trackmeta/TrackMeta.h
plant "infra may not include core" decklist/infra/http/tests/test_http.cpp core/testsupport/TempPlayer.h
plant "test support in code that ships" decklist/core/session/PlayerSession.cpp testsupport/TempDir.h
plant "test support in code that ships" decklist/core/send/SendPlan.cpp core/testsupport/TempPlayer.h
plant "reaches into another folder's tests/" decklist/core/send/tests/test_send.cpp infra/convert/tests/Fixtures.h
plant "reaches into another folder's tests/" bench/bench_mpeg.cpp trackmeta/mpeg/tests/MpegTestData.h

plant pass decklist/app/main.cpp gui/main/Unit_Main.h
plant pass decklist/gui/main/Unit_Main.cpp infra/device/DeviceWatcher.h
plant pass decklist/core/session/PlayerSession.cpp trackmeta/TrackMeta.h
plant pass trackmeta/wma/WmaRuntime.cpp wmvcore/WmvCore.h
plant pass decklist/core/send/tests/test_send.cpp infra/testsupport/ConvertFixtures.h
plant pass decklist/gui/main/tests/test_main.cpp gui/main/tests/MainWindowFixture.h
plant pass trackmeta/id3/ID3v2.cpp ByteSource.h

if ((failures)); then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every planted include judged as expected"
