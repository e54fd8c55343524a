#!/usr/bin/env bash
# Builds the plug-in with its tests and runs the whole suite with ctest.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${TOLVANE_JOBS:-$(nproc)}"

"$root/scripts/install-deps.sh"

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"

# Editor tests need a display; a private Xvfb serves when none is there.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir "$build" -j "$jobs" --output-on-failure
fi
ctest --test-dir "$build" -j "$jobs" --output-on-failure
