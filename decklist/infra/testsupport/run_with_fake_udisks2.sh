#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program against a fake UDisks2 (python3-dbusmock with the
# template beside this script) on a private bus of its own, which the
# program sees as its system bus. With --absent no UDisks2 is on that bus.
set -euo pipefail
absent=0
if [ "${1:-}" = --absent ]; then absent=1; shift; fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
daemon_pid=
mock_pid=
cleanup() {
  [ -n "$mock_pid" ] && kill "$mock_pid" 2>/dev/null || true
  [ -n "$daemon_pid" ] && kill "$daemon_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" --print-address=3 3>"$work/address" 2>"$work/daemon.log" &
daemon_pid=$!
for _ in $(seq 100); do [ -s "$work/address" ] && break; sleep 0.05; done
address=$(head -n1 "$work/address")
[ -n "$address" ] || { echo "run_with_fake_udisks2: the private bus did not start" >&2; exit 1; }
export DBUS_SYSTEM_BUS_ADDRESS=$address DBUS_SESSION_BUS_ADDRESS=$address

if [ "$absent" = 0 ]; then
  /usr/bin/python3 -m dbusmock --session --template "$here/udisks2_fake.py" >"$work/mock.log" 2>&1 &
  mock_pid=$!
  for _ in $(seq 200); do
    if dbus-send --bus="$address" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.UDisks2 2>/dev/null | grep -q "boolean true"; then
      break
    fi
    sleep 0.05
  done
  export DECKLIST_FAKE_UDISKS2=1
fi
"$@"
