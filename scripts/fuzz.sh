#!/usr/bin/env bash
# A fuzz campaign on both readers of outside input at once: host state blocks and preset files.
# Builds the fuzz folder, writes fresh seeds, runs each target with the given number of workers
# for the given time, then reports how many inputs each ran and fails if any input crashed, hung
# (more than 5 s) or failed a check. Inputs that reach new code are kept between campaigns in
# build/fuzz/campaign/<reader>/found; whatever failed is left in build/fuzz/campaign/<reader>/.
# Usage: scripts/fuzz.sh [seconds, default 3600] [workers per reader, default half the cores]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-3600}"
workers="${2:-$(( ($(nproc) + 1) / 2 ))}"
fuzz="$root/build/fuzz"

"$root/scripts/install-deps.sh"
"$root/scripts/build-fuzz.sh"

"$fuzz/tests/fuzz/tolvane_fuzz_seeds" "$fuzz/corpus"

export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/fuzz/ubsan.supp"
export ASAN_OPTIONS="detect_leaks=1"

run_reader() {
    local reader="$1" target="$2"
    local folder="$fuzz/campaign/$reader"
    rm -rf "$folder/logs" "$folder"/crash-* "$folder"/timeout-* "$folder"/leak-* "$folder"/oom-*
    mkdir -p "$folder/found" "$folder/logs"
    # Each job writes its log into the folder it starts in.
    (cd "$folder/logs" && "$fuzz/tests/fuzz/$target" -jobs="$workers" -workers="$workers" \
        -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -dict="$root/tests/fuzz/xml.dict" \
        -print_final_stats=1 -artifact_prefix="$folder/" "$folder/found" "$fuzz/corpus/$reader" \
        > "$folder/logs/campaign.log" 2>&1) || true
}

echo "Fuzzing both readers for $seconds s with $workers workers each..."
run_reader state tolvane_fuzz_state_block &
run_reader preset tolvane_fuzz_preset_file &
wait

failed=0
total=0
for reader in state preset; do
    folder="$fuzz/campaign/$reader"
    inputs=$(cat "$folder"/logs/fuzz-*.log 2>/dev/null | awk '/stat::number_of_executed_units/ { sum += $2 } END { print sum + 0 }')
    total=$((total + inputs))
    artefacts=$(find "$folder" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \) | wc -l)
    echo "$reader: $inputs inputs in $seconds s ($((inputs / seconds)) a second), $artefacts failing inputs"
    if [ "$artefacts" -gt 0 ]; then
        failed=1
        find "$folder" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \)
        grep -h -E 'ERROR|fuzz check failed' "$folder"/logs/fuzz-*.log | sort | uniq -c
    fi
done
echo "both readers: $total inputs"
exit "$failed"
