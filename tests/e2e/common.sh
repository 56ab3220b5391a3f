# What the desktop test scripts share; sourced by each. A script that takes
# screenshots sets $shots to their folder first.

# The program in English, whatever the machine's language: the scripts look
# for its English window titles.
export LC_ALL=C.UTF-8
unset LANGUAGE

fail() { echo "FAIL: $*"; exit 1; }

# needs_display: without an X display the script is skipped (exit 77), but
# for the test command's run on an X server (TABLORIN_X11_RUN=1), where a
# skip would be a test that checked nothing.
needs_display() {
  [ -z "${DISPLAY:-}" ] || return 0
  [ -z "${TABLORIN_X11_RUN:-}" ] || fail "no X display in the run on an X server"
  echo "no X display: skipped"
  exit 77
}

# hold_display: keeps one client connected to the X server until the script
# ends. A server whose last client leaves resets unless started with
# -noreset, and a program or window manager started meanwhile finds no
# display.
hold_display() {
  wait_for xprop -root >/dev/null 2>&1 || fail "the X server does not answer"
  (
    xprop -root -spy >/dev/null 2>&1 &
    holder=$!
    while kill -0 $$ 2>/dev/null; do sleep 0.2; done
    kill $holder 2>/dev/null
  ) >/dev/null 2>&1 &
}

# wait_for CONDITION...: polls for up to WAIT_SECONDS (5 unless set)
wait_for() {
  local tries=$(( ${WAIT_SECONDS:-5} * 10 ))
  for _ in $(seq "$tries"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# The visible windows titled by the pattern NAME, one id a line.
windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null | sort; }
visible() { windows "$1" | wc -l; }
count_is() { [ "$(visible "$1")" -eq "$2" ]; }  # count_is NAME N
focus_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# The same by a whole title in any script: xdotool's search matches the old
# WM_NAME, where Qt leaves a title outside Latin-1 garbled; its window name
# is the UTF-8 one.
titled() {
  local w
  for w in $(xdotool search --onlyvisible --class '^Tablorin$' 2>/dev/null | sort); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" != "$1" ] || echo "$w"
  done
}
titled_count_is() { [ "$(titled "$1" | wc -l)" -eq "$2" ]; }  # titled_count_is TITLE N

# A drop-down menu of the program is open: a visible popup, which the window
# manager does not handle (override-redirect). Its window type is no sign: a
# menu opened again is typed as a normal window.
menu_open() {
  local w
  for w in $(xdotool search --onlyvisible --class '^Tablorin$' 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}
menu_closed() { ! menu_open; }

# key_then CONDITION... -- KEY...: sends the keys and waits until the
# condition holds, so that the next key meets the state this one made.
key_then() {
  local condition=()
  while [ "$1" != "--" ]; do condition+=("$1"); shift; done
  shift
  xdotool key "$@"
  wait_for "${condition[@]}" || fail "after the keys $*: ${condition[*]} never held"
}

# same_image A B: the two image files have the same pixels. (compare ends
# with 1 where they differ and 2 on an error; either way it does not print 0.)
same_image() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = "0" ]; }

# settled FILE PAUSE IMPORT-OPTIONS...: grabs with ImageMagick's import until
# two grabs PAUSE seconds apart agree, its drawing done (nothing reports
# that), and writes the last one to FILE; false if 25 tries never agreed. The
# grabs are raw pixels compared byte for byte: a picture encoded and compared
# at each try took half the processor time of the X server tests.
settled() {
  local file=$1 pause=$2 grab again status=1
  shift 2
  grab=$(dirname "$file")/.grab-$(basename "$file").ppm
  again=$(dirname "$file")/.again-$(basename "$file").ppm
  import "$@" "$grab"
  for _ in $(seq 25); do
    sleep "$pause"
    import "$@" "$again"
    if cmp -s "$grab" "$again"; then
      status=0
      break
    fi
    mv "$again" "$grab"
  done
  convert "$grab" "$file" || status=1
  rm -f "$grab" "$again"
  return $status
}

# shot NAME: a screenshot of the screen once its drawing has settled, as
# $shots/NAME.png.
shot() {
  # A screen that never settles (a blinking text cursor) is still shot, as
  # it last was: the pictures are to look at, not a check.
  settled "$shots/$1.png" 0 -window root || true
  echo "screenshot: $shots/$1.png"
}
