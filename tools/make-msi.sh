#!/usr/bin/env bash
# Makes the Windows Installer package of a Tablorin.exe, plain or branded:
#   tools/make-msi.sh [--version X.Y.Z] [--help-link URL] PROGRAM.exe [OUT_DIR]
# writes OUT_DIR/Tablorin-VERSION-x86.msi or -x64.msi (OUT_DIR: the current
# folder). The architecture and the version are read from the program file
# itself (its PE header and its version resource), so a branded copy gives
# the package of that very copy; --version gives a package another version
# (the upgrade tests). Needs msitools' wixl and msibuild.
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

fail() { echo "make-msi.sh: $*" >&2; exit 1; }
# u16/u32 OFFSET: the little-endian number at OFFSET in the program file.
u16() { od -An -t u2 --endian=little -j "$1" -N 2 "$program" | tr -d ' '; }
u32() { od -An -t u4 --endian=little -j "$1" -N 4 "$program" | tr -d ' '; }
# The machine from the PE header.
[ "$(od -An -c -N 2 "$program" | tr -d " ")" = MZ ] || fail "not a Windows program file: $program"
pe=$(u32 60)
[ "$(od -An -c -j "$pe" -N 4 "$program" | tr -d ' ')" = 'PE\0\0' ] || fail "not a Windows program file: $program"
case $(u16 $((pe + 4))) in
  332) arch=x86 ;;
  34404) arch=x64 ;;
  *) fail "a program for another machine than x86 or x64: $program" ;;
esac
# The file version from VS_FIXEDFILEINFO: its signature, the struct's
# version, then the file version's two halves.
at=$(LC_ALL=C grep -obUaP '\xBD\x04\xEF\xFE' "$program" | head -n 1 | cut -d: -f1)
[ -n "$at" ] || fail "the program has no version resource: $program"
ms=$(u32 $((at + 8))) ls=$(u32 $((at + 12)))
file_version=$((ms >> 16)).$((ms & 0xFFFF)).$((ls >> 16))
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
