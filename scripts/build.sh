#!/usr/bin/env bash
# Configures and builds Tessaline with its data into build/ (or the folder
# given as the first argument; further arguments go to CMake). It installs
# nothing: ./scripts/play.sh and ./scripts/test.sh do that first, or run
# ./scripts/setup.sh yourself.
#   scripts/build.sh [BUILD_DIR] [CMAKE_ARGS...]          everything: programs, tools, tests, benchmarks
#   scripts/build.sh --play [BUILD_DIR] [CMAKE_ARGS...]   the demo, the capture tool, the generators
#                                                         and the installable files only
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
set_name=test
if [ "${1:-}" = --play ]; then
  set_name=play
  shift
fi
build="${1:-$root/build}"
shift || true
if ! bash "$root/scripts/setup.sh" "$set_name" --check; then
  echo "Install them with ./scripts/setup.sh $set_name (as root or through sudo), then build again." >&2
  exit 1
fi
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_WERROR=OFF)
targets=()
if [ $set_name = play ]; then
  # A new tree leaves out the tests and benchmarks (their libraries may not be
  # installed); a tree the tests were built in keeps them configured.
  [ -f "$build/CMakeCache.txt" ] || options+=(-DBUILD_TESTING=OFF -DTESSALINE_BUILD_BENCH=OFF)
  targets=(--target tessaline tessaline-capture tessaline_data tessaline_packaging_files)
else
  options+=(-DBUILD_TESTING=ON -DTESSALINE_BUILD_BENCH=ON)
fi
cmake -S "$root" -B "$build" "${options[@]}" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
