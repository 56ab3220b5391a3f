#!/usr/bin/env bash
# After texts change in the sources: writes the template po/Tablorin.pot
# afresh and merges it into every po/LL.po, where translators then find the
# new texts empty and the changed ones marked fuzzy.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
bash "$ROOT/tools/extract-texts.sh" "$ROOT/po/Tablorin.pot"
for lang in $(grep -E '^[a-z]' "$ROOT/po/LINGUAS"); do
  msgmerge --quiet --update --backup=none --no-wrap "$ROOT/po/$lang.po" "$ROOT/po/Tablorin.pot"
  echo "po/$lang.po: $(msgfmt --statistics -o /dev/null "$ROOT/po/$lang.po" 2>&1)"
done
