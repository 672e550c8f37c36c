#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset, clang with AddressSanitizer and UBSan) and runs each on
# its seed corpus for a bounded time, as many at once as there are cores.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]      (default 25)
# Fails when a target finds a crash, a leak or a broken property; the input that did it is kept
# in build/fuzz/artifacts/ and can be replayed with build/fuzz/fuzz/fuzz_<target> <file>.
# ZUD4_FUZZ_BUILD_DIR puts the build, corpus and logs somewhere else than build/fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-25}"
targets=(open_save name_list text_codecs apply_patch edit_identity)
build="${ZUD4_FUZZ_BUILD_DIR:-build/fuzz}"

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)"

# Seeds come from the fixture builder on every run; what the fuzzer learns stays in corpus/ between
# local runs (a clean clone starts from the seeds alone).
rm -rf "$build/seeds"
"$build/fuzz/zud4_fuzz_corpus" "$build/seeds"
mkdir -p "$build/artifacts" "$build/logs"

run_target() {
    local target=$1
    mkdir -p "$build/corpus/$target"
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" "$build/corpus/$target" "$build/seeds/$target" \
        >"$build/logs/$target.log" 2>&1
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
        echo "fuzz_$target: clean, $runs inputs in ${seconds} s"
    else
        failed=1
        echo "fuzz_$target: FAILED (log $build/logs/$target.log)"
        grep -E -A 12 'ERROR: |property failed|runtime error' "$build/logs/$target.log" | head -40 || tail -40 "$build/logs/$target.log"
    fi
done
exit "$failed"
