#!/usr/bin/env bash
# Configures and builds Tessaline with its data into build/ (or the folder
# given as the first argument; further arguments go to CMake). It installs
# nothing: ./scripts/play.sh and ./scripts/test.sh do that first, or run
# ./scripts/setup.sh yourself.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
if ! bash "$root/scripts/setup.sh" --check; then
  echo "Install them with ./scripts/setup.sh (as root or through sudo), then build again." >&2
  exit 1
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_WERROR=OFF "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
