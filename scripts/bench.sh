#!/usr/bin/env bash
# Builds the benchmarks with release optimisation and runs them; extra arguments go to Google
# Benchmark (for example --benchmark_filter=busy).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/bench-release"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BUILD_TESTS=OFF
cmake --build "$build" --target tolvane_bench -j "$(nproc)"
exec "$build/bench/tolvane_bench" "$@"
