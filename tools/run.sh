#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tablorin.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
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
