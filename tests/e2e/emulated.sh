#!/usr/bin/env bash
# A cross build's package on this machine, as on the machine it is for: the
# .deb unpacked into an empty folder, its program started under the emulator
# (qemu-aarch64) on the X server, its main window shot, then read by the
# screen reader, which answers questions with real keys, as the native
# program is. Usage: emulated.sh EMULATOR PACKAGE_DIR SPONSOR_HOST SCREENSHOTS.
# Exits 77 without an X display.
set -euo pipefail
emulator=$1 packages=$2 host=$3 shots=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
needs_display
hold_display
debs=("$packages"/*.deb)
[ -f "${debs[0]}" ] || fail "no .deb in $packages (the package test makes it)"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
dpkg -x "${debs[0]}" "$work/root"
echo "unpacked: ${debs[0]##*/} ($(dpkg-deb -f "${debs[0]}" Architecture))"
# The program as a user's command would start it there.
printf '#!/bin/sh\nexec %q %q "$@"\n' "$emulator" "$work/root/usr/bin/Tablorin" >"$work/Tablorin"
chmod +x "$work/Tablorin"

"$work/Tablorin" &
program=$!
WAIT_SECONDS=120 wait_for count_is '^Tablorin$' 1 || fail "the emulated program showed no main window"
mkdir -p "$shots"
import -window root "$shots/emulated-main.png"
echo "screenshot: $shots/emulated-main.png"
kill $program
wait $program 2>/dev/null || true

bash "$here/screen-reader.sh" "$work/Tablorin" "$host"
