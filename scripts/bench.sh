#!/usr/bin/env bash
# Builds the benchmarks with release optimisation and runs them (the signal path, then the
# editor's painting), then measures what the module's open window costs a host, under a private
# Xvfb; extra arguments go to Google Benchmark (for example --benchmark_filter=busy).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/bench-release"
jobs="${TOLVANE_JOBS:-$(nproc)}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BUILD_TESTS=OFF
cmake --build "$build" --target tolvane_signal_bench tolvane_paint_bench tolvane_window_load -j "$jobs"

"$build/bench/tolvane_signal_bench" "$@"
echo
"$build/bench/tolvane_paint_bench" "$@"
echo
xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bench/tolvane_window_load"
