#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU time and peak memory of the whole commands dump, apply, check and import-csv (of the save's own
# export, and of another sample's, which changes every cell) on a full sample save, as a user runs them:
# each is run RUNS times (default 20) by spawn_timer.cpp, which prints the mean CPU (user + system) and
# the largest peak resident size. A C++ program that only prints a line, linked to the same libraries,
# and /bin/true are measured alike: the floor that starting a process costs on this machine.
# Usage: bench/cli_bench.sh [ZUD4 [RUNS]]; ZUD4 defaults to the release build.
set -eu

zud4=${1:-build/release/src/cli/zud4}
runs=${2:-20}
[ -x "$zud4" ] || { echo "cli_bench.sh: '$zud4' is not an executable (build the release preset first)" >&2; exit 2; }
case $zud4 in /*) ;; *) zud4=$(pwd)/$zud4 ;; esac
bench=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
c++ -O2 "$bench/spawn_timer.cpp" -o spawn_timer
printf '#include <cstdio>\nint main() { std::puts("zud4"); }\n' >floor.cpp
c++ -O2 floor.cpp -o floor
"$zud4" sample full.sav >/dev/null
"$zud4" dump full.sav --no-supplement >full.json
# Another seed gives other names and values in every cell: its export changes every field of every player.
"$zud4" sample --seed 7 other.sav >/dev/null
"$zud4" export-csv full.sav same.csv
"$zud4" export-csv other.sav other.csv

# Prints "NAME  CPU ms  peak MB" for the command after NAME.
measure() {
    name=$1
    shift
    ./spawn_timer "$runs" "$@" | awk -v name="$name" '{ printf "%-8s %8.2f ms CPU %7.1f MB peak\n", name, $1, $2 / 1024 }'
}

echo "$runs runs each, $(wc -c <full.json) bytes of JSON"
measure dump "$zud4" dump full.sav --no-supplement
measure apply "$zud4" apply full.sav full.json --no-supplement -o out.sav
measure check "$zud4" check full.sav
measure csv-same "$zud4" import-csv full.sav same.csv --no-supplement -o out.sav
measure csv-all "$zud4" import-csv full.sav other.csv --no-supplement -o out.sav
measure floor ./floor
measure true /bin/true
