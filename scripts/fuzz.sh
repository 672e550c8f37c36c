#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (fuzz preset, clang with AddressSanitizer and UBSan) and runs each on
# its seed corpus for a bounded time, as many at once as there are cores.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]      (default 25)
# The targets share 5 x SECONDS_PER_TARGET seconds, the slow ones getting more than the fast ones (see
# the table below); the slowest start first, so two cores finish about as soon as they can.
# Fails when a target finds a crash, a leak or a broken property; the input that did it is kept
# in build/fuzz/artifacts/ and can be replayed with build/fuzz/fuzz/fuzz_<target> <file>.
# ZUD4_FUZZ_BUILD_DIR puts the build, corpus and logs somewhere else than build/fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-25}"
build="${ZUD4_FUZZ_BUILD_DIR:-build/fuzz}"

# Slowest first. Each target's input cap (libFuzzer's -max_len; without one it takes the largest seed,
# at most 1 MiB, so it never sees a whole save) and its share of the time in percent of SECONDS. The
# save targets take a whole stored file and 60 bytes behind it; a name list or a JSON patch up to 1 MiB;
# a filter beyond its 10,000-character limit.
targets=(open_save edit_identity name_list apply_patch player_filter csv_import text_codecs)
declare -A max_len=([open_save]=1264700 [edit_identity]=1264700 [name_list]=1048576 [apply_patch]=1048576
    [player_filter]=16384 [csv_import]=65536 [text_codecs]=4096)
declare -A share=([open_save]=140 [edit_identity]=120 [name_list]=80 [apply_patch]=50 [player_filter]=40
    [csv_import]=40 [text_codecs]=30)

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)"

# Seeds come from the fixture builder on every run; what the fuzzer learns stays in corpus/ between
# local runs (a clean clone starts from the seeds alone).
rm -rf "$build/seeds"
"$build/fuzz/zud4_fuzz_corpus" "$build/seeds"
mkdir -p "$build/artifacts" "$build/logs"

target_seconds() {
    echo $(((seconds * ${share[$1]} + 50) / 100))
}

run_target() {
    local target=$1
    mkdir -p "$build/corpus/$target"
    "$build/fuzz/fuzz_$target" -max_total_time="$(target_seconds "$target")" -max_len="${max_len[$target]}" \
        -timeout=30 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
        "$build/corpus/$target" "$build/seeds/$target" >"$build/logs/$target.log" 2>&1
}

declare -A pids
running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$(nproc)" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    run_target "$target" &
    pids[$target]=$!
    running=$((running + 1))
done

failed=0
for target in "${targets[@]}"; do
    if wait "${pids[$target]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' || echo '?')
        rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' || echo '?')
        cov=$(grep -o 'DONE *cov: [0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' || echo '?')
        echo "fuzz_$target: clean, $runs inputs in $(target_seconds "$target") s ($rate a second), $cov edges"
    else
        failed=1
        echo "fuzz_$target: FAILED (log $build/logs/$target.log)"
        grep -E -A 12 'ERROR: |property failed|runtime error' "$build/logs/$target.log" | head -40 || tail -40 "$build/logs/$target.log"
    fi
done
exit "$failed"
