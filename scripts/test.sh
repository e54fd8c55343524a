#!/usr/bin/env bash
# Builds the plug-in with its tests and runs the whole suite with ctest: first the fuzz targets'
# short runs and the thread test under ThreadSanitizer, each from a build folder of its own, then
# the main suite, whose summary comes last. Every stage runs; the script fails if any failed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${TOLVANE_JOBS:-$(nproc)}"

"$root/scripts/install-deps.sh"

build="$root/build/test"
fuzz="$root/build/fuzz"
tsan="$root/build/tsan"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"

# The readers of host state and preset files under libFuzzer, with address and
# undefined-behaviour checks in all code.
"$root/scripts/build-fuzz.sh" "$jobs"

# The thread test under ThreadSanitizer: only the test program is built, only that test is run.
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_SANITIZER=thread
cmake --build "$tsan" -j "$jobs" --target tolvane_tests

# Editor tests draw real windows: they always get a private Xvfb, so they never depend on (or
# appear on) whatever display the caller has.
with_display() {
    xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
}

failed=0

ctest --test-dir "$fuzz" -j "$jobs" --output-on-failure || failed=1

with_display env TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir "$tsan" -R '^ThreadSafety\.' --output-on-failure || failed=1

with_display ctest --test-dir "$build" -j "$jobs" --output-on-failure || failed=1

exit "$failed"
