#!/usr/bin/env bash
# Builds the plug-in with its tests and runs the suite, quickest answer first:
#   1. the formatting check (every C++ file as the repository's .clang-format has it),
#   2. the main suite (in-process tests, the built module through the framework's VST3 hosting),
#   3. the fuzz targets' short runs (libFuzzer with address and undefined-behaviour checks),
#   4. the thread test under ThreadSanitizer.
# A build that fails stops the script at once. A stage whose checks fail does not: the later
# stages still run and the script fails at the end.
# Usage: scripts/test.sh [--quick]   (--quick: stages 1 and 2 only, for day-to-day work)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${TOLVANE_JOBS:-$(nproc)}"
quick=0
[ "${1:-}" = "--quick" ] && quick=1

"$root/scripts/install-deps.sh"

failed=0

echo "== Formatting"
(cd "$root" && git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror) || failed=1

# Editor tests draw real windows: they always get a private Xvfb, so they never depend on (or
# appear on) whatever display the caller has.
with_display() {
    xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
}

echo "== Main suite"
build="$root/build/test"
# The benchmarks are built and run by scripts/bench.sh, not here.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j "$jobs"
with_display ctest --test-dir "$build" -j "$jobs" --output-on-failure || failed=1

if [ "$quick" -eq 0 ]; then
    echo "== Fuzz targets"
    "$root/scripts/build-fuzz.sh" "$jobs"
    ctest --test-dir "$root/build/fuzz" -j "$jobs" --output-on-failure || failed=1

    # Only the test program is built, only the thread test is run.
    echo "== Thread test under ThreadSanitizer"
    tsan="$root/build/tsan"
    cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_SANITIZER=thread
    cmake --build "$tsan" -j "$jobs" --target tolvane_tests
    with_display env TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
        ctest --test-dir "$tsan" -R '^ThreadSafety\.' --output-on-failure || failed=1
fi

[ "$failed" -eq 0 ] && echo "== All stages passed" || echo "== Some stage failed (see above)"
exit "$failed"
