#!/usr/bin/env bash
# Starts the built program in each language on a real X server, the
# testers' pseudo-language among them, and uses it with real X key events:
# each menu opened by its translated access key, an answer typed in the
# language's digits and judged, the error box, the reference window under its
# translated title. What each language must show comes from the window logic
# (SHOWN_TEXTS, run with the same environment). A screenshot of each window
# lands in SCREENSHOT_DIR as LANGUAGE-WINDOW.png, to look at.
# Usage: languages.sh PROGRAM SHOWN_TEXTS SCREENSHOT_DIR LOCALE...
# Exits 77 without an X display.
set -euo pipefail
program=$1
shown_texts=$2
shots=$3
shift 3
[ $# -gt 0 ] || { echo "usage: languages.sh PROGRAM SHOWN_TEXTS SCREENSHOT_DIR LOCALE..."; exit 2; }
mkdir -p "$shots"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
needs_display
unset QT_QPA_PLATFORM LC_ALL LC_MESSAGES

# name|LANG|LANGUAGE: each locale, then the testers' pseudo-language.
cases=()
for locale in "$@"; do cases+=("$locale|$locale.UTF-8|"); done
cases+=("qps|en_US.UTF-8|qps")
# The width of the program's window that is not the main one.
modal_width() {
  local w
  w=$(windows '^Tablorin$' | grep -vx "$main" | head -1)
  xdotool getwindowgeometry --shell "$w" | sed -n 's/^WIDTH=//p'
}
# answer TEXT verdict|error [noshot]: types TEXT and Enter; that modal window
# comes (the verdict by its width), is shot as LANGUAGE-WINDOW, and Enter
# closes it.
answer() {
  xdotool type --delay 30 "$1"
  xdotool key Return
  wait_for count_is '^Tablorin$' 2 || fail "$lang: no $2 window after typing $1 and Enter"
  local width
  width=$(modal_width)
  case $2 in
    verdict*) [ "$width" = "$verdict_width" ] || fail "$lang: $1 got no verdict but a window $width wide" ;;
    *) [ "$width" != "$verdict_width" ] || fail "$lang: $1 got a verdict, not the error box" ;;
  esac
  [ "${3:-}" = noshot ] || shot "$lang-$2"
  xdotool key Return
  wait_for count_is '^Tablorin$' 1 || fail "$lang: Enter did not close the $2 window"
}
# The programs one after another: the server must not reset between them.
hold_display
pid=
trap '[ -z "$pid" ] || kill $pid 2>/dev/null || true' EXIT
for c in "${cases[@]}"; do
  IFS='|' read -r lang locale language <<<"$c"
  IFS='|' read -r keys title zero verdict_width < <(LANG=$locale LANGUAGE=$language "$shown_texts")
  echo "== $lang: keys $keys, reference window \"$title\", zero $zero"
  # The keys for its letters and digits that the keyboard map lacks, there
  # before the program starts (map-keys.sh says why).
  mapped=()
  for key in $keys; do [[ ! $key =~ ^U[0-9A-F]+$ ]] || mapped+=("$key"); done
  if [ "$zero" != 0 ]; then
    digits=$(python3 -c 'import sys; print(*("U%04X" % (ord(sys.argv[1]) + d) for d in range(10)))' "$zero")
    read -ra digits <<<"$digits"
    mapped+=("${digits[@]}")
  fi
  bash "$here/map-keys.sh" "${mapped[@]}"
  LANG=$locale LANGUAGE=$language "$program" &
  pid=$!
  wait_for count_is '^Tablorin$' 1 || fail "$lang: the main window titled Tablorin did not appear"
  main=$(windows '^Tablorin$' | head -1)
  wait_for focus_is "$main" || fail "$lang: the main window is not active"
  shot "$lang-main"
  n=1
  for key in $keys; do
    xdotool key "alt+$key"
    wait_for menu_open || fail "$lang: Alt+$key opened no menu"
    # The first menu to look at: where it opens, in which face.
    [ $n -gt 1 ] || shot "$lang-menu$n"
    xdotool key Escape
    wait_for menu_closed || fail "$lang: Esc did not close the menu of Alt+$key"
    xdotool key Escape
    n=$((n + 1))
  done
  # An answer in the language's own digits is judged: the verdict comes and
  # Enter closes it.
  answer "$zero" verdict
  # Not a number: the error box.
  answer 5. error
  xdotool key BackSpace BackSpace
  # The reference window, under its title in this language.
  xdotool key shift+F5
  wait_for titled_count_is "$title" 1 || fail "$lang: no reference window titled $title"
  wait_for focus_is "$(titled "$title" | head -1)" || fail "$lang: the reference window is not active"
  shot "$lang-reference"
  # It is active; Esc hides it, and the main window takes the next answer.
  xdotool key Escape
  wait_for titled_count_is "$title" 0 || fail "$lang: Esc did not hide the reference window"
  answer "$zero" verdict-after-reference noshot
  kill $pid
  wait $pid 2>/dev/null || true
  pid=
done
echo "every language: windows shown, answers judged"
