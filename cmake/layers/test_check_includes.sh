#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check against small planted trees: each wrong include or
# namespace opening must fail the check and be named, each allowed one must
# pass.
#   test_check_includes.sh CHECK_SCRIPT
set -euo pipefail
check=${1:?usage: test_check_includes.sh CHECK_SCRIPT}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# plant EXPECTED FILE LINE: a tree holding only FILE, whose second line is
# LINE; EXPECTED is "pass" or the text the check must print for that line.
plant() {
  local expected=$1 file=$2 line=$3 tree output status
  tree=$(mktemp -d "$scratch/tree.XXXX")
  mkdir -p "$tree/$(dirname "$file")"
  printf '#pragma once\n%s\n' "$line" >"$tree/$file"
  status=0
  output=$(python3 "$check" "$tree") || status=$?
  if [[ $expected == pass ]]; then
    if ((status != 0)); then
      echo "FAIL: $file with '$line' should pass: $output"
      failures=$((failures + 1))
    fi
  elif ((status == 0)) || [[ $output != *"$file:2:"*"$expected"* ]]; then
    echo "FAIL: $file with '$line' should fail with '$expected', got status $status: $output"
    failures=$((failures + 1))
  fi
}

# plant_include EXPECTED FILE INCLUDE: FILE includes INCLUDE.
plant_include() {
  plant "$1" "$2" "#include \"$3\""
}

plant_include "infra may not include core" decklist/infra/http/HttpClient.cpp core/session/PlayerSession.h
plant_include "core may not include gui" decklist/core/session/PlayerSession.cpp gui/main/Unit_Main.h
plant_include "gui may not include app" decklist/gui/main/Unit_Main.cpp app/DecklistProgram.h
plant_include "platform may not include trackmeta" platform/src/AnsiFile.cpp trackmeta/TrackMeta.h
plant_include "trackmeta may not include core" trackmeta/exports/Dispatch.cpp core/tracks/TrackRow.h
plant_include "wmvcore may not include trackmeta" wmvcore/src/AsfLayout.cpp trackmeta/TrackMeta.h
plant_include "infra may not include core" decklist/infra/http/tests/test_http.cpp core/testsupport/TempPlayer.h
plant_include "test support in code that ships" decklist/core/session/PlayerSession.cpp testsupport/TempDir.h
plant_include "test support in code that ships" decklist/core/send/SendPlan.cpp core/testsupport/TempPlayer.h
plant_include "reaches into another folder's tests/" decklist/core/send/tests/test_send.cpp infra/convert/tests/Fixtures.h
plant_include "reaches into another folder's tests/" bench/bench_mpeg.cpp trackmeta/mpeg/tests/MpegTestData.h

plant_include pass decklist/app/main.cpp gui/main/Unit_Main.h
plant_include pass decklist/gui/main/Unit_Main.cpp infra/device/DeviceWatcher.h
plant_include pass decklist/core/session/PlayerSession.cpp trackmeta/TrackMeta.h
plant_include pass trackmeta/wma/WmaRuntime.cpp wmvcore/WmvCore.h
plant_include pass decklist/core/send/tests/test_send.cpp infra/testsupport/ConvertFixtures.h
plant_include pass decklist/gui/main/tests/test_main.cpp gui/main/tests/MainWindowFixture.h
plant_include pass trackmeta/id3/ID3v2.cpp ByteSource.h

# Each layer's files open only their layer's namespace.
plant "gui code opens core's namespace" decklist/gui/main/Unit_Main.h 'namespace decklist::core { class PlayerSession; }'
plant "core code opens infra's namespace" decklist/core/send/SendMusicJob.h 'namespace decklist::infra::convert {'
plant "infra code opens core's namespace" decklist/infra/http/HttpClient.cpp 'namespace decklist { namespace core {'
plant "app code opens gui's namespace" decklist/app/deckctl/Commands.cpp 'namespace decklist::gui::testing {'
plant "core code outside decklist::core" decklist/core/session/PlayerSession.cpp 'namespace decklist {'
plant "gui code outside decklist::gui" decklist/gui/main/tests/test_main.cpp 'namespace decklist::testing {'
plant pass decklist/core/send/SendMusicJob.h 'namespace decklist::core::send {'
plant pass decklist/gui/main/Unit_Main.h 'namespace decklist::gui {'
plant pass decklist/app/deckctl/Commands.cpp 'namespace decklist::app::deckctl {'
plant pass decklist/infra/http/HttpClient.cpp 'namespace {'
plant pass decklist/core/session/PlayerSession.cpp '// namespace decklist::gui { is only a comment'
plant pass trackmeta/id3/ID3v2.cpp 'namespace decklist::gui {'

if ((failures)); then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every planted include and namespace opening judged as expected"
