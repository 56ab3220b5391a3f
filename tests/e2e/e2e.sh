#!/usr/bin/env bash
# Drives the built program on a real X server from outside, with real X key
# events, as a child would. Usage: e2e.sh PROGRAM SCREENSHOT_DIR
# Exits 77 (skipped) without an X display.
set -euo pipefail
program=$1
shots=$2
command -v xdotool >/dev/null || { echo "xdotool missing"; exit 1; }
mkdir -p "$shots"
unset QT_QPA_PLATFORM

source "$(dirname "$0")/common.sh"
needs_display
factor_area=(-crop 120x80+10+30 +repage)  # the left factor's box in the main window
crop_factor() { import -window "$main" "${factor_area[@]}" "$shots/$1.png"; }
same() { same_image "$shots/$1.png" "$shots/$2.png"; }

# Started by its lower-case name, as a command usually is: the window and
# error-box titles stay "Tablorin", and the window's class matches the
# desktop entry's StartupWMClass.
hold_display
links=$(mktemp -d)
ln -s "$(readlink -f "$program")" "$links/tablorin"
"$links/tablorin" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$links"' EXIT

wait_for count_is '^Tablorin$' 1 || fail "the main window titled Tablorin did not appear"
main=$(windows '^Tablorin$' | head -1)
wait_for focus_is "$main" || fail "the main window is not active"
shot main
wm_class=$(xprop -id "$main" WM_CLASS | sed -n 's/.*, "\(.*\)"$/\1/p')
[ "$wm_class" = "Tablorin" ] || fail "the window's class is '$wm_class', not the desktop entry's Tablorin"

# An answer and Enter: the verdict window comes; Enter closes it.
xdotool type --delay 30 "7"
xdotool key Return
wait_for count_is '^Tablorin$' 2 || fail "no verdict window after Enter"
shot verdict
xdotool key Return
wait_for count_is '^Tablorin$' 1 || fail "Enter did not close the verdict window"

# "5." and Enter: the error box; the typed text stays, so Enter brings it again.
xdotool type --delay 30 "5."
xdotool key Return
wait_for count_is '^Tablorin$' 2 || fail "no error box for 5."
shot error
xdotool key Return
wait_for count_is '^Tablorin$' 1 || fail "the error box did not close"
xdotool key Return
wait_for count_is '^Tablorin$' 2 || fail "the typed text was not kept"
xdotool key Return
wait_for count_is '^Tablorin$' 1 || fail "the error box did not close"
xdotool key BackSpace BackSpace

# After keyboard and mouse use of the menus the answer box has the focus
# again: a typed answer is judged.
judged() {  # judged WHAT: types an answer and Enter, expects the verdict
  xdotool type --delay 30 "7"
  xdotool key Return
  wait_for count_is '^Tablorin$' 2 || fail "after $1, the typed answer was not judged"
  xdotool key Return
  wait_for count_is '^Tablorin$' 1 || fail "Enter did not close the verdict window"
  wait_for focus_is "$main" || fail "after the verdict the main window did not get the focus back"
}
# Each key waits for what it does, so that the next one meets the state it
# made (a key sent before a menu has grabbed the keyboard goes elsewhere). An
# Esc that only leaves the menu bar shows nothing; the answer judged after it
# shows that it was taken.
key_then menu_open -- alt+a
key_then menu_closed -- Escape
key_then menu_open -- alt+s
key_then menu_closed -- 3
judged "Alt+A, Esc, Alt+S, 3"
key_then menu_open -- alt+s
key_then menu_closed -- Escape
key_then menu_open -- alt+a
key_then menu_closed -- Escape
xdotool key Escape
judged "Alt+S, Esc, Alt+A, Esc, Esc"
reference_active() {
  local w
  w=$(windows '^Reference Table$' | head -1)
  [ -n "$w" ] && focus_is "$w"
}
key_then reference_active -- shift+F4
key_then menu_open -- alt+s
key_then menu_closed -- Escape
xdotool key Escape
judged "Alt+S, Esc, Esc in the reference window"
key_then reference_active -- shift+F4
key_then count_is '^Reference Table$' 0 -- Escape
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 30)) $((Y + 10)) click 1  # the Application menu's title
wait_for menu_open || fail "a click on the Application title opened no menu"
key_then menu_closed -- Escape
xdotool key ctrl+F5
judged "the mouse on a menu, Esc, Ctrl+F5"
xdotool key ctrl+F5  # back to random tables

# Shift+F7 opens the reference table, Esc hides it.
xdotool key shift+F7
wait_for count_is '^Reference Table$' 1 || fail "Shift+F7 did not show the reference table"
shot reference
xdotool key Escape
wait_for count_is '^Reference Table$' 0 || fail "Esc did not hide the reference table"

# Ctrl+F5 from the active reference window still picks table 5 in the main window.
# The left factor box is compared as pixels: "5" against "9".
stable_crop() { settled "$shots/$1.png" 0.2 -window "$main" "${factor_area[@]}"; }  # once the repaint is done
shows() { crop_factor now; same now "$1"; }
xdotool key ctrl+F9
stable_crop nine || fail "the left factor did not settle"
xdotool key ctrl+F5
wait_for eval '! shows nine' || fail "Ctrl+F5 did not change the left factor"
stable_crop five || fail "the left factor did not settle"
xdotool key ctrl+F9
wait_for shows nine || fail "Ctrl+F9 did not bring table 9 back"
xdotool key shift+F3
wait_for count_is '^Reference Table$' 1 || fail "Shift+F3 did not show the reference table"
reference=$(windows '^Reference Table$' | head -1)
wait_for focus_is "$reference" || fail "the reference window is not active"
xdotool key ctrl+F5
wait_for shows five || fail "Ctrl+F5 from the reference window did not select table 5"
cp "$shots/now.png" "$shots/five-from-reference.png"
xdotool key Escape
wait_for count_is '^Reference Table$' 0 || fail "Esc did not hide the reference table"

# Exit through the menu's access keys ends the program with status 0.
key_then menu_open -- alt+a
xdotool key e
wait_for eval '! kill -0 $pid 2>/dev/null' || fail "the program is still running after Exit"
status=0
wait $pid || status=$?
trap - EXIT
rm -rf "$links"
[ $status -eq 0 ] || fail "exit status $status"
echo "e2e: all steps passed"
