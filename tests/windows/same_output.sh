#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the same command lines through the Linux zud4 and through zud4.exe under Wine, each in a folder of
# its own holding the same sample save, and fails on any difference: exit code, standard output, standard
# error, or any file written. Usage: same_output.sh LINUX_ZUD4 WINDOWS_ZUD4_EXE WORK_FOLDER
# Wine's environment (WINEPREFIX, LANG=C.UTF-8) comes from the caller.
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
work=$3
wine=${ZUD4_WINE64:-/usr/lib/wine/wine64}

# One command line a line; the save is sample.sav in the current folder, previous-stdout what the command
# line before printed.
COMMANDS=$(cat <<'EOF_COMMANDS'
--version
--help
check sample.sav
check --json sample.sav
teams --no-supplement sample.sav
players --no-supplement sample.sav 0
fields
show --no-supplement sample.sav 7
stadiums --no-supplement sample.sav
dump --no-supplement sample.sav
apply --no-supplement sample.sav previous-stdout -o applied.sav
export-names --no-supplement sample.sav names.ini
export-names --no-supplement sample.sav 名单.ini
import-names --no-supplement -o 导入.sav sample.sav 名单.ini
edit --no-supplement sample.sav -7 goalkeeping=1 -o 自定义.sav
export-csv --no-supplement sample.sav players.csv
edit --no-supplement sample.sav 7 goalkeeping=33 -o edited.sav
set --no-supplement sample.sav --where number=7 speed=99 -o set.sav
rename-stadium --no-supplement sample.sav 0 北京工人体育场 -o 球场.sav
transfer --no-supplement sample.sav 64 0 65 -o transfer.sav
move-up --no-supplement sample.sav 64 3 -o moved.sav
set-number --no-supplement sample.sav 64 0 23 -o number.sav
import-names --no-supplement sample.sav names.ini -o imported.sav
import-csv --no-supplement sample.sav players.csv -o imported-csv.sav
diff --no-supplement sample.sav set.sav
rename-stadium --no-supplement --in-place sample.sav 1 主场
check missing.sav
show --no-supplement sample.sav 99999
not-a-verb
EOF_COMMANDS
)

rm -rf "$work"
mkdir -p "$work/linux" "$work/windows"
(cd "$work/linux" && "$linux" sample sample.sav)
cp "$work/linux/sample.sav" "$work/linux/zud4.ini" "$work/windows/"

differences=0
while IFS= read -r line; do
    read -r -a words <<<"$line"
    (cd "$work/linux" && { "$linux" "${words[@]}" >stdout 2>stderr; echo $? >code; } || true)
    (cd "$work/windows" && { "$wine" "$windows" "${words[@]}" >stdout 2>stderr </dev/null; echo $? >code; } || true)
    if ! diff -r "$work/linux" "$work/windows" >"$work/difference"; then
        echo "differs: zud4 $line"
        head -c 2000 "$work/difference"
        differences=$((differences + 1))
    fi
    mv "$work/linux/stdout" "$work/linux/previous-stdout"
    mv "$work/windows/stdout" "$work/windows/previous-stdout"
done <<<"$COMMANDS"
echo "$(wc -l <<<"$COMMANDS") command lines, $differences with different output"
test "$differences" -eq 0
