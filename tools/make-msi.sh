#!/usr/bin/env bash
# Makes the Windows Installer package of a Tablorin.exe, plain or branded:
#   tools/make-msi.sh [--version X.Y.Z] [--help-link URL] PROGRAM.exe [OUT_DIR]
# writes OUT_DIR/Tablorin-VERSION-x86.msi or -x64.msi (OUT_DIR: the current
# folder). The architecture and the version are read from the program file
# itself (its PE header and its version resource), so a branded copy gives
# the package of that very copy; --version gives a package another version
# (the upgrade tests). Needs msitools' wixl.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
version= help_link=https://www.tablorin.example/help
while [ $# -gt 0 ]; do
  case $1 in
    --version) version=$2; shift 2 ;;
    --help-link) help_link=$2; shift 2 ;;
    -h|--help) sed -n '2,9s/^# \{0,1\}//p' "$0"; exit 0 ;;
    -*) echo "make-msi.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: tools/make-msi.sh [--version X.Y.Z] PROGRAM.exe [OUT_DIR]" >&2; exit 2; }
program=$1 out=${2:-.}
[ -f "$program" ] || { echo "make-msi.sh: no such file: $program" >&2; exit 1; }
command -v wixl >/dev/null || { echo "make-msi.sh: wixl not found (Debian package msitools)" >&2; exit 1; }

# read_pe FILE: prints the machine (x86 or x64) and the file version X.Y.Z.
read -r arch file_version < <(python3 - "$program" <<'EOF'
import struct, sys
data = open(sys.argv[1], 'rb').read()
if data[:2] != b'MZ':
    sys.exit('make-msi.sh: not a Windows program file: ' + sys.argv[1])
pe = struct.unpack_from('<I', data, 0x3C)[0]
if data[pe:pe + 4] != b'PE\0\0':
    sys.exit('make-msi.sh: not a Windows program file: ' + sys.argv[1])
machine = struct.unpack_from('<H', data, pe + 4)[0]
arch = {0x14C: 'x86', 0x8664: 'x64'}.get(machine)
if not arch:
    sys.exit('make-msi.sh: a program for machine 0x%X, not x86 or x64' % machine)
# VS_FIXEDFILEINFO: its signature, then the struct version, then the file version.
at = data.find(struct.pack('<I', 0xFEEF04BD))
if at < 0:
    sys.exit('make-msi.sh: the program has no version resource')
ms, ls = struct.unpack_from('<II', data, at + 8)
print(arch, '%d.%d.%d' % (ms >> 16, ms & 0xFFFF, ls >> 16))
EOF
)
version=${version:-$file_version}
case $version in
  [0-9]*.[0-9]*.[0-9]*) ;;
  *) echo "make-msi.sh: the version must be X.Y.Z: $version" >&2; exit 2 ;;
esac

mkdir -p "$out"
msi=$(realpath "$out")/Tablorin-$version-$arch.msi
# wixl finds the files by names relative to the folder it runs in.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/Tablorin.exe"
cp "$root/assets/tablorin.ico" "$work/tablorin.ico"
(cd "$work" && wixl -a "$arch" -o "$msi" \
  -D Arch="$arch" -D Version="$version" -D HelpLink="$help_link" -D Program=Tablorin.exe -D Icon=tablorin.ico \
  "$root/assets/msi/Tablorin.wxs")
# A package of the same version replaces the installed one too (a branded copy
# over the plain one): wixl has no attribute for it, so the upgrade row that
# finds older versions is made to take its own version as well
# (VersionMaxInclusive; a key column, hence deleted and inserted anew).
upgrade_code=$(msiinfo export "$msi" Property | sed -n 's/^UpgradeCode\t//p' | tr -d '\r')
q() { msibuild "$msi" -q "$1"; }
q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'WIX_UPGRADE_DETECTED'"
q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`)
   VALUES ('$upgrade_code', '$version', 513, 'WIX_UPGRADE_DETECTED')"
echo "$msi"
