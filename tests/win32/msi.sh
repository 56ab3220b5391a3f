#!/usr/bin/env bash
# Makes the packages the installer tests need beside the plain one, as a
# distributor would (the branding tool, then tools/make-msi.sh), and runs the
# installer tests under Wine (tools/wine-tests.sh sets WINELOADER and the prefix):
#   msi.sh ROOT DRIVER_DIR PLAIN.msi PROGRAM.exe [plain]
# With "plain", the plain package alone: installed, started and removed.
set -euo pipefail
root=$1 driver=$2 plain=$3 program=$4 only=${5:-}
work=$driver/msi
rm -rf "$work"
mkdir -p "$work/branded" "$work/newer"
win() { local p; p=$(realpath -m "$1"); echo "Z:${p//\//\\}"; }
# property NAME: a row of the plain package's Property table; one it lacks
# fails here rather than reach the test empty.
property() {
  local value
  value=$(msiinfo export "$plain" Property | tr -d '\r' | sed -n "s/^$1\t//p")
  [ -n "$value" ] || { echo "the package has no property $1" >&2; exit 1; }
  echo "$value"
}

brand() { "$WINELOADER" "$driver/tablorin-brand.exe" --output "$(win "$1")" "$(win "$program")" "$2" </dev/null; }
filter=()
if [ "$only" = plain ]; then
  branded= newer=
  filter=(--gtest_filter=TablorinMsi.InstallsSilently*)
  # A filter that selects no test would pass.
  "$WINELOADER" "$driver/test_win32_msi.exe" --gtest_list_tests "${filter[@]}" </dev/null | grep -q InstallsSilently ||
    { echo "test_win32_msi has no test ${filter[0]#*=}"; exit 1; }
else
  brand "$work/branded/Tablorin.exe" "Room 7"
  brand "$work/newer/Tablorin.exe" "Newer"
  branded=$(bash "$root/tools/make-msi.sh" "$work/branded/Tablorin.exe" "$work/branded")
  version=$(property ProductVersion)
  IFS=. read -r major minor patch <<<"$version"
  newer=$(bash "$root/tools/make-msi.sh" --version "$major.$minor.$((patch + 1))" "$work/newer/Tablorin.exe" "$work/newer")
fi

upgrade_code=$(property UpgradeCode)
component=$(msiinfo export "$plain" Component | tr -d '\r' | awk -F'\t' '$1 == "Program" { print $2 }')
[ -n "$component" ] || { echo "the package has no component Program"; exit 1; }

TABLORIN_MSI_PLAIN=$(win "$plain") TABLORIN_MSI_PROGRAM=$(win "$program") \
TABLORIN_MSI_BRANDED=${branded:+$(win "$branded")} TABLORIN_MSI_BRANDED_PROGRAM=$(win "$work/branded/Tablorin.exe") \
TABLORIN_MSI_NEWER=${newer:+$(win "$newer")} TABLORIN_MSI_NEWER_PROGRAM=$(win "$work/newer/Tablorin.exe") \
TABLORIN_MSI_UPGRADE_CODE=$upgrade_code TABLORIN_MSI_COMPONENT=$component \
  "$WINELOADER" "$driver/test_win32_msi.exe" "${filter[@]}" </dev/null
