#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Exports the players of a synthetic save, has LibreOffice Calc parse the file into cells and write it
# as CSV again, and imports that: the save must come back byte for byte. The names hold what a
# spreadsheet treats specially: digit-only and other number-like texts, formulas, commas, quotes, a line
# feed, blanks at both ends, Chinese, and a character code page 936 lacks.
# Usage: spreadsheet_round_trip.sh ZUD4; exits 77 (skipped) when soffice is not installed.
set -euo pipefail

zud4=$(realpath "$1")
if ! command -v soffice >/dev/null; then
    echo "SKIPPED: soffice is not installed (Debian: libreoffice-calc-nogui), so no spreadsheet can re-save the file"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$zud4" sample original.sav
cp original.sav edited.sav
edit() {
    "$zud4" edit edited.sav "$@" --no-supplement --in-place
}
edit 1 --shirt-name 007 --name 'Li, "Wei"'
edit 2 --shirt-name 1E5 --name $'two\nlines'
edit 3 --shirt-name '  SP  ' --name '  张 三 '
edit 4 --shirt-name '-0.50' --name 'Søren'
edit 5 --shirt-name 0012 --name '12345'
edit -185 --shirt-name '1234567890123456' --name '王伟 Wang'
# What the spreadsheet would run as formulas, and texts that start with the apostrophe that guards them.
edit 6 --shirt-name '+86' --name '=1+1'
edit 7 --shirt-name '-5' --name '@x'
edit 8 --shirt-name "'" --name "'=A1"

"$zud4" export-csv edited.sav players.csv --no-supplement

# Its own profile, so that runs side by side do not share LibreOffice's lock and settings. The filter
# options: comma, double quote, UTF-8, from line 1; formulas are evaluated, as a user opening the file
# has them; on writing, texts are quoted only where needed, as a spreadsheet's default export does.
mkdir resaved
HOME="$work/home" timeout 120 soffice -env:UserInstallation="file://$work/profile" --headless \
    --infilter="CSV:44,34,76,1,,0,false,true,false,false,false,-1,true" \
    --convert-to "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false" \
    --outdir resaved players.csv >soffice.log 2>&1 || {
    cat soffice.log
    echo "FAILED: soffice could not convert the export"
    exit 1
}

fail() {
    echo "FAILED: $1"
    exit 1
}
[ -s resaved/players.csv ] || fail "soffice wrote no file"
# The file was really parsed into cells and written anew.
head -c 3 resaved/players.csv | grep -q $'^\xEF\xBB\xBF' && fail "the byte-order mark is still there"
grep -q $'\r' resaved/players.csv && fail "the lines still end in CR LF"
grep -q '^1,"Li, ""Wei""",7,' resaved/players.csv || fail "the shirt name 007 did not come back as 7"
grep -q "^6,'=1+1,'+86," resaved/players.csv || fail "the guarded formula =1+1 did not come back guarded"

"$zud4" import-csv edited.sav resaved/players.csv --no-supplement -o imported.sav 2>import.err >import.out || {
    cat import.err
    fail "the import refused the re-saved file"
}
cmp edited.sav imported.sav || fail "the import changed the save"
[ "$(cat import.out)" = "no changes" ] || fail "the import reported changes: $(cat import.out)"
grep -q "shows the stored '007' as a number" import.err || fail "the import did not flag the shirt name 007"
echo "PASSED: the re-saved file imports as no change"
echo "What the spreadsheet changed:"
cat import.err
