#!/usr/bin/env bash
# Runs a leak-checked test program (the arguments), and runs it once more when
# the only thing wrong was LeakSanitizer's own stop-the-world tracer crashing
# as the process ended: "Tracer caught signal" and "LeakSanitizer has
# encountered a fatal error" after the tests had passed. That crash is the
# sanitizer runtime's, it reports no leak, and it strikes about one exit in
# some thousands. Everything else stands as the first run left it: a leak or
# any other sanitizer report, a failed test, a crash, and a second tracer crash.
set -u
log="$(mktemp)"
trap 'rm -f "$log"' EXIT

run() {
  "$@" >"$log" 2>&1
  status=$?
  cat "$log"
}

only_the_tracer_crashed() {
  grep -q "Tracer caught signal" "$log" &&
    grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
    grep -q '^\[  PASSED  \]' "$log" &&
    ! grep -qE '^\[  FAILED  \]|ERROR: [A-Za-z]+Sanitizer|SUMMARY: [A-Za-z]+Sanitizer|runtime error:' "$log"
}

run "$@"
if [ "$status" -ne 0 ] && only_the_tracer_crashed; then
  echo "lsan_tracer_retry: LeakSanitizer's tracer crashed after the tests passed; running them once more" >&2
  run "$@"
fi
exit "$status"
