#!/usr/bin/env bash
# A fuzz campaign on both readers of outside input at once: host state blocks and preset files.
# Builds the fuzz folder, writes fresh seeds, runs each target with the given number of workers
# for the given time, then reports how many inputs each ran and fails if any input crashed, hung
# (more than 5 s) or failed a check, or if a reader's workers left no summary. Inputs that reach
# new code are kept between campaigns in build/fuzz/campaign/<reader>/found; whatever failed is
# left in build/fuzz/campaign/<reader>/.
# Usage: scripts/fuzz.sh [seconds, default 3600] [workers per reader, default half the cores]
set -euo pipefail

usage="usage: scripts/fuzz.sh [seconds, default 3600] [workers per reader, default half the cores]"

# A whole number above zero (leading zeros allowed), given back without them.
positive() {
    [[ "$1" =~ ^[0-9]{1,9}$ ]] && [ "$((10#$1))" -gt 0 ] && echo "$((10#$1))"
}

[ $# -le 2 ] || { echo "$usage" >&2; exit 2; }
seconds=$(positive "${1:-3600}") || { echo "$usage" >&2; exit 2; }
workers=$(positive "${2:-$(( ($(nproc) + 1) / 2 ))}") || { echo "$usage" >&2; exit 2; }

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fuzz="$root/build/fuzz"

"$root/scripts/install-deps.sh"
"$root/scripts/build-fuzz.sh"

"$fuzz/tests/fuzz/tolvane_fuzz_seeds" "$fuzz/corpus"

export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/fuzz/ubsan.supp"
export ASAN_OPTIONS="detect_leaks=1"

failing_inputs() {
    find "$1" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \)
}

run_reader() {
    local reader="$1" target="$2"
    local folder="$fuzz/campaign/$reader"
    rm -rf "$folder/logs" "$folder"/crash-* "$folder"/timeout-* "$folder"/leak-* "$folder"/oom-*
    mkdir -p "$folder/found" "$folder/logs"

    # libFuzzer reads no more of an input than -max_len, and without it no more than 1 MiB: the
    # seeds at the readers' size limit are larger, and mutations must be free to cross it.
    local largest
    largest=$(find "$fuzz/corpus/$reader" -type f -printf '%s\n' | sort -n | tail -n 1)

    # Each job writes its log into the folder it starts in.
    (cd "$folder/logs" && "$fuzz/tests/fuzz/$target" -jobs="$workers" -workers="$workers" \
        -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=$(( ${largest:-0} + 4096 )) \
        -dict="$root/tests/fuzz/xml.dict" -print_final_stats=1 -artifact_prefix="$folder/" \
        "$folder/found" "$fuzz/corpus/$reader" > "$folder/logs/campaign.log" 2>&1) || true
}

# One reader's summary, its count of inputs left in `inputs`; fails when the reader failed or left
# no summary, and never ends the script, so the other reader's summary is still shown.
summarise_reader() {
    local reader="$1"
    local folder="$fuzz/campaign/$reader"
    local logs=() log
    inputs=0
    for log in "$folder"/logs/fuzz-*.log; do
        [ -f "$log" ] && logs+=("$log")
    done

    if [ ${#logs[@]} -eq 0 ]; then
        echo "$reader: no worker wrote a log; the campaign's own output ends:"
        tail -n 20 "$folder/logs/campaign.log" 2>/dev/null || echo "  (no campaign log either)"
        return 1
    fi

    local summaries artefacts status=0
    summaries=$(grep -l 'stat::number_of_executed_units' "${logs[@]}" | wc -l) || true
    inputs=$(awk '/stat::number_of_executed_units/ { sum += $2 } END { print sum + 0 }' "${logs[@]}") || inputs=0
    artefacts=$(failing_inputs "$folder" | wc -l) || artefacts=0
    echo "$reader: $inputs inputs in $seconds s ($((inputs / seconds)) a second), $artefacts failing inputs"

    if [ "$summaries" -lt ${#logs[@]} ]; then
        echo "$reader: $(( ${#logs[@]} - summaries )) of ${#logs[@]} worker logs end without a summary (in $folder/logs)"
        status=1
    fi

    if [ "$artefacts" -gt 0 ]; then
        failing_inputs "$folder" || true
        grep -h -E 'ERROR|fuzz check failed' "${logs[@]}" | sort | uniq -c || true
        status=1
    fi

    return "$status"
}

echo "Fuzzing both readers for $seconds s with $workers workers each..."
run_reader state tolvane_fuzz_state_block &
run_reader preset tolvane_fuzz_preset_file &
wait

failed=0
total=0
for reader in state preset; do
    summarise_reader "$reader" || failed=1
    total=$(( total + inputs ))
done
echo "both readers: $total inputs"
exit "$failed"
