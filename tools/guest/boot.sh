#!/usr/bin/env bash
# Boots the emulated PC of DIR (tools/guest/make-image.sh) and runs a script
# in it: boot.sh DIR SHARE SCRIPT [keep]. SHARE is handed in as a shared
# folder (9p); SCRIPT is a path inside it, run as root by the guest's init,
# whose output is this command's. The exit status is the script's. Without
# "keep" the guest's disk is left as it was (writes go to a throw-away
# overlay). GUEST_TIMEOUT (s) ends a guest that hangs.
set -euo pipefail
dir=$1 share=$2 script=$3 keep=${4:-}
# Not while the guest is made anew (make-image.sh holds the lock itself
# when it boots the guest, and says so).
if [ -z "${GUEST_LOCK_HELD:-}" ]; then
  exec 9>"$dir.lock"
  flock -s 9
fi
rm -f "$share/$script.status"
snapshot=,snapshot=on
[ -z "$keep" ] || snapshot=
# KVM where this machine has it and lets it be used, else software
# emulation, which TABLORIN_EMULATED_PC=1 asks for (as the machines without
# KVM have it). Under software emulation -cpu max alone makes the guest kernel
# fault when 32-bit code returns from a system call by iret; without PKU and
# SMAP it runs.
accel=(-accel tcg,thread=multi)
[ -n "${TABLORIN_EMULATED_PC:-}" ] || accel=(-accel kvm "${accel[@]}")
# One emulated processor where this machine has two: the second one cost
# some 40% more processor time for 20% less wall time, time taken from the
# run's other steps. GUEST_CPUS sets the number.
cpus=${GUEST_CPUS:-2}
[ -n "${GUEST_CPUS:-}" ] || [ "$(nproc)" -gt 2 ] || cpus=1
status=0
timeout "${GUEST_TIMEOUT:-1800}" qemu-system-x86_64 \
  "${accel[@]}" -cpu max,pku=off,smap=off -smp "$cpus" -m 4096 \
  -display none -serial stdio -monitor none -no-reboot -nic none \
  -kernel "$dir/vmlinuz" -initrd "$dir/initrd.img" \
  -append "root=/dev/vda rw rootfstype=ext4 console=ttyS0 quiet loglevel=3 panic=-1 mitigations=off init=/usr/local/sbin/tablorin-init tablorin.run=$script" \
  -drive "file=$dir/disk.img,format=raw,if=virtio$snapshot" \
  -virtfs "local,path=$share,mount_tag=host,security_model=none,multidevs=remap" </dev/null || status=$?
[ "$status" -eq 0 ] || { echo "the emulated PC ended with status $status"; exit 1; }
[ -f "$share/$script.status" ] || { echo "the emulated PC ended before its script did"; exit 1; }
exit "$(cat "$share/$script.status")"
