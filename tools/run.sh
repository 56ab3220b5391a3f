#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tablorin.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install_missing run
BUILD_TARGET=Tablorin build "$BUILD_DIR" -DTABLORIN_TESTS=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "This machine has no display: Tablorin runs on a virtual screen (Xvfb) that nobody sees."
  echo "Press Ctrl+C to stop it."
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD_DIR/Tablorin"
fi
exec "$BUILD_DIR/Tablorin"
