#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# deckctl eject and the player's name in `deckctl lists --json`, run by
# run_with_fake_udisks2.sh: against the fake UDisks2, or (--absent) a bus
# without it. Usage: test_deckctl_eject.sh DECKCTL
set -euo pipefail
deckctl=$1
player=$(mktemp -d)
runtime=$(mktemp -d)
trap 'rm -rf "$player" "$runtime"' EXIT
mkdir -p "$player/System" "$player/Music"
export TUNELET_DRIVES="T=$player" XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime/config
fail() { echo "FAIL: $*" >&2; exit 1; }
mock() {
  dbus-send --system --print-reply --dest=org.freedesktop.UDisks2 /org/freedesktop/UDisks2 \
    "org.freedesktop.DBus.Mock.$@" >/dev/null
}

if [ -z "${DECKLIST_FAKE_UDISKS2:-}" ]; then
  set +e; out=$("$deckctl" eject --drive T 2>&1); status=$?; set -e
  [ "$status" = 1 ] || fail "eject without UDisks2 exits $status: $out"
  grep -q "UDisks2 is not running" <<<"$out" || fail "eject without UDisks2 says: $out"
  [ -d "$player/System" ] || fail "the player was touched"
  exit 0
fi

mock AddPlayer string:"$player" string:Korvex string:"Tunelet R7" string:TUNELET boolean:true
json=$("$deckctl" lists --drive T --json)
for field in '"vendor": "Korvex"' '"model": "Tunelet R7"' '"label": "TUNELET"'; do
  grep -qF "$field" <<<"$json" || fail "lists --json lacks $field: $json"
done

mock SetBusy string:"Error unmounting /dev/sdx1: target is busy: held open by audacious (pid 4242)"
set +e; out=$("$deckctl" eject --drive T 2>&1); status=$?; set -e
[ "$status" = 1 ] || fail "a busy eject exits $status: $out"
grep -q "audacious" <<<"$out" || fail "a busy eject does not say who: $out"

mock SetBusy string:""
out=$("$deckctl" eject --drive T) || fail "eject failed: $out"
grep -q "can be pulled out now" <<<"$out" || fail "eject says: $out"
echo "deckctl eject: ok"
