#!/usr/bin/env bash
# Makes the packages the installer tests need beside the plain one, as a
# distributor would (the branding tool, then tools/make-msi.sh), and runs the
# installer tests under Wine (tools/wine-tests.sh sets WINELOADER and the prefix):
#   msi.sh ROOT DRIVER_DIR PLAIN.msi PROGRAM.exe
set -euo pipefail
root=$1 driver=$2 plain=$3 program=$4
work=$driver/msi
rm -rf "$work"
mkdir -p "$work/branded" "$work/newer"
win() { local p; p=$(realpath -m "$1"); echo "Z:${p//\//\\}"; }
property() { msiinfo export "$plain" Property | tr -d '\r' | sed -n "s/^$1\t//p"; }

brand() { "$WINELOADER" "$driver/tablorin-brand.exe" --output "$(win "$1")" "$(win "$program")" "$2" </dev/null; }
brand "$work/branded/Tablorin.exe" "Room 7"
brand "$work/newer/Tablorin.exe" "Newer"
branded=$(bash "$root/tools/make-msi.sh" "$work/branded/Tablorin.exe" "$work/branded")
IFS=. read -r major minor patch <<<"$(property ProductVersion)"
newer=$(bash "$root/tools/make-msi.sh" --version "$major.$minor.$((patch + 1))" "$work/newer/Tablorin.exe" "$work/newer")

TABLORIN_MSI_PLAIN=$(win "$plain") TABLORIN_MSI_PROGRAM=$(win "$program") \
TABLORIN_MSI_BRANDED=$(win "$branded") TABLORIN_MSI_BRANDED_PROGRAM=$(win "$work/branded/Tablorin.exe") \
TABLORIN_MSI_NEWER=$(win "$newer") TABLORIN_MSI_NEWER_PROGRAM=$(win "$work/newer/Tablorin.exe") \
TABLORIN_MSI_UPGRADE_CODE=$(property UpgradeCode) \
TABLORIN_MSI_COMPONENT=$(msiinfo export "$plain" Component | tr -d '\r' | awk -F'\t' '$1 == "Program" { print $2 }') \
  "$WINELOADER" "$driver/test_win32_msi.exe" </dev/null
