#!/usr/bin/env bash
# Runs COMMAND (a build's tests: ctest --preset NAME, or a program) with Wine
# ready for one Windows cross build, on the X server of $DISPLAY:
#   wine-tests.sh BUILD_DIR WINEARCH LOADER COMMAND [ARGS...]
# The prefix under the build folder is made the first time, a copy of a fresh,
# quiet one (tools/wine-prefix.sh) kept between runs; one Wine server and
# Wine's desktop run for the whole of COMMAND, with the users' locales the
# tests start the program in.
# Screenshots of the windows land in BUILD_DIR/screenshots as PNG files (as
# BMP files where ImageMagick is missing: the emulated PC's run), and the
# figures that tests leave there (*.txt) are printed at the end.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
dir=$1 arch=$2 loader=$3
shift 3
[ $# -gt 0 ] || { echo "usage: wine-tests.sh BUILD_DIR WINEARCH LOADER COMMAND [ARGS...]"; exit 2; }
export WINEPREFIX=$dir/wineprefix WINEARCH=$arch WINELOADER=$loader WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# A prefix made before (the emulated PC's, made with its image) is taken as
# it is: its first program starts its services. Else a fresh one is copied
# from one kept for this Wine and this way of making it (made anew, a prefix
# takes some 20 s of wineboot; a copy, one), before the run's server starts,
# which would hold the empty folder's registry.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  start=$(date +%s)
  kept=$CACHE/wineprefix/$arch-$({ "$loader" --version; cat "$ROOT/tools/wine-prefix.sh"; } | sha256sum | cut -c1-16)
  mkdir -p "$(dirname "$kept")"
  (
    flock 8
    if [ ! -f "$kept/system.reg" ]; then
      rm -rf "$kept.new"
      mkdir -p "$kept.new"
      # A server of its own, which writes the registry out before it ends.
      WINEPREFIX=$kept.new /usr/lib/wine/wineserver -p5 </dev/null >/dev/null 2>&1
      WINEPREFIX=$kept.new bash "$ROOT/tools/wine-prefix.sh" "$kept.new" "$arch" "$loader"
      WINEPREFIX=$kept.new /usr/lib/wine/wineserver -w
      mv -T "$kept.new" "$kept"
      echo "fresh Wine prefix ($WINEARCH) in $(( $(date +%s) - start )) s, kept in $kept"
    fi
  ) 8>"$kept.lock"
  mkdir -p "$WINEPREFIX"
  cp -a "$kept/." "$WINEPREFIX/"
  echo "Wine prefix ($WINEARCH) copied from $kept"
fi

# One warm Wine server for the whole run, started first: a server that an
# earlier program left behind would stop on its own while later ones still
# talk to it. Its output, and the prefix services', goes nowhere: whatever
# they inherit would keep CTest's pipe open.
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1  # returns once it runs on its own
trap '/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true' EXIT

# The users' locales, from which Wine takes each language's UI language (a
# build with tests names them).
if [ -f "$dir/test-locales.txt" ]; then
  make_test_locales "$dir"
  export LOCPATH=$dir/locales
fi

# The desktop, held by a keeper started with no handle of CTest's: see
# tests/win32/DesktopKeeper.cpp. Tests start once its desktop process is up.
ready=$dir/desktop-ready
rm -f "$ready"
"$WINELOADER" "$dir/win32-driver/desktop-keeper.exe" "Z:${ready//\//\\}" </dev/null >/dev/null 2>&1 &
# Up to 2 minutes: far longer than here, in an emulated PC.
for _ in $(seq 1200); do [ -e "$ready" ] && break; sleep 0.1; done
[ -e "$ready" ] || { echo "Wine's desktop did not come up"; exit 1; }

shots=$dir/screenshots
rm -rf "$shots"
mkdir -p "$shots"
export TABLORIN_SCREENSHOTS="Z:${shots//\//\\}"
status=0
"$@" || status=$?
for figures in "$shots"/*.txt; do
  if [ -e "$figures" ]; then cat "$figures"; fi
done
if command -v convert >/dev/null; then bmp_to_png "$shots"; fi
exit $status
