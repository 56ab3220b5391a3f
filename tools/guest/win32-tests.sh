#!/usr/bin/env bash
# In the emulated PC (tools/guest/boot.sh): runs the tests of the 32-bit
# Windows build (its test preset, win32) under Wine's 32-bit loader:
# win32-tests.sh ROOT BUILD_DIR [CTEST ARGS...], the paths as the host has
# them; the host's project folder is the shared folder /host. The tests run
# at those same paths, which the build's tests name. The screenshots go back
# into BUILD_DIR/screenshots on the host.
set -euo pipefail
root=$1 build=$2
shift 2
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
echo "the emulated PC: $(dmesg | grep -m 1 -o 'Hypervisor detected: .*' || echo 'software emulation (no hypervisor detected)')"
# The prefix made when the guest was: as fresh as a new one, since the
# guest's disk is a throw-away overlay (tools/guest/boot.sh). Used in place:
# a copy took 12 s in a quiet emulated PC.
ln -s /var/lib/tablorin/wineprefix "$build/wineprefix"

source "$root/tools/setup.sh"
# As on the host: file names in UTF-8 (the folder tests' names outside the
# code page).
export LANG=C.UTF-8
# CTest finds the presets in the project's folder.
cd "$root"
status=0
on_virtual_screen 1280x1024x24 bash "$root/tools/wine-tests.sh" "$build" win32 /usr/lib/wine/wine \
  ctest --preset win32 "$@" || status=$?
rm -rf "/host/$rel/screenshots"
cp -r "$build/screenshots" "/host/$rel/screenshots"
exit $status
