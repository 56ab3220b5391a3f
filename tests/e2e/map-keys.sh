#!/usr/bin/env bash
# Gives the X server's keyboard map a key for each keysym the next keys need
# that it lacks (Greek or Arabic letters, Arabic-Indic or Persian digits), on
# keycodes the map leaves empty, and leaves them there until the next call:
#   map-keys.sh KEYSYM...        (each as xdotool names it: U03C0, U0660)
# xdotool would otherwise bind such a keysym to a spare key for each key it
# sends and unbind it at once; a program busy at that moment fetches the map
# after the unbinding and reads no key. The keys of the call before are taken
# away: the keycodes it took are kept in a property of the root window
# (TABLORIN_KEYS) and are spare again, with those the map leaves empty.
# Keycode 8 stays empty for xdotool's own use. A client must hold the display
# (hold_display): an X server that resets when its last client leaves forgets
# the map and the property.
set -euo pipefail
taken=$(xprop -root TABLORIN_KEYS 2>/dev/null | sed -n 's/^TABLORIN_KEYS(STRING) = "\(.*\)"$/\1/p')
mapfile -t spare < <( (xmodmap -pke | awk '$1 == "keycode" && $2 > 8 && NF == 3 { print $2 }'
  for k in $taken; do echo "$k"; done) | sort -n -u)
[ $# -le ${#spare[@]} ] || { echo "map-keys.sh: $# keys, but only ${#spare[@]} spare keycodes"; exit 1; }
args=()
for i in "${!spare[@]}"; do
  if [ "$i" -lt $# ]; then
    k=${*:i+1:1}
    args+=(-e "keycode ${spare[i]} = $k $k")
  else
    args+=(-e "keycode ${spare[i]} =")
  fi
done
xmodmap "${args[@]}"
xprop -root -f TABLORIN_KEYS 8s -set TABLORIN_KEYS "${spare[*]:0:$#}"
