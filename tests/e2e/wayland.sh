#!/usr/bin/env bash
# On a Wayland desktop (weston's headless back end, with XWayland): the
# program takes X11 through XWayland, where windows can be placed, drawn
# translucent and raised, and its window offers no maximize; with Wayland
# alone it still starts and stays up. Usage: wayland.sh PROGRAM
set -euo pipefail
program=$1
command -v weston >/dev/null || { echo "weston missing"; exit 1; }
unset QT_QPA_PLATFORM DISPLAY
source "$(dirname "$0")/common.sh"
WAIT_SECONDS=10

runtime=$(mktemp -d)
chmod 700 "$runtime"
# As a Wayland desktop session sets it: Qt alone would then take Wayland.
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=tablorin-test XDG_SESSION_TYPE=wayland
# XWayland binds its socket in /tmp/.X11-unix, which only exists once some X
# server has made it; on a new machine none has, and weston's XWayland dies.
if [ ! -d /tmp/.X11-unix ]; then
  mkdir -p /tmp/.X11-unix
  chmod 1777 /tmp/.X11-unix
fi
weston --backend=headless-backend.so --xwayland --socket=$WAYLAND_DISPLAY --width=1280 --height=1024 \
  >"$runtime/weston.log" 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null || true; rm -rf "$runtime"' EXIT
wait_for test -S "$runtime/$WAYLAND_DISPLAY" || fail "weston did not start: $(cat "$runtime/weston.log")"
wait_for grep -q 'xserver listening on display' "$runtime/weston.log" || fail "weston has no XWayland"
xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$runtime/weston.log" | head -1)

# Both platforms there: X11 is taken.
DISPLAY=$xdisplay "$program" &
pid=$!
on_x11() { DISPLAY=$xdisplay xdotool search --name '^Tablorin$' >/dev/null 2>&1; }
wait_for on_x11 || fail "with X11 and Wayland both there, the window is not on X11 (XWayland)"
# The program's own window (weston's frame around it carries the title too).
main=$(DISPLAY=$xdisplay xdotool search --all --class --name '^Tablorin$' | head -1)
hints=$(DISPLAY=$xdisplay xprop -id "$main" _MOTIF_WM_HINTS)
functions=$(echo "$hints" | sed -n "s/.* = [^,]*, \([^,]*\),.*/\1/p")
[ -n "$functions" ] && [ $((functions & 0x10)) -eq 0 ] || fail "the main window offers maximize (functions $functions)"
kill -0 $pid || fail "the program ended"
kill $pid; wait $pid 2>/dev/null || true
echo "X11 through XWayland: taken, no maximize"

# Wayland alone: still starts, and is up three seconds later.
status=0
timeout 3 "$program" >"$runtime/alone.log" 2>&1 || status=$?
[ $status -eq 124 ] || fail "with Wayland alone the program ended with status $status: $(cat "$runtime/alone.log")"
echo "Wayland alone: started and stayed up"
