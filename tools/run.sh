#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tablorin:
#   bash tools/run.sh          the desktop program
#   bash tools/run.sh --web    the web edition, served on http://localhost:8000
set -euo pipefail
source "$(dirname "$0")/setup.sh"
if [ "${1:-}" = --web ]; then
  install_missing web
  # The page alone, without the tests' modules and browser runs.
  BUILD_TARGET="tablorin tablorin_worker" build web -DTABLORIN_TESTS=OFF
  page=$(preset_dir web)/page
  echo "Tablorin's web edition: http://localhost:8000/ (on this machine only; Ctrl+C stops it)"
  # Debian's Python: its static server gives .wasm the type application/wasm.
  # On the loopback interface alone.
  exec /usr/bin/python3 -m http.server 8000 --bind 127.0.0.1 --directory "$page"
fi
[ $# -eq 0 ] || { echo "usage: bash tools/run.sh [--web]"; exit 2; }
install_missing run
# The normal configuration, without its tests and benchmarks, which need the
# test kit; the program alone is built.
BUILD_TARGET=Tablorin build normal -DTABLORIN_TESTS=OFF -DTABLORIN_BENCH=OFF
program=$(preset_dir normal)/Tablorin
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "This machine has no display: Tablorin runs on a virtual screen (Xvfb) that nobody sees."
  echo "Press Ctrl+C to stop it."
  # The virtual screen's session gets a runtime folder of its own, as a
  # desktop session would, rather than the toolkit's complaint and fallback.
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/tablorin-runtime.XXXXXX")
  chmod 700 "$runtime"
  trap 'rm -rf "$runtime"' EXIT
  status=0
  XDG_RUNTIME_DIR=$runtime on_virtual_screen "1024x768x24" "$program" || status=$?
  exit $status
fi
exec "$program"
