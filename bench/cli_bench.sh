#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU time and peak memory of the whole commands dump, apply and check on a full sample save, as a
# user runs them: each is run RUNS times (default 20) and the mean CPU (user + system) and the largest
# peak resident size are printed. apply gets the save's own full dump, so it parses and compares every
# value of the database. Usage: bench/cli_bench.sh [ZUD4 [RUNS]]; ZUD4 defaults to the release build.
set -eu

zud4=${1:-build/release/src/cli/zud4}
runs=${2:-20}
[ -x "$zud4" ] || { echo "cli_bench.sh: '$zud4' is not an executable (build the release preset first)" >&2; exit 2; }
case $zud4 in /*) ;; *) zud4=$(pwd)/$zud4 ;; esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$zud4" sample full.sav >/dev/null
"$zud4" dump full.sav --no-supplement >full.json

# Prints "NAME  CPU ms  peak MB" for the command after NAME.
measure() {
    name=$1
    shift
    i=0
    : >times
    while [ "$i" -lt "$runs" ]; do
        /usr/bin/time -o times -a -f '%U %S %M' "$@" >/dev/null
        i=$((i + 1))
    done
    awk -v name="$name" '{ cpu += $1 + $2; if ($3 > peak) peak = $3 }
        END { printf "%-6s %8.1f ms CPU %7.1f MB peak\n", name, 1000 * cpu / NR, peak / 1024 }' times
}

echo "$runs runs each, $(wc -c <full.json) bytes of JSON"
measure dump "$zud4" dump full.sav --no-supplement
measure apply "$zud4" apply full.sav full.json --no-supplement -o out.sav
measure check "$zud4" check full.sav
