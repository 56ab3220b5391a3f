#!/usr/bin/env bash
# Makes the Windows Installer package of a Tablorin.exe, plain or branded:
#   tools/make-msi.sh [--version X.Y.Z] [--help-link URL] PROGRAM.exe [OUT_DIR]
# writes OUT_DIR/Tablorin-VERSION-x86.msi or -x64.msi (OUT_DIR: the current
# folder). The architecture and the version are read from the program file
# itself (its PE header and its version resource), so a branded copy gives
# the package of that very copy; --version gives a package another version
# (the upgrade tests). The same inputs give the same bytes (SOURCE_DATE_EPOCH,
# or the commit's time). Needs msitools' wixl and msibuild, and faketime.
#   tools/make-msi.sh --name VERSION BITS
# prints the name of the package of a 32-bit or 64-bit program of VERSION
# (the build's rule too: cmake/Msi.cmake asks it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The packages' architectures, by the program's bits, and their names.
arch_of_bits() {
  case $1 in
    32) echo x86 ;;
    64) echo x64 ;;
    *) echo "make-msi.sh: a package is for a 32-bit or a 64-bit program, not $1-bit" >&2; exit 2 ;;
  esac
}
package_name() {
  local arch
  arch=$(arch_of_bits "$2") || exit
  echo "Tablorin-$1-$arch.msi"
}
if [ "${1:-}" = --name ]; then
  [ $# -eq 3 ] || { echo "usage: tools/make-msi.sh --name VERSION BITS" >&2; exit 2; }
  case $2 in
    [0-9]*.[0-9]*.[0-9]*) ;;
    *) echo "make-msi.sh: the version must be X.Y.Z: $2" >&2; exit 2 ;;
  esac
  package_name "$2" "$3"
  exit 0
fi
version= help_link=https://www.tablorin.example/help
while [ $# -gt 0 ]; do
  case $1 in
    --version) version=$2; shift 2 ;;
    --help-link) help_link=$2; shift 2 ;;
    -h|--help) sed -n '2,12s/^# \{0,1\}//p' "$0"; exit 0 ;;
    -*) echo "make-msi.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: tools/make-msi.sh [--version X.Y.Z] PROGRAM.exe [OUT_DIR]" >&2; exit 2; }
program=$1 out=${2:-.}
[ -f "$program" ] || { echo "make-msi.sh: no such file: $program" >&2; exit 1; }
command -v wixl >/dev/null || { echo "make-msi.sh: wixl not found (Debian package msitools)" >&2; exit 1; }

fail() { echo "make-msi.sh: $*" >&2; exit 1; }
command -v faketime >/dev/null || fail "faketime not found (Debian package faketime)"
# u16/u32 OFFSET: the little-endian number at OFFSET in the program file.
u16() { od -An -t u2 --endian=little -j "$1" -N 2 "$program" | tr -d ' '; }
u32() { od -An -t u4 --endian=little -j "$1" -N 4 "$program" | tr -d ' '; }
# The machine from the PE header.
[ "$(od -An -c -N 2 "$program" | tr -d ' ')" = MZ ] || fail "not a Windows program file: $program"
pe=$(u32 60)
[ "$(od -An -c -j "$pe" -N 4 "$program" | tr -d ' ')" = 'PE\0\0' ] || fail "not a Windows program file: $program"
case $(u16 $((pe + 4))) in
  332) bits=32 ;;
  34404) bits=64 ;;
  *) fail "a program for another machine than x86 or x64: $program" ;;
esac
# The file version from the version resource, found as Windows finds it:
# through the resource directory (type RT_VERSION, its first name and
# language), so that bytes elsewhere that look like one (a brand's trailer,
# a signature) are never taken for it.
sections=$(u16 $((pe + 6))) optional=$((pe + 24))
table=$((optional + $(u16 $((pe + 20)))))
if [ "$(u16 "$optional")" = 267 ]; then directories=$((optional + 96)); else directories=$((optional + 112)); fi
no_version() { fail "the program has no version resource: $program"; }
offset() {  # offset RVA: where the RVA lies in the file
  local i s size address
  for ((i = 0; i < sections; i++)); do
    s=$((table + 40 * i))
    size=$(u32 $((s + 8))) address=$(u32 $((s + 12)))
    [ "$size" -ge "$(u32 $((s + 16)))" ] || size=$(u32 $((s + 16)))
    if [ "$1" -ge "$address" ] && [ "$1" -lt $((address + size)) ]; then
      echo $(($1 - address + $(u32 $((s + 20)))))
      return 0
    fi
  done
  no_version
}
entry() {  # entry DIRECTORY [ID]: the target of the entry ID (or the first)
  local i e count=$(($(u16 $(($1 + 12))) + $(u16 $(($1 + 14)))))
  for ((i = 0; i < count; i++)); do
    e=$(($1 + 16 + 8 * i))
    if [ -z "${2:-}" ] || [ "$(u32 "$e")" = "$2" ]; then echo $(($(u32 $((e + 4))) & 0x7FFFFFFF)); return 0; fi
  done
  no_version
}
rva=$(u32 $((directories + 16)))
[ "$rva" != 0 ] || no_version
root_dir=$(offset "$rva")
names=$((root_dir + $(entry "$root_dir" 16)))
languages=$((root_dir + $(entry "$names")))
block=$(offset "$(u32 $((root_dir + $(entry "$languages"))))")
# VS_VERSIONINFO: three words, the key "VS_VERSION_INFO" (16 wide
# characters with its end), padded to 4 bytes, then VS_FIXEDFILEINFO.
[ "$(od -An -c -j $((block + 6)) -N 30 "$program" | tr -d ' \\0\n')" = VS_VERSION_INFO ] || no_version
fixed=$(((block + 38 + 3) / 4 * 4))
[ "$(u32 "$fixed")" = $((0xFEEF04BD)) ] || no_version
ms=$(u32 $((fixed + 8))) ls=$(u32 $((fixed + 12)))
file_version=$((ms >> 16)).$((ms & 0xFFFF)).$((ls >> 16))
version=${version:-$file_version}
case $version in
  [0-9]*.[0-9]*.[0-9]*) ;;
  *) echo "make-msi.sh: the version must be X.Y.Z: $version" >&2; exit 2 ;;
esac

mkdir -p "$out"
arch=$(arch_of_bits $bits)
final=$(realpath "$out")/$(package_name "$version" $bits)
# wixl finds the files by names relative to the folder it runs in. The
# package is made and edited in a folder of its own beside its place, and
# renamed into it only when finished: a failure on the way leaves no package
# that looks whole.
work= staging=
trap 'rm -rf "$work" "$staging"' EXIT
work=$(mktemp -d)
staging=$(mktemp -d "$(dirname "$final")/.make-msi.XXXXXX")
msi=$staging/$(basename "$final")
cp "$program" "$work/Tablorin.exe"
cp "$root/assets/tablorin.ico" "$work/tablorin.ico"

# The same inputs give the same package, byte for byte. Its time (the files'
# times in its cabinet, its summary's dates) is the sources' time: the
# commit's, where there is one (SOURCE_DATE_EPOCH says otherwise).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" = "$root" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
  else
    SOURCE_DATE_EPOCH=$(stat -c %Y "$root/CMakeLists.txt")  # a source archive's files carry the commit's time
  fi
fi
touch -d "@$SOURCE_DATE_EPOCH" "$work/Tablorin.exe" "$work/tablorin.ico"
# Its ProductCode and PackageCode are drawn from its inputs, not by chance:
# a branded copy, another version or another architecture has codes of its own.
inputs=$( (echo "$version $arch $help_link"; sha256sum <"$work/Tablorin.exe"; sha256sum <"$work/tablorin.ico";
  sha256sum <"$root/assets/msi/Tablorin.wxs") | sha256sum | cut -c1-64)
code() {  # code NAME: a GUID of the inputs for NAME
  local h
  h=$(echo "$1 $inputs" | sha256sum | tr a-f A-F)
  echo "${h:0:8}-${h:8:4}-5${h:13:3}-A${h:17:3}-${h:20:12}"  # a name-based GUID's version and variant
}
# Frozen at that time, wixl and msibuild write it as the summary's dates.
at() { faketime -f "$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')" "$@"; }
export TZ=UTC
(cd "$work" && at wixl -a "$arch" -o "$msi" \
  -D Arch="$arch" -D Version="$version" -D HelpLink="$help_link" -D Program=Tablorin.exe -D Icon=tablorin.ico \
  -D ProductCode="$(code product)" \
  "$root/assets/msi/Tablorin.wxs")
# A package of the same version replaces the installed one too (a branded copy
# over the plain one): wixl has no attribute for it, so the upgrade row that
# finds older versions is made to take its own version as well
# (VersionMaxInclusive; a key column, hence deleted and inserted anew).
upgrade_code=$(msiinfo export "$msi" Property | sed -n 's/^UpgradeCode\t//p' | tr -d '\r')
[ -n "$upgrade_code" ] || fail "wixl wrote no UpgradeCode"
q() { at msibuild "$msi" -q "$1"; }
# wixl draws the PackageCode (the summary's revision number) by chance
# whatever the source says: set again, with the summary's other fields.
template=$(msiinfo suminfo "$msi" | sed -n 's/^Template: //p' | tr -d '\r')
[ -n "$template" ] || fail "wixl wrote no summary's template"
at msibuild "$msi" -s "Tablorin $version: practise the multiplication tables" "The Tablorin developers" \
  "$template" "{$(code package)}"
q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'WIX_UPGRADE_DETECTED'"
q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`)
   VALUES ('$upgrade_code', '$version', 513, 'WIX_UPGRADE_DETECTED')"
mv -fT "$msi" "$final"
echo "$final"
