#!/usr/bin/env bash
# Makes the emulated PC that runs the 32-bit Windows programs where this
# machine's kernel cannot start 32-bit code: make-image.sh DIR.
# A Debian 12 guest from Debian's packages alone (tools/packages-guest.txt),
# fetched from the mirrors this machine's own sources name: debootstrap into a
# folder, the packages installed there, its disk image made from the folder
# without mounting it (mke2fs -d), then booted once to make the Wine prefix the
# test runs start from. DIR gets disk.img, vmlinuz, initrd.img and key; the
# guest is kept while key matches what these files would make, made anew
# otherwise.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tools=$(dirname "$here")
dir=$1
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
mkdir -p "$(dirname "$dir")"
# One run makes the guest at a time; a run that boots it waits meanwhile
# (boot.sh takes the same lock, shared).
exec 9>"$dir.lock"
flock 9
key=$(cat "$tools/packages-guest.txt" "$here/make-image.sh" "$here/init" "$tools/wine-prefix.sh" | sha256sum | cut -d' ' -f1)
if [ -f "$dir/key" ] && [ "$(cat "$dir/key")" = "$key" ]; then
  echo "the guest in $dir is up to date"
  exit 0
fi
start=$SECONDS
$SUDO rm -rf "$dir"
mkdir -p "$dir"
root=$dir/root

# The machine's own Debian mirrors for bookworm, its updates and security.
mapfile -t sources < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' 'Component: main' |
                       awk '$2 ~ /^bookworm(-updates|-security)?$/' | sort -u)
[ ${#sources[@]} -gt 0 ] || { echo "this machine's apt sources name no Debian 12 mirror"; exit 1; }
mirror=$(printf '%s\n' "${sources[@]}" | awk '$2 == "bookworm" { print $1; exit }')
echo "Debian mirrors: ${sources[*]}"

$SUDO debootstrap --variant=minbase --arch=amd64 bookworm "$root" "$mirror" >"$dir/debootstrap.log" 2>&1 ||
  { tail -n 30 "$dir/debootstrap.log"; exit 1; }
echo "debootstrap: $((SECONDS - start)) s"

printf 'deb %s main\n' "${sources[@]}" | $SUDO tee "$root/etc/apt/sources.list" >/dev/null
# No service starts while packages are set up in the folder, and dpkg does not
# wait for the disk after every file: a folder that is thrown away if this
# fails.
printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$root/usr/sbin/policy-rc.d" >/dev/null
$SUDO chmod +x "$root/usr/sbin/policy-rc.d"
echo force-unsafe-io | $SUDO tee "$root/etc/dpkg/dpkg.cfg.d/tablorin-unsafe-io" >/dev/null
# The initial RAM disk needs only what finds this guest's disk.
$SUDO mkdir -p "$root/etc/initramfs-tools/conf.d"
echo MODULES=list | $SUDO tee "$root/etc/initramfs-tools/conf.d/tablorin" >/dev/null
printf '%s\n' virtio_pci virtio_blk ext4 | $SUDO tee -a "$root/etc/initramfs-tools/modules" >/dev/null
mapfile -t packages < <(grep -v -E '^\s*(#|$)' "$tools/packages-guest.txt")
# In a mount namespace of its own: /proc is unmounted with it, whatever
# happens. The guest fetches into its own package cache, which it empties: it
# shares no lock with this machine's package manager or another run.
$SUDO unshare --mount --propagation private bash -euo pipefail -c '
  root=$1; shift
  mount -t proc proc "$root/proc"
  chroot "$root" dpkg --add-architecture i386
  chroot "$root" apt-get update -q
  DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get install -y -q --no-install-recommends "$@"
  chroot "$root" apt-get clean
' - "$root" "${packages[@]}" >"$dir/packages.log" 2>&1 || { tail -n 30 "$dir/packages.log"; exit 1; }
echo "packages: $((SECONDS - start)) s"

$SUDO install -m 755 "$here/init" "$root/usr/local/sbin/tablorin-init"
# Its own name resolves (Wine asks for it).
echo guest | $SUDO tee "$root/etc/hostname" >/dev/null
printf '127.0.0.1 localhost\n127.0.1.1 guest\n' | $SUDO tee "$root/etc/hosts" >/dev/null
$SUDO install -m 755 "$tools/wine-prefix.sh" "$root/usr/local/sbin/wine-prefix.sh"
$SUDO rm -f "$root/usr/sbin/policy-rc.d" "$root/etc/dpkg/dpkg.cfg.d/tablorin-unsafe-io"
$SUDO rm -rf "$root"/var/lib/apt/lists/* "$root"/var/cache/apt/*.bin
cp "$root"/boot/vmlinuz-* "$dir/vmlinuz"
cp "$root"/boot/initrd.img-* "$dir/initrd.img"
$SUDO chmod 644 "$dir/vmlinuz" "$dir/initrd.img"
# Room for the Wine prefix; the test runs write to a copy-on-write overlay.
size=$(( $($SUDO du -sm "$root" | cut -f1) + 1024 ))
$SUDO mke2fs -q -t ext4 -L guest -d "$root" "$dir/disk.img" "${size}M"
$SUDO rm -rf "$root"
echo "disk image: $((SECONDS - start)) s, ${size} MiB"

# The Wine prefix, made once in the guest itself: Wine's 32-bit loader runs
# only there.
share=$dir/share
mkdir -p "$share"
cat >"$share/prefix.sh" <<'SCRIPT'
set -euo pipefail
export WINEPREFIX=/var/lib/tablorin/wineprefix WINEARCH=win32
mkdir -p "$WINEPREFIX"
# Wine's first start fails without a display.
Xvfb :9 -nolisten tcp -noreset >/dev/null 2>&1 &
for _ in $(seq 600); do [ -e /tmp/.X11-unix/X9 ] && break; sleep 0.1; done
export DISPLAY=:9
bash /usr/local/sbin/wine-prefix.sh "$WINEPREFIX" win32 /usr/lib/wine/wine
/usr/lib/wine/wineserver -w  # every change written
test -f "$WINEPREFIX/system.reg"
SCRIPT
GUEST_LOCK_HELD=1 "$here/boot.sh" "$dir" "$share" prefix.sh keep >"$dir/prefix.log" 2>&1 ||
  { tail -n 30 "$dir/prefix.log"; exit 1; }
rm -rf "$share"
echo "$key" >"$dir/key"
echo "the guest made in $((SECONDS - start)) s"
