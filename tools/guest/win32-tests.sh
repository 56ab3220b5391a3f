#!/usr/bin/env bash
# In the emulated PC (tools/guest/boot.sh): runs the tests of the 32-bit
# Windows build under Wine's 32-bit loader. win32-tests.sh ROOT BUILD_DIR,
# the paths as the host has them; the host's project folder is the shared
# folder /host. The tests run at those same paths, which the build's tests
# name. The screenshots go back into BUILD_DIR/screenshots on the host. The
# script that the guest runs (tools/test.sh writes it) may set
# GUEST_CTEST_ARGS before it calls this one.
set -euo pipefail
root=$1 build=$2
rel=${build#"$root"/}
mkdir -p "$root"
mount --bind /host "$root"
# Wine maps a program from the shared folder with zero-filled pages, and it
# dies at its first import: the build is copied into the guest's memory, and
# only the copy is run. Objects, libraries and libjpeg's tree stay behind.
mount -t tmpfs -o size=2g tmpfs "$build"
(cd "/host/$rel" && tar cf - --exclude='*.obj' --exclude='*.o' --exclude='*.a' --exclude=./libjpeg-turbo \
   --exclude=./wineprefix --exclude=./screenshots --exclude=./Testing .) | (cd "$build" && tar xf -)
# The bytes tested are the bytes built.
(cd "/host/$rel" && find . -path ./libjpeg-turbo -prune -o -name '*.exe' -exec sha256sum {} +) |
  (cd "$build" && sha256sum --quiet -c -)
echo "the build copied in: $(du -sm "$build" | cut -f1) MiB, its programs checked by their SHA-256"
# The prefix made when the guest was: as fresh as a new one, since the
# guest's disk is a throw-away overlay (tools/guest/boot.sh). Used in place:
# a copy took a minute beside a build.
ln -s /var/lib/tablorin/wineprefix "$build/wineprefix"

source "$root/tools/setup.sh"
# As on the host: file names in UTF-8 (the folder tests' names outside the
# code page).
export LANG=C.UTF-8
# The subset that fits the emulated PC's time, about a tenth of the host's
# speed: every driver test of the real programs (the folder test in its two
# locales only, none of the five language runs: the same catalogues, all run
# on 64-bit), each test program of the engine, window
# logic, text and brand once as a whole (not again test by test), the checks
# of the program file, the installer package's tables and its installation,
# upgrade and removal, the soaks with 300 verdicts and 100 error boxes, and
# longer timeouts.
export TABLORIN_SOAK_VERDICTS=300 TABLORIN_SOAK_ERRORS=100
# GUEST_CTEST_ARGS, where set, chooses other tests (a run by hand).
export WINE_CTEST_ARGS="--timeout 900 ${GUEST_CTEST_ARGS:--R ^(TablorinExe|test_win32_|test_(quiz|text|ui|brand)_as_one_program$|tablorin_) -E ^(TablorinExeFolders\\.|test_win32_in_)}"
status=0
on_virtual_screen 1280x1024x24 bash "$root/tools/wine-tests.sh" "$build" win32 /usr/lib/wine/wine || status=$?
rm -rf "/host/$rel/screenshots"
cp -r "$build/screenshots" "/host/$rel/screenshots"
exit $status
