#!/usr/bin/env bash
# The program started from folders whose names are not ASCII, or not even
# UTF-8 (a USB stick written in Latin-1): no error box, and a copy branded
# there opens its branded link when the sponsor picture is clicked.
# Usage: folders.sh PROGRAM BRAND_TOOL SPONSOR_HOST. Exits 77 without X.
set -euo pipefail
program=$(readlink -f "$1") tool=$2 host=$3
command -v xdotool >/dev/null || { echo "xdotool missing"; exit 1; }
unset QT_QPA_PLATFORM
source "$(dirname "$0")/common.sh"
needs_display

hold_display
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
# The desktop's browser launch, standing in: records the address it is given.
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<'SCRIPT'
#!/bin/sh
printf '%s' "$1" >"$TABLORIN_OPENED.part" && mv "$TABLORIN_OPENED.part" "$TABLORIN_OPENED"
SCRIPT
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" TABLORIN_OPENED="$work/opened"
opened() { [ -s "$TABLORIN_OPENED" ]; }

for name in $'caf\xe9' 'Łódź'; do
  shown=$(printf ' %q' "$name")
  folder=$work/$name
  mkdir "$folder"
  cp "$program" "$folder/Tablorin"
  "$tool" "$folder/Tablorin" "Room 7" >/dev/null || fail "the tool could not brand the copy in$shown"
  rm -f "$TABLORIN_OPENED"
  (cd "$folder" && exec ./Tablorin) &
  pid=$!
  wait_for count_is '^Tablorin$' 1 || fail "in$shown: no main window"
  main=$(windows '^Tablorin$')
  wait_for focus_is "$main" || fail "in$shown: the main window is not active"
  # The sponsor picture, low in its place: clear of the menu bar above.
  xdotool mousemove --window "$main" 364 190 click 1
  wait_for opened || fail "in$shown: the sponsor picture opened nothing (an error box: $(visible '^Tablorin$') windows)"
  [ "$(cat "$TABLORIN_OPENED")" = "http://$host/cgi-bin/a.cgi?a=Room%207" ] \
    || fail "in$shown: opened '$(cat "$TABLORIN_OPENED")', not the branded link"
  count_is '^Tablorin$' 1 || fail "in$shown: an error box beside the main window"
  kill $pid
  wait $pid 2>/dev/null || true
  pid=
  echo "in$shown: no error box, the branded link opened"
done
