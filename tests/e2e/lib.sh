# Shared helpers of the end-to-end tests: a private Xvfb, a scratch working
# directory with data/, the demo started in the background, windows found and
# message boxes answered with xdotool. Source it with the build and source
# directories as $1 and $2.
set -uo pipefail

BUILD_DIR="$(cd "$1" && pwd)"
SOURCE_DIR="$(cd "$2" && pwd)"
TEST_NAME="$(basename "$0" .sh)"
SCRATCH="$BUILD_DIR/test_scratch/e2e/$TEST_NAME"
DEMO="$BUILD_DIR/tessaline"
XVFB_PID=""
DEMO_PID=""
SCREEN_W=1024
SCREEN_H=768

cleanup() {
  if [ -n "$DEMO_PID" ] && kill -0 "$DEMO_PID" 2>/dev/null; then kill "$DEMO_PID" 2>/dev/null; fi
  if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then kill "$XVFB_PID" 2>/dev/null; fi
  wait 2>/dev/null
}
trap cleanup EXIT

fail() {
  echo "FAIL [$TEST_NAME]: $*" >&2
  for f in "$SCRATCH"/demo.out "$SCRATCH"/demo.err; do
    [ -s "$f" ] && { echo "--- $(basename "$f"):" >&2; tail -n 30 "$f" >&2; }
  done
  exit 1
}

pass() {
  echo "PASS [$TEST_NAME]"
  exit 0
}

# A fresh scratch folder whose data/ holds the build's generated content. Until
# the soundtrack is generated, a short MP3 made here stands in for it.
make_scratch() {
  rm -rf "$SCRATCH"
  mkdir -p "$SCRATCH/data"
  local f
  for f in "$BUILD_DIR"/data/*; do
    [ -e "$f" ] && ln -s "$f" "$SCRATCH/data/$(basename "$f")"
  done
  if [ ! -e "$SCRATCH/data/soul.mp3" ]; then
    make_mp3 "$SCRATCH/data/soul.mp3" 30 || fail "cannot make an MP3 fixture"
  fi
}

# make_mp3 PATH SECONDS: a quiet stereo tone at 44100 Hz.
make_mp3() {
  ffmpeg -nostdin -hide_banner -loglevel error -f lavfi \
    -i "sine=frequency=220:duration=$2" -af "volume=0.1" -ac 2 -ar 44100 \
    -c:a libmp3lame -b:a 64k -y "$1"
}

# Starts a private X server of SCREEN_W x SCREEN_H and exports DISPLAY.
start_xvfb() {
  local fdfile="$SCRATCH/xvfb.display"
  rm -f "$fdfile"
  # -noreset: without it the server resets whenever its last client leaves
  # and refuses connections meanwhile (xdotool connects and leaves all the time).
  Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp -noreset 3>"$fdfile" \
    >/dev/null 2>&1 &
  XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    if [ -s "$fdfile" ]; then
      export DISPLAY=":$(head -n1 "$fdfile")"
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    sleep 0.1
  done
  fail "Xvfb did not start"
}

# Starts the demo in the scratch folder; extra arguments are env assignments.
start_demo() {
  (cd "$SCRATCH" && exec env "$@" "$DEMO" >"$SCRATCH/demo.out" 2>"$SCRATCH/demo.err") &
  DEMO_PID=$!
}

# wait_exit SECONDS: waits for the demo to end and sets EXIT_CODE.
wait_exit() {
  local deadline=$((SECONDS + $1))
  while kill -0 "$DEMO_PID" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && fail "the demo did not end within $1 s"
    sleep 0.1
  done
  wait "$DEMO_PID"
  EXIT_CODE=$?
  DEMO_PID=""
}

demo_running() { [ -n "$DEMO_PID" ] && kill -0 "$DEMO_PID" 2>/dev/null; }

# find_window TITLE SECONDS: prints the id of the window with exactly this
# title once it is mapped.
find_window() {
  local deadline=$((SECONDS + $2)) id
  while [ $SECONDS -lt $deadline ]; do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)"
    if [ -n "$id" ]; then
      # SDL takes the keyboard focus a moment after the window maps; keys
      # sent before that are lost.
      sleep 0.5
      echo "$id"
      return 0
    fi
    demo_running || return 1
    sleep 0.1
  done
  return 1
}

window_exists() { xdotool search --name "^$1\$" >/dev/null 2>&1; }

# window_geometry ID: prints "WIDTHxHEIGHT+X+Y".
window_geometry() {
  local info w h x y
  info="$(xwininfo -id "$1")" || return 1
  w="$(awk '/^ *Width:/ {print $2}' <<<"$info")"
  h="$(awk '/^ *Height:/ {print $2}' <<<"$info")"
  x="$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")"
  y="$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")"
  echo "${w}x${h}+${x}+${y}"
}

# send_key ID KEY...: focuses the window and presses each key through XTEST,
# held down for a moment as a hand would: the demo reads keys in the frames
# between messages, so a press and release queued together are never seen.
send_key() {
  local id="$1" key; shift
  xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id" 2>/dev/null
  for key in "$@"; do
    xdotool keydown "$key" 2>/dev/null
    sleep 0.2
    xdotool keyup "$key" 2>/dev/null
  done
}

# find_message_box SECONDS: prints the id of the newest SDL message box.
# Message boxes carry no WM_CLASS (xwininfo shows "()"), which is how they
# differ from the demo's window.
find_message_box() {
  local deadline=$((SECONDS + $1)) id
  while [ $SECONDS -lt $deadline ]; do
    id="$(xwininfo -root -tree 2>/dev/null | awk '/^ +0x[0-9a-f]+ ".*": \(\)/ {print $1}' | tail -n1)"
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    demo_running || return 1
    sleep 0.1
  done
  return 1
}

# answer_message_box ID KEY: Return answers OK or Yes, Escape answers No.
answer_message_box() {
  xdotool key --window "$1" "$2" 2>/dev/null
}

window_title() { xdotool getwindowname "$1" 2>/dev/null; }

expect_exit() {
  [ "$EXIT_CODE" = "$1" ] || fail "exit code $EXIT_CODE, expected $1"
}

expect_stderr() {
  grep -qF -- "$1" "$SCRATCH/demo.err" || fail "standard error lacks: $1"
}

# A window maps before the demo has finished loading into it, and on a busy
# machine a key pressed that early can be lost. The helpers below press again
# only while the key's effect has not shown, so a press is never doubled.

# window_gone ID: true once the window no longer exists.
window_gone() { ! xwininfo -id "$1" >/dev/null 2>&1; }

# toggle_mode ID: presses F1 until the window is torn down, then prints the id
# of the re-created window titled "Tessaline" once it is mapped.
toggle_mode() {
  local old="$1" deadline=$((SECONDS + 60)) next=0 id
  while ! window_gone "$old"; do
    [ $SECONDS -ge $deadline ] && return 1
    demo_running || return 1
    if [ $SECONDS -ge $next ]; then send_key "$old" F1; next=$((SECONDS + 5)); fi
    sleep 0.2
  done
  while [ $SECONDS -lt $deadline ]; do
    id="$(xdotool search --onlyvisible --name '^Tessaline$' 2>/dev/null | head -n1)"
    if [ -n "$id" ] && [ "$id" != "$old" ]; then
      sleep 0.5
      echo "$id"
      return 0
    fi
    demo_running || return 1
    sleep 0.1
  done
  return 1
}

# quit_with_escape ID SECONDS: presses Escape until the demo ends, then sets
# EXIT_CODE as wait_exit does.
quit_with_escape() {
  local id="$1" deadline=$((SECONDS + $2)) next=0
  while demo_running; do
    [ $SECONDS -ge $deadline ] && fail "the demo did not end within $2 s of Escape"
    if [ $SECONDS -ge $next ]; then send_key "$id" Escape; next=$((SECONDS + 5)); fi
    sleep 0.1
  done
  wait_exit 1
}
