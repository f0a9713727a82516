#!/usr/bin/env bash
# The demo's options: --help, --version and bad options never start the show
# (no display and no audio device here, so a started show would fail loudly);
# --start plays the end of the show after fast-forwarding, showing pictures,
# and ends by itself; without options the other e2e tests cover the show.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/scenes_common.bash"
make_scratch
cd "$SCRATCH"

# run_demo EXPECTED_CODE ARGS...: the demo without a display or audio driver.
run_demo() {
  local expected="$1" code=0
  shift
  env -u DISPLAY -u SDL_AUDIODRIVER "$DEMO" "$@" >demo.out 2>demo.err || code=$?
  [ "$code" -eq "$expected" ] || fail "tessaline $* exited $code, expected $expected"
  if grep -q "Could not init\|Failed To Register" demo.err; then fail "tessaline $* started the show"; fi
}

run_demo 0 --help
grep -q "^Usage: tessaline \[--start SECONDS\]" demo.out || fail "--help has no usage line"
grep -q -- "--start SECONDS" demo.out || fail "--help does not explain --start"
version="$(sed -n 's/^project(Tessaline VERSION \([0-9.]*\).*/\1/p' "$SOURCE_DIR/CMakeLists.txt")"
run_demo 0 --version
[ "$(cat demo.out)" = "tessaline $version" ] || fail "--version printed '$(cat demo.out)'"

# Bad options: exit 2, the reason and the usage line on standard error, nothing on standard output.
for args in "--bogus" "-x" "--start" "--start abc" "--start -5" "--start 300" "--start=inf" \
  "--help=yes" "extra"; do
  # shellcheck disable=SC2086
  run_demo 2 $args
  grep -q "^Usage: tessaline" demo.err || fail "tessaline $args: no usage line on stderr"
  [ ! -s demo.out ] || fail "tessaline $args printed on standard output"
done
run_demo 2 --start 300
grep -q "after the show's end" demo.err || fail "--start 300 does not say why"

# --start 196: the frames before run unseen, then the last ten seconds play
# and the show ends by itself with 0.
start_xvfb
(exec env SDL_AUDIODRIVER=dummy "$DEMO" --start 196 >demo.out 2>demo.err) &
DEMO_PID=$!
started=$SECONDS
id="$(find_window Morvel 60)" || fail "no window titled Morvel"
# The frames before 196 s run unseen: the window is black meanwhile.
first="$(screen_mean "$id")" || fail "no screenshot"
at_least "$first" 0.02 && fail "the window showed a picture (mean $first) while fast-forwarding"
bright=0
while demo_running; do
  mean="$(screen_mean "$id" 2>/dev/null)" && at_least "$mean" 0.02 && bright=$((bright + 1))
  [ $((SECONDS - started)) -lt 150 ] || fail "the show did not end within 150 s"
  sleep 1
done
wait_exit 5
elapsed=$((SECONDS - started))
expect_exit 0
echo "--start 196: ended by itself after $elapsed s, $bright bright screenshots"
[ "$bright" -ge 3 ] || fail "the end of the show was not shown"
[ "$elapsed" -ge 10 ] || fail "the last ten seconds took only $elapsed s"
pass
