#!/usr/bin/env bash
# What a screen reader reads from the program, in English and in German,
# and where it finds the controls of Arabic, Persian and Hebrew:
# starts a session bus with the accessibility bus enabled, as a screen reader
# does, and runs the AT-SPI client screen_reader.py against the program.
# Usage: screen-reader.sh PROGRAM SPONSOR_HOST. Exits 77 without an X display.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
needs_display
if [ -z "${TABLORIN_A11Y_SESSION:-}" ]; then
  TABLORIN_A11Y_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The browser launch writes where it was sent.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" > "%s/link.txt"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" LINK_LOG="$work/link.txt" SPONSOR_HOST=$2 XDG_RUNTIME_DIR="$work"
chmod 700 "$work"
# What a screen reader sets when it starts: applications then talk to it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
for language in en de; do
  /usr/bin/python3 "$here/screen_reader.py" "$program" "$language"
done
# The right-to-left languages, with the way their sums run.
for case in "ar_EG rtl" "fa_IR ltr" "he_IL ltr"; do
  /usr/bin/python3 "$here/screen_reader.py" "$program" $case
done
