#!/usr/bin/env bash
# Runs the tests of one Windows cross build under Wine, on the X server of
# $DISPLAY: wine-tests.sh BUILD_DIR WINEARCH LOADER [PROGRAM ARGS...]; with a
# program, runs that instead of the tests. The prefix is made fresh
# under the build folder the first time, and quiet:
# - no window manager integration (Managed=N: a run takes seconds, not minutes);
# - no crash dialog (it would hang the run);
# - Wine's own fonts in the prefix (title-bar buttons), and "Comic Sans MS"
#   replaced by Comic Neue, which Wine would otherwise map to DejaVu Sans.
# Screenshots of the windows land in BUILD_DIR/screenshots as PNG files.
set -euo pipefail
dir=$1 arch=$2 loader=$3
shift 3
export WINEPREFIX=$dir/wineprefix WINEARCH=$arch WINELOADER=$loader WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine() { "$WINELOADER" "$@" </dev/null >/dev/null 2>&1; }

# One warm Wine server for the whole run, started first: a server that an
# earlier program left behind would stop on its own while later ones still
# talk to it. Its output, and the prefix services', goes nowhere: whatever
# they inherit would keep CTest's pipe open.
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1  # returns once it runs on its own
trap '/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true' EXIT

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  start=$(date +%s)
  wine wineboot --init
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Comic Sans MS' /d 'Comic Neue' /f
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  echo "fresh Wine prefix ($WINEARCH) in $(( $(date +%s) - start )) s"
else
  wine wineboot
fi

if [ $# -gt 0 ]; then
  "$WINELOADER" "$@" </dev/null
  exit
fi

# The users' locales, from which Wine takes each language's UI language,
# made in the build folder: the machine's own stay as they are. The build
# names them, one for each language of po/LINGUAS.
locales=$dir/locales
mkdir -p "$locales"
[ -f "$dir/test-locales.txt" ] || { echo "no $dir/test-locales.txt: a build with its tests names the locales"; exit 1; }
while read -r l; do
  [ -d "$locales/$l.UTF-8" ] || localedef -i "$l" -f UTF-8 "$locales/$l.UTF-8" >/dev/null 2>&1 || true
  [ -d "$locales/$l.UTF-8" ] || { echo "localedef could not make the $l.UTF-8 locale"; exit 1; }
done <"$dir/test-locales.txt"
export LOCPATH=$locales

# The desktop, held by a keeper started with no handle of CTest's: see
# tests/win32/DesktopKeeper.cpp. Tests start once its desktop process is up.
ready=$dir/desktop-ready
rm -f "$ready"
"$WINELOADER" "$dir/win32-driver/desktop-keeper.exe" "Z:${ready//\//\\}" </dev/null >/dev/null 2>&1 &
for _ in $(seq 300); do [ -e "$ready" ] && break; sleep 0.1; done
[ -e "$ready" ] || { echo "Wine's desktop did not come up"; exit 1; }

shots=$dir/screenshots
rm -rf "$shots"
mkdir -p "$shots"
export TABLORIN_SCREENSHOTS="Z:${shots//\//\\}"
status=0
ctest --test-dir "$dir" --output-on-failure --timeout 120 || status=$?
for figures in "$shots"/*.txt; do
  [ -e "$figures" ] && cat "$figures"
done
for bmp in "$shots"/*.bmp; do
  [ -e "$bmp" ] || continue
  convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
  echo "screenshot: ${bmp%.bmp}.png"
done
exit $status
