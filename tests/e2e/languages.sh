#!/usr/bin/env bash
# Starts the built program in each language on a real X server, the
# testers' pseudo-language among them, and uses it with real X key events:
# each menu opened by its translated access key, an answer judged, the
# error box, the reference window under its translated title. A screenshot
# of each window lands in SCREENSHOT_DIR as LANGUAGE-WINDOW.png, to look at.
# Usage: languages.sh PROGRAM SCREENSHOT_DIR. Exits 77 without an X display.
set -euo pipefail
program=$1
shots=$2
mkdir -p "$shots"
source "$(dirname "$0")/common.sh"
needs_display
unset QT_QPA_PLATFORM LC_ALL LC_MESSAGES

# language, LANG, LANGUAGE, the menus' access keys, the reference window's title
cases=(
  "de|de_DE.UTF-8||p r n|^Nachschlagetafel$"
  "es|es_ES.UTF-8||a e t|^Tabla de consulta$"
  "fr|fr_FR.UTF-8||a c t|^Table de r.*rence$"
  "it|it_IT.UTF-8||a s t|^Tabellina da consultare$"
  "nl|nl_NL.UTF-8||p t n|^Naslagtafel$"
  "qps|en_US.UTF-8|qps|a s r|^\\[.*$"
)
# answer TEXT WINDOW: types TEXT and Enter; the modal window (verdict or
# error box) comes, is shot as LANGUAGE-WINDOW, and Enter closes it.
answer() {
  xdotool type --delay 30 "$1"
  xdotool key Return
  wait_for count_is '^Tablorin$' 2 || fail "$lang: no $2 window after typing $1 and Enter"
  shot "$lang-$2"
  xdotool key Return
  wait_for count_is '^Tablorin$' 1 || fail "$lang: Enter did not close the $2 window"
}
# Six programs one after another: the server must not reset between them.
hold_display
pid=
trap '[ -z "$pid" ] || kill $pid 2>/dev/null || true' EXIT
for c in "${cases[@]}"; do
  IFS='|' read -r lang locale language keys reference <<<"$c"
  echo "== $lang"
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
    shot "$lang-menu$n"
    xdotool key Escape
    wait_for menu_closed || fail "$lang: Esc did not close the menu of Alt+$key"
    xdotool key Escape
    n=$((n + 1))
  done
  # An answer is judged: the verdict comes and Enter closes it.
  answer 0 verdict
  # Not a number: the error box.
  answer 5. error
  xdotool key BackSpace BackSpace
  # The reference window, under its title in this language.
  xdotool key shift+F5
  wait_for count_is "$reference" 1 || fail "$lang: no reference window titled $reference"
  wait_for focus_is "$(windows "$reference" | head -1)" || fail "$lang: the reference window is not active"
  shot "$lang-reference"
  # It is active; Esc hides it, and the main window takes the next answer.
  xdotool key Escape
  wait_for count_is "$reference" 0 || fail "$lang: Esc did not hide the reference window"
  answer 0 verdict-after-reference
  kill $pid
  wait $pid 2>/dev/null || true
  pid=
done
echo "every language: windows shown, answers judged"
