# SIGINT and SIGTERM end the demo within a second, with exit code 130 and 143
# as shells expect: while the missing-soundtrack box or a model box in the
# middle of loading waits for its OK (the box goes too, nothing of the demo is
# left running) and while the show plays.
source "$(dirname "$0")/lib.sh"
make_scratch
start_xvfb

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# True while a process of this test's demo (the box's own included) runs:
# other tests may run the same binary in their own folders.
demo_process_left() {
  local p
  for p in $(pgrep -f "^$DEMO\$"); do
    [ "$(readlink "/proc/$p/cwd" 2>/dev/null)" = "$SCRATCH" ] && return 0
  done
  return 1
}

box_showing() { xwininfo -root -tree 2>/dev/null | grep -qE '^ +0x[0-9a-f]+ ".*": \(\)'; }

# signal_ends SIGNAL CODE WHAT: sends the signal and checks the end.
signal_ends() {
  local sent ended
  sent="$(now_ms)"
  kill -s "$1" "$DEMO_PID"
  wait_exit 5
  ended="$(now_ms)"
  echo "$1 $3: ended after $((ended - sent)) ms with $EXIT_CODE"
  expect_exit "$2"
  [ $((ended - sent)) -le 1000 ] || fail "$1 $3: took $((ended - sent)) ms"
  sleep 0.2  # the X server drops a dead client's windows a moment later
  demo_process_left && fail "$1 $3: a process of the demo outlived it"
  box_showing && fail "$1 $3: a message box outlived the demo"
  return 0
}

mv "$SCRATCH/data/soul.mp3" "$SCRATCH/soul.mp3"
for signal_code in INT:130 TERM:143; do
  start_demo SDL_AUDIODRIVER=dummy
  find_message_box 20 >/dev/null || fail "no box about the soundtrack"
  signal_ends "${signal_code%:*}" "${signal_code#*:}" "while a box waits"
done
mv "$SCRATCH/soul.mp3" "$SCRATCH/data/soul.mp3"

# A box during loading, with the window already open (a model that is missing).
rm "$SCRATCH/data/tris2.md2"
start_demo SDL_AUDIODRIVER=dummy
find_message_box 30 >/dev/null || fail "no box about the model"
signal_ends TERM 143 "while a model box waits in loading"
ln -s "$BUILD_DIR/data/tris2.md2" "$SCRATCH/data/tris2.md2"

for signal_code in INT:130 TERM:143; do
  start_demo SDL_AUDIODRIVER=dummy
  find_window Morvel 30 >/dev/null || fail "no window titled Morvel"
  sleep 2
  demo_running || fail "the demo ended by itself"
  signal_ends "${signal_code%:*}" "${signal_code#*:}" "in the show"
  window_exists Morvel && fail "the window outlived the demo"
done
pass
