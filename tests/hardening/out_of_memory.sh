#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the verbs of ZUD4 under a ladder of address-space limits (RLIMIT_AS, ulimit -v): each run must
# end as it does with memory to spare, or with "zud4: there is not enough memory for this command" and
# the verb's exit code for it (diff: 2, every other verb: 1) and nothing written; never with an abort.
# The verbs that need much memory must meet the message at least once, so the limits really bite.
# Usage: out_of_memory.sh ZUD4; exits 77 (skipped) for a build under AddressSanitizer, which reserves
# terabytes of address space and so cannot run under such a limit (scripts/test.sh runs this on the
# Release package build).
set -euo pipefail

zud4=$(realpath "$1")
sanitizer_flags=$(ASAN_OPTIONS=help=1 "$zud4" --version 2>&1 || true)
if [[ $sanitizer_flags == *AddressSanitizer* ]]; then
    echo "SKIPPED: $zud4 is built with AddressSanitizer, which cannot run under an address-space limit"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$zud4" sample a.sav >/dev/null
"$zud4" sample --seed 7 b.sav >/dev/null
# The players of the other save as a patch (the dump's "players" member alone).
"$zud4" dump b.sav --no-supplement | awk '/^  "players": \{/ { on = 1 } /^  "stadiums": \{/ { on = 0 } on' |
    sed -e '1i {' -e '$ s/,$//' -e '$ a }' >b.json
"$zud4" export-csv b.sav b.csv --no-supplement
"$zud4" export-names b.sav b.ini --no-supplement
# 13 MB that is not JSON: 1.45 million numbers, then a stray character at the very end.
awk 'BEGIN { printf "["; for (i = 0; i < 1450000; i++) printf "12345678,"; printf "@" }' >bad.json

# The smallest limit, in MiB, at which the program starts at all; the ladder climbs from there.
floor=4
until (ulimit -v $((floor * 1024)) && "$zud4" --version >/dev/null 2>&1); do
    floor=$((floor + 2))
    [ "$floor" -le 512 ] || { echo "FAILED: zud4 --version does not start under 512 MiB"; exit 1; }
done
limits=($((floor + 2)) $((floor + 8)) $((floor + 24)) $((floor + 48)) $((floor + 96)) $((floor + 512)))
echo "zud4 starts under $floor MiB; limits: ${limits[*]} MiB"

message="zud4: there is not enough memory for this command"
failed=0
# row NAME HEAVY NORMAL_EXIT OOM_EXIT ARGS...: out.sav is the only file a verb may write.
row() {
    local name=$1 heavy=$2 normal=$3 oom=$4
    shift 4
    local ran_out=0 limit code
    for limit in "${limits[@]}"; do
        rm -f out.sav out.csv out.ini new.sav
        code=0
        (ulimit -v $((limit * 1024)) && exec "$zud4" "$@") >/dev/null 2>err.txt || code=$?
        if [ "$code" -eq "$oom" ] && [ "$(cat err.txt)" = "$message" ]; then
            ran_out=$((ran_out + 1))
            if [ -e out.sav ] || [ -e new.sav ]; then
                echo "FAILED: $name under $limit MiB ran out of memory but wrote its output"
                failed=1
            fi
        elif [ "$code" -ne "$normal" ] || grep -q "$message" err.txt; then
            echo "FAILED: $name under $limit MiB: exit $code, $(head -c 300 err.txt)"
            failed=1
        fi
    done
    echo "$name: out of memory under $ran_out of ${#limits[@]} limits"
    if [ "$heavy" = heavy ] && [ "$ran_out" -eq 0 ]; then
        echo "FAILED: $name never ran out of memory, so the limits test nothing"
        failed=1
    fi
}

row check light 0 1 check a.sav
row teams light 0 1 teams a.sav
row show light 0 1 show a.sav 12
row edit light 0 1 edit a.sav 12 height=185 -o out.sav
row set heavy 0 1 set a.sav --where 'number>=0' stamina=1 -o out.sav
row dump light 0 1 dump a.sav
row export-csv light 0 1 export-csv a.sav out.csv
row import-csv heavy 0 1 import-csv a.sav b.csv -o out.sav
row export-names light 0 1 export-names a.sav out.ini
row import-names light 0 1 import-names a.sav b.ini -o out.sav
row apply heavy 0 1 apply a.sav b.json -o out.sav
row apply-not-json heavy 1 1 apply a.sav bad.json -o out.sav
row diff heavy 1 2 diff a.sav b.sav
row diff-json heavy 1 2 diff --json a.sav b.sav
row sample light 0 1 sample new.sav
exit "$failed"
