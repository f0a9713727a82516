#!/usr/bin/env bash
# Runs every test: the normal build (unit, GL, end-to-end and content tests),
# the web build in headless Chromium, then the unit and GL tests and a
# representative subset of the end-to-end tests again under AddressSanitizer
# and UBSan, the capture's writer thread under ThreadSanitizer, and each
# libFuzzer target for 60 seconds. Valgrind over a capture is a separate,
# slower script (scripts/valgrind_capture.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

bash "$root/scripts/setup.sh" test
# Warnings are errors here, so that CI stops on them; a developer's own
# ./scripts/build.sh keeps them as warnings.
bash "$root/scripts/build.sh" "$root/build" -DTESSALINE_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

# The show in a browser: the web build from the same scene sources, then
# Debian's headless Chromium (software WebGL 2) against the native program:
# every slot's still, playing from the Play button, Escape, missing data.
bash "$root/scripts/build_web.sh" --native "$root/build"
/usr/bin/python3 "$root/tests/web/browser_test.py" --site "$root/build-web/site" \
  --capture "$root/build/tessaline-capture" stills play missing

# Sanitizer build: reuses the normal build's generated data.
bash "$root/scripts/build.sh" "$root/build-asan" -DTESSALINE_SANITIZE=ON -DTESSALINE_WERROR=ON \
  -DTESSALINE_EXTERNAL_DATA_DIR="$root/build/data" -DCMAKE_BUILD_TYPE=Debug
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs" -L 'unit|gl'
# The real programs under the sanitizers: start, F1 there and back, damaged
# files, signals, key taps, Escape, and a five-second capture to video and stills.
# Without the leak check: the programs end through SDL_Quit, which unloads the
# libraries SDL and Mesa loaded, and their leftovers can then no longer be
# told from ours (the unit and GL tests keep the leak check on our loaders).
ASAN_OPTIONS="detect_leaks=0:abort_on_error=0" \
  ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs" \
  -R '^e2e_(escape_quits|f1_toggles_mode|damaged_files|end_signals|key_taps|capture_short)$'

# The capture's writer thread under ThreadSanitizer (a small build of its own).
bash "$root/scripts/tsan_writer.sh" "$root/build/data/soul.mp3"

# Each libFuzzer target for 60 s (clang, ASan + UBSan); a finding fails the run.
bash "$root/scripts/fuzz.sh" 60
