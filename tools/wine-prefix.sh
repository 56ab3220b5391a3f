#!/usr/bin/env bash
# Makes a quiet Wine prefix for the tests: wine-prefix.sh PREFIX WINEARCH LOADER.
# - no window manager integration (Managed=N: a run takes seconds, not minutes);
# - no crash dialog (it would hang the run);
# - Wine's own fonts in the prefix (title-bar buttons), and the Windows faces
#   that the languages use replaced by Debian's with the letters the real
#   ones have: "Comic Sans MS" by Comfortaa (Turkish, Cyrillic and Greek
#   letters, which Comic Neue lacks), "Segoe UI" (Romanian) by Andika,
#   "Microsoft Sans Serif" and Tahoma (Arabic, Persian) by DejaVu Sans, Arial
#   (Hebrew) by Liberation Sans.
# The caller runs the Wine server.
set -euo pipefail
export WINEPREFIX=$1 WINEARCH=$2 WINELOADER=$3 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine() { "$WINELOADER" "$@" </dev/null >/dev/null 2>&1; }
mkdir -p "$WINEPREFIX"
wine wineboot --init
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
replace() { wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$1" /d "$2" /f; }
replace 'Comic Sans MS' Comfortaa
replace 'Segoe UI' Andika
replace 'Microsoft Sans Serif' 'DejaVu Sans'
replace Arial 'Liberation Sans'
# Menus and message boxes draw in the system's Tahoma, whose Wine version has
# no Greek or Hebrew (Windows' own has both).
replace Tahoma 'DejaVu Sans'
find /usr/share/wine/fonts -maxdepth 1 -type f ! -name 'tahoma*' -exec cp {} "$WINEPREFIX/drive_c/windows/Fonts/" \;
