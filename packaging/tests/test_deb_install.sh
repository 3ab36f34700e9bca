#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package with apt into a fresh Debian root (made by
# mmdebstrap from Debian's mirror) and runs what it holds from there:
# decklist --version and a start on a demo player, deckctl --help and
# lists, and trackinfo on the demo player's tracks. Then lintian (no errors
# allowed), desktop-file-validate and appstreamcli on the package's files;
# their outputs are printed. Runs as root (mmdebstrap's root mode, chroot).
#   test_deb_install.sh DEB [MIRROR [SECURITY_MIRROR]]
set -euo pipefail
deb=$(realpath "${1:?usage: test_deb_install.sh DEB [MIRROR [SECURITY_MIRROR]]}")
mirror=${2:-http://deb.debian.org/debian}
security=${3:-http://deb.debian.org/debian-security}
source=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
root=$work/root
cleanup() {
  mountpoint -q "$root/proc" && umount "$root/proc"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $* ($SECONDS s)"; }

step "a fresh Debian root"
# The package's dependencies are as new as the build machine's Debian 12:
# its updates and security suites too.
# A download that fails is tried again, here and in the root's apt.
mmdebstrap --quiet --variant=apt --mode=root --aptopt='Acquire::Retries "3"' bookworm "$root" "deb $mirror bookworm main" \
  "deb $mirror bookworm-updates main" "deb $security bookworm-security main" < /dev/null ||
  fail "mmdebstrap could not make the root"
# The loader finds $ORIGIN, and so the private libraries, through /proc.
mount -t proc proc "$root/proc"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

step "apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
# mmdebstrap leaves no package lists behind.
in_root apt-get update -qq > "$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get update in the root"; }
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" \
  > "$work/apt.log" 2>&1 || { tail -30 "$work/apt.log"; fail "apt-get could not install the package"; }

step "running the installed programs"
version=$(in_root decklist --version) || fail "decklist --version: $version"
[[ $version =~ ^decklist\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "decklist --version printed: $version"
echo "$version"
help=$(in_root deckctl --help) || fail "deckctl --help"
grep -q '^usage: deckctl' <<< "$help" || fail "deckctl --help printed: $help"
in_root deckctl --version

bash "$source/tools/make_demo_player.sh" "$root/srv/player" > /dev/null
info=$(in_root trackinfo "/srv/player/Music/Stereo Song.wma" "/srv/player/Music/夜曲.ogg") || fail "trackinfo: $info"
echo "$info"
grep -q 'title:       Stereo Title' <<< "$info" || fail "the installed tag library did not find its WMA runtime"
grep -q 'title:       夜曲' <<< "$info" || fail "trackinfo did not read the Ogg track"
mkdir -m 700 "$root/tmp/runtime"
lists=$(in_root env TUNELET_DRIVES=T=/srv/player XDG_RUNTIME_DIR=/tmp/runtime deckctl lists) || fail "deckctl lists: $lists"
grep -q $'^我的播放列表\t' <<< "$lists" || fail "deckctl lists printed: $lists"
# The window program with the Qt the package pulled in: it makes the missing
# default list as it loads the player's lists.
rm "$root/srv/player/System/我的播放列表.m3u"
in_root env QT_QPA_PLATFORM=offscreen DECKLIST_EXIT_AFTER_START=1 TUNELET_DRIVES=T=/srv/player XDG_RUNTIME_DIR=/tmp/runtime \
  timeout 60 decklist || fail "the installed program did not start"
[ -e "$root/srv/player/System/我的播放列表.m3u" ] || fail "the installed program did not load the player's lists"
echo "decklist started on the demo player and loaded its lists"
pc=$(find "$root/usr/lib" -name trackmeta.pc)
grep -qx 'prefix=/usr' "$pc" 2> /dev/null || fail "trackmeta.pc does not name /usr: ${pc:-none}"

step "lintian"
# lintian fails on error tags (and when it cannot run); warnings are shown.
lintian_status=0
lintian_out=$(lintian --fail-on error "$deb" 2>&1) || lintian_status=$?
lintian_out=$(grep -v '^running with root privileges' <<< "$lintian_out" || true)
echo "${lintian_out:-(no tags)}"
[ "$lintian_status" = 0 ] && ! grep -q '^E:' <<< "$lintian_out" || fail "lintian reports errors"

step "desktop-file-validate and appstreamcli validate"
desktop-file-validate "$root/usr/share/applications/org.korvex.Decklist.desktop" || fail "desktop-file-validate"
echo "desktop-file-validate: no complaints"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.korvex.Decklist.metainfo.xml" ||
  fail "appstreamcli validate"
step "the package installs and runs in a fresh root: ok"
