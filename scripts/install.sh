#!/usr/bin/env bash
# Builds the VST3 module in Release, installs it into ~/.vst3 (the VST3 user folder on Linux,
# replacing an older copy) and shows what a host sees of the installed bundle.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${TOLVANE_JOBS:-$(nproc)}"

"$root/scripts/install-deps.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j "$jobs" --target QuellwortTolvane3_VST3 tolvane-host

bundle="$build/plugin/QuellwortTolvane3_artefacts/Release/VST3/QuellwortTolvane3.vst3"
folder="$HOME/.vst3"
installed="$folder/QuellwortTolvane3.vst3"

# Copied beside the old bundle first, so a failed copy never leaves half a bundle installed.
mkdir -p "$folder"
rm -rf "$installed.new"
cp -R "$bundle" "$installed.new"
rm -rf "$installed"
mv "$installed.new" "$installed"
echo "Installed $installed"
echo

"$build/tests/host/tolvane-host" "$installed"
