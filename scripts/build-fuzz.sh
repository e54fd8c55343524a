#!/usr/bin/env bash
# Configures and builds the fuzz folder (clang, libFuzzer with address and undefined-behaviour
# checks): the readers of host state blocks and preset files as fuzz targets, and their seeds.
# Usage: scripts/build-fuzz.sh [jobs]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${1:-${TOLVANE_JOBS:-$(nproc)}}"

cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_SANITIZER=fuzzer \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
cmake --build "$root/build/fuzz" -j "$jobs"
