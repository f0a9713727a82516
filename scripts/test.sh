#!/usr/bin/env bash
# Runs every test: the normal build (unit, GL, end-to-end and content tests),
# then the unit and GL tests again under AddressSanitizer and UBSan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

bash "$root/scripts/setup.sh"
# Warnings are errors here, so that CI stops on them; a developer's own
# ./scripts/build.sh keeps them as warnings.
bash "$root/scripts/build.sh" "$root/build" -DTESSALINE_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

# Sanitizer build: reuses the normal build's generated data.
bash "$root/scripts/build.sh" "$root/build-asan" -DTESSALINE_SANITIZE=ON -DTESSALINE_WERROR=ON \
  -DTESSALINE_EXTERNAL_DATA_DIR="$root/build/data" -DCMAKE_BUILD_TYPE=Debug
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs" -L 'unit|gl'
