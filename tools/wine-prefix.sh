#!/usr/bin/env bash
# Makes a quiet Wine prefix for the tests: wine-prefix.sh PREFIX WINEARCH LOADER.
# - no window manager integration (Managed=N: a run takes seconds, not minutes);
# - no crash dialog (it would hang the run);
# - Wine's own fonts in the prefix (title-bar buttons), and "Comic Sans MS"
#   replaced by Comic Neue, which Wine would otherwise map to DejaVu Sans.
# The caller runs the Wine server.
set -euo pipefail
export WINEPREFIX=$1 WINEARCH=$2 WINELOADER=$3 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine() { "$WINELOADER" "$@" </dev/null >/dev/null 2>&1; }
mkdir -p "$WINEPREFIX"
wine wineboot --init
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Comic Sans MS' /d 'Comic Neue' /f
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
