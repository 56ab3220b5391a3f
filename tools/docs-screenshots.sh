#!/usr/bin/env bash
# Copies the screenshots of the main window and of a verdict that the test
# command took on the X server (build/screenshots/, after bash tools/test.sh)
# into docs/screenshots/, cut to the window. Run it when the look changes on
# purpose, and commit what it copies.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$root/docs/screenshots"
for shot in main verdict; do
  [ -f "$root/build/screenshots/$shot.png" ] || { echo "no build/screenshots/$shot.png: run bash tools/test.sh first"; exit 1; }
  convert "$root/build/screenshots/$shot.png" -trim +repage "$root/docs/screenshots/$shot.png"
  echo "docs/screenshots/$shot.png"
done
