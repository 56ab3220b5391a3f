#!/usr/bin/env bash
# Runs the tests of one configuration as the test command does, after
#   cmake --preset NAME && cmake --build --preset NAME
# (normal-x11 is the normal build's run on an X server):
#   bash tools/test-preset.sh TEST_PRESET [CTEST ARGS...]
# CTest alone runs the normal, sanitizers, fuzzing and web presets (ctest
# --preset NAME); for the others this gives CTest what they need:
#   normal-x11  an X server of its own (Xvfb);
#   win64       Wine: a fresh prefix in the build folder, its server, its
#               desktop and the users' locales, on an X server of its own;
#   win32       the same with Wine's 32-bit loader; where this machine runs no
#               32-bit Windows programs (its kernel runs no 32-bit code, or Wine's
#               32-bit half is not installed) or TABLORIN_EMULATED_PC=1 asks for
#               it, in the emulated PC of tools/guest/, made first if need be;
#   arm64       an X server; CTest runs the programs under qemu-aarch64.
# The Windows tests' screenshots land in the build folder's screenshots/.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
[ $# -ge 1 ] || { sed -n '2,17s/^# \{0,1\}//p' "$0"; exit 2; }
preset=$1
shift
dir=$(preset_dir "$preset")
[ -f "$dir/CTestTestfile.cmake" ] || { echo "no tests built in $dir: cmake --preset and cmake --build --preset first"; exit 1; }
unset QT_QPA_PLATFORM
# CTest finds the presets in the project's folder.
cd "$ROOT"

case $preset in
  normal | sanitizers | fuzzing | web)
    ctest --preset "$preset" "$@"
    ;;
  normal-x11 | arm64)
    on_virtual_screen 1280x1024x24 ctest --preset "$preset" "$@"
    ;;
  win64)
    on_virtual_screen 1280x1024x24 bash "$ROOT/tools/wine-tests.sh" "$dir" win64 /usr/lib/wine/wine64 \
      ctest --preset "$preset" "$@"
    ;;
  win32)
    if ! needs_emulated_pc; then
      on_virtual_screen 1280x1024x24 bash "$ROOT/tools/wine-tests.sh" "$dir" win32 /usr/lib/wine/wine \
        ctest --preset "$preset" "$@"
      exit
    fi
    echo "This machine runs no 32-bit Windows programs (its kernel runs no 32-bit code, or Wine's 32-bit" \
         "half is not installed)${TABLORIN_EMULATED_PC:+, or the emulated PC was asked for}:" \
         "the tests run under Wine's 32-bit loader in an emulated PC."
    case $dir in "$ROOT"/*) ;; *) echo "the emulated PC sees the project's folder only: $dir is outside it"; exit 1 ;; esac
    bash "$ROOT/tools/guest/make-image.sh" "$GUEST_DIR"
    # The locales made here, where localedef's sources are.
    make_test_locales "$dir"
    run=$dir/guest-run.sh
    {
      printf 'exec bash /host/tools/guest/win32-tests.sh %q %q' "$ROOT" "$dir"
      printf ' %q' "$@"
      echo
    } >"$run"
    status=0
    bash "$ROOT/tools/guest/boot.sh" "$GUEST_DIR" "$ROOT" "${run#"$ROOT"/}" || status=$?
    bmp_to_png "$dir/screenshots"
    exit $status
    ;;
  *)
    echo "no such test preset: $preset (normal, normal-x11, sanitizers, fuzzing, win64, win32, arm64)"
    exit 2
    ;;
esac
