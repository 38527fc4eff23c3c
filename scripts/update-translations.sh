#!/usr/bin/env bash
# Extracts every text the program shows into po/kelvaro.pot and merges it into each
# po/<language>.po listed in po/LINGUAS (new texts arrive untranslated, changed ones fuzzy).
# With --check it changes nothing and fails while a catalogue misses a translation.
set -euo pipefail
cd "$(dirname "$0")/.."
template="po/kelvaro.pot"
check=false
[ "${1:-}" = "--check" ] && check=true && template="$(mktemp --suffix=.pot)"

export LC_ALL=C.UTF-8
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
    xgettext --no-wrap --from-code=UTF-8 --language=C++ --keyword=tr --keyword=trf --keyword=qtr --keyword=qtrf --keyword=wtr --keyword=wtrf --keyword=N_ \
        --keyword=trc:1c,2 --keyword=NC_:1c,2 \
        --add-comments=Translators: --package-name=kelvaro --package-version=2.0 \
        --sort-by-file --files-from=- -o "$template"

[ -s "$template" ] || : > "$template"  # nothing to translate yet
status=0
for language in $(grep -v '^#' po/LINGUAS); do
    if $check; then
        msgcmp "po/$language.po" "$template" || status=1
    else
        msgmerge --quiet --update --backup=none --no-fuzzy-matching "po/$language.po" "$template"
    fi
done
$check && rm -f "$template"
exit "$status"
