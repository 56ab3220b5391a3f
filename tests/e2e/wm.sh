#!/usr/bin/env bash
# Under a window manager (openbox) on a real X server: the verdict dialog is
# transient for the main window, so minimizing it takes the main window
# along, and bringing the main window back brings the dialog back with it;
# the program is never left blocked with no dialog in sight.
# Usage: wm.sh PROGRAM. Exits 77 (skipped) without an X display.
set -euo pipefail
program=$1
command -v openbox >/dev/null || { echo "openbox missing"; exit 1; }
unset QT_QPA_PLATFORM

source "$(dirname "$0")/common.sh"
needs_display
state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
state_is() { [ "$(state "$1")" = "$2" ]; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# A window manager is up once its check window exists (a stale property may
# outlive an earlier one).
wm_up() {
  local id
  id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*') && xprop -id "$id" _NET_WM_NAME >/dev/null 2>&1
}

hold_display
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
wait_for wm_up || fail "openbox did not start"
"$program" &
pid=$!
trap 'kill $pid $wm 2>/dev/null || true' EXIT

wait_for count_is '^Tablorin$' 1 || fail "the main window did not appear"
main=$(windows '^Tablorin$')
wait_for active_is "$main" || fail "the main window is not active"
xdotool type --delay 30 "7"
xdotool key Return
wait_for count_is '^Tablorin$' 2 || fail "no verdict window after Enter"
dialog=$(windows '^Tablorin$' | grep -vx "$main")
wait_for active_is "$dialog" || fail "the verdict window is not active"

transient=$(xprop -id "$dialog" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
[ -n "$transient" ] && [ $((transient)) -eq "$main" ] || fail "the verdict is transient for '$transient', not the main window $main"

# Placed over the main window: their areas overlap.
eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/M/')"
eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/D/')"
[ $DX -lt $((MX + MWIDTH)) ] && [ $((DX + DWIDTH)) -gt $MX ] && [ $DY -lt $((MY + MHEIGHT)) ] && [ $((DY + DHEIGHT)) -gt $MY ] \
  || fail "the verdict at $DX,$DY is not over the main window at $MX,$MY"

xdotool windowminimize "$dialog"
wait_for state_is "$dialog" Iconic || fail "the verdict was not minimized"
wait_for state_is "$main" Iconic || fail "minimizing the verdict left the main window up, blocked"
xdotool windowactivate "$main"
wait_for state_is "$main" Normal || fail "the main window did not come back"
wait_for state_is "$dialog" Normal || fail "the verdict did not come back with the main window"
wait_for active_is "$dialog" || fail "the verdict is not the active window again"
xdotool key Return
wait_for count_is '^Tablorin$' 1 || fail "Enter did not close the verdict window"
echo "window manager: all steps passed"
