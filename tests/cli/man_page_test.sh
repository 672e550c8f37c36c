#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page of zud4 names every verb and every option that zud4 --help lists, so that a new verb or
# option cannot be left out of it.
#   man_page_test.sh ZUD4 zud4.1.scd
set -eu
zud4=$1
page=$2
missing=0
verbs=$("$zud4" --help | sed -n '/^Subcommands:/,/^$/p' | awk 'NF && !/Subcommands:/ {print $1}')
[ -n "$verbs" ] || { echo "no verbs in zud4 --help"; exit 1; }
for verb in $verbs; do
    if ! grep -q "^\*$verb\*\( \|$\)\|, \*$verb\* _" "$page"; then
        echo "verb $verb is not described"
        missing=1
    fi
    for option in $("$zud4" "$verb" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        [ "$option" = --help ] && continue
        if ! grep -q -- "\*$option\*" "$page"; then
            echo "option $option of $verb is not described"
            missing=1
        fi
    done
done
exit $missing
