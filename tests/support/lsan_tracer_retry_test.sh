# The leak-check retry wrapper against a stand-in test program: it reruns once
# exactly when LeakSanitizer's tracer crashed after passing tests, keeps the
# exit status it got, and never hides a failure, a sanitizer report or a
# second tracer crash.
set -u
wrapper="$(dirname "$0")/lsan_tracer_retry.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

tracer='Tracer caught signal 11: addr=0xb18 pc=0x7f63276e80f0 sp=0x7f63159fdd10
==23100==LeakSanitizer has encountered a fatal error.'
passed='[  PASSED  ] 1 test.'

# A stand-in program: run N (counted in $scratch/runs) prints the Nth of its
# outputs and exits with the Nth status; the outputs and statuses are
# separated by '|'.
cat >"$scratch/program" <<'PROGRAM'
#!/usr/bin/env bash
runs=$(( $(cat "$1/runs" 2>/dev/null || echo 0) + 1 ))
echo "$runs" >"$1/runs"
IFS='|' read -r -a outputs <<<"$2"
IFS='|' read -r -a statuses <<<"$3"
printf '%b\n' "${outputs[$((runs - 1))]}"
exit "${statuses[$((runs - 1))]}"
PROGRAM
chmod +x "$scratch/program"

# check NAME OUTPUTS STATUSES EXPECTED_STATUS EXPECTED_RUNS
check() {
  rm -f "$scratch/runs"
  "$wrapper" "$scratch/program" "$scratch" "$2" "$3" >"$scratch/out" 2>&1
  local status=$? runs
  runs="$(cat "$scratch/runs")"
  if [ "$status" != "$4" ] || [ "$runs" != "$5" ]; then
    echo "FAIL [$1]: status $status after $runs runs, expected $4 after $5" >&2
    cat "$scratch/out" >&2
    failures=$((failures + 1))
  fi
}

t="${tracer//$'\n'/\\n}"
check "passes" "$passed" "0" 0 1
check "tracer crash, then passes" "$passed\\n$t|$passed" "1|0" 0 2
check "tracer crash twice" "$passed\\n$t|$passed\\n$t" "1|1" 1 2
check "a failed test" "[  FAILED  ] A.B\\n$t|$passed" "1|0" 1 1
check "a leak found" "$passed\\nERROR: LeakSanitizer: detected memory leaks\\n$t|$passed" "23|0" 23 1
check "an undefined-behaviour report" "$passed\\nx.cpp:3: runtime error: shift\\n$t|$passed" "1|0" 1 1
check "a crash without the tracer" "$passed\\nSegmentation fault|$passed" "139|0" 139 1
check "the tracer before any test passed" "$t|$passed" "1|0" 1 1
check "a failure that is no crash" "$passed|$passed" "3|0" 3 1

# Its own output still reaches the caller (gtest's test listing goes through it).
rm -f "$scratch/runs"
"$wrapper" "$scratch/program" "$scratch" "Suite.\\n  Case" "0" | grep -q "^  Case$" ||
  { echo "FAIL [output]: the program's output did not come through" >&2; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "PASS [lsan_tracer_retry]"
exit $((failures > 0))
