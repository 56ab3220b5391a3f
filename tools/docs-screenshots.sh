#!/usr/bin/env bash
# Copies the screenshots of the main window and of a verdict that the test
# command took on the X server (build/screenshots/, after bash tools/test.sh),
# and those of the Arabic and the Hebrew main window and verdict, into
# docs/screenshots/, cut to the window. Run it when the look changes on
# purpose, and commit what it copies.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$root/docs/screenshots"
for shot in main verdict languages/ar_EG-main languages/ar_EG-verdict languages/he_IL-main languages/he_IL-verdict; do
  [ -f "$root/build/screenshots/$shot.png" ] || { echo "no build/screenshots/$shot.png: run bash tools/test.sh first"; exit 1; }
  name=$(basename "$shot")
  convert "$root/build/screenshots/$shot.png" -trim +repage "$root/docs/screenshots/$name.png"
  echo "docs/screenshots/$name.png"
done
