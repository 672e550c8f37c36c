#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Turns CHANGELOG.md into what the package and the metainfo need, so the releases are written down once.
#   changelog.sh debian CHANGELOG.md VERSION MAINTAINER   the Debian changelog, newest first
#   changelog.sh releases CHANGELOG.md VERSION            the metainfo's <release> lines
# A section "## [X.Y.Z] - YYYY-MM-DD" is a release. "## [Unreleased]" becomes the entry of VERSION when
# VERSION is not released yet (a build between releases), dated today; otherwise it is left out.
set -eu
mode=$1
changelog=$2
version=$3
maintainer=${4:-}

released() {
    grep -q "^## \[$version\] - " "$changelog"
}

if [ "$mode" = releases ]; then
    sed -n 's/^## \[\([0-9][0-9.]*\)\] - \([0-9-]*\)$/    <release version="\1" date="\2"\/>/p' "$changelog"
    exit 0
fi

unreleased=$version
released && unreleased=
today=$(date -u +%Y-%m-%d)
awk -v unreleased="$unreleased" -v today="$today" -v maintainer="$maintainer" '
function flush_item(   words, n, i, line) {
    if (item == "") return
    n = split(item, words, " ")
    line = "  *"
    for (i = 1; i <= n; i++) {
        if (length(line) + 1 + length(words[i]) > 78 && line != "  *" && line != "   ") {
            print line
            line = "   "
        }
        line = line " " words[i]
    }
    print line
    item = ""
}
function end_entry() {
    flush_item()
    if (in_entry) {
        cmd = sprintf("date -u -R -d %sT%02d:00:00Z", date, hour)
        cmd | getline stamp
        close(cmd)
        print ""
        print " -- " maintainer "  " stamp
        print ""
    }
    in_entry = 0
}
# Releases of one day are stamped an hour apart, the newest latest, as each entry must be newer than the
# one below it.
function start_entry(v, d, distribution) {
    end_entry()
    print "zud4-editor (" v ") " distribution "; urgency=medium"
    print ""
    in_entry = 1
    date = d
    if (distribution == "UNRELEASED") hour = releases_on[d]
    else hour = releases_on[d] - (++stamped_on[d])
    groups = 0
}
FNR == NR {
    if ($0 ~ /^## \[[0-9.]+\] - [0-9-]+$/) releases_on[$4]++
    next
}
/^## \[Unreleased\]/ {
    end_entry()
    if (unreleased != "") start_entry(unreleased, today, "UNRELEASED")
    next
}
/^## \[[0-9.]+\] - [0-9-]+$/ {
    v = $2; gsub(/[\[\]]/, "", v)
    start_entry(v, $4, "unstable")
    next
}
!in_entry { next }
/^### / {
    flush_item()
    if (groups++) print ""
    print "  [ " substr($0, 5) " ]"
    next
}
/^- / { flush_item(); item = substr($0, 3); next }
/^  +[^ ]/ { sub(/^ +/, ""); item = item " " $0; next }
/^$/ { flush_item(); next }
END { end_entry() }
' "$changelog" "$changelog" | sed -e '$ { /^$/ d }'
