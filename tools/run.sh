#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tablorin.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install_missing
BUILD_TARGET=Tablorin build "$BUILD_DIR"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Tablorin on a virtual X server (Xvfb)."
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD_DIR/Tablorin"
fi
exec "$BUILD_DIR/Tablorin"
