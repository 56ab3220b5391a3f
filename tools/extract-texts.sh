#!/usr/bin/env bash
# Writes every text the programs, the desktop entry and the metainfo show, in
# English, to the catalogue template OUT (po/Tablorin.pot when none is given).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$ROOT/po/Tablorin.pot}
cd "$ROOT"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t sources < <(find src tools/brand -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
version=$(bash tools/version.sh .)
common=(--package-name=Tablorin --package-version="$version" --msgid-bugs-address=translations@tablorin.example
        --add-comments=TRANSLATORS: --sort-by-file --no-wrap)
xgettext "${common[@]}" --from-code=UTF-8 --language=C++ \
  --keyword=Tr --keyword=TrC:1c,2 --keyword=TrN:1,2 --keyword=N_ --keyword=NC_:1c,2 \
  -o "$work/code.pot" "${sources[@]}"
xgettext "${common[@]}" --language=Desktop -o "$work/desktop.pot" assets/org.tablorin.Tablorin.desktop.in
cp assets/org.tablorin.Tablorin.metainfo.xml.in "$work/org.tablorin.Tablorin.metainfo.xml"
(cd "$work" && xgettext "${common[@]}" -o metainfo.pot org.tablorin.Tablorin.metainfo.xml)
sed -i 's|^#: org.tablorin|#: assets/org.tablorin|' "$work/metainfo.pot"
msgcat --no-wrap --use-first -o "$OUT" "$work/code.pot" "$work/desktop.pot" "$work/metainfo.pot"
# No date in the template: it changes only when a text does.
sed -i '/^"POT-Creation-Date:/d' "$OUT"
