# Before any window: an audio driver that cannot be opened gives "Error: Could
# not init", a missing data/soul.mp3 gives "Error: Could not load the mp3 file";
# each in a box captioned "Error" and on standard error, exit code 1; also
# when data/soul.mp3 is a FIFO, a folder or a device, never a hang.
source "$(dirname "$0")/lib.sh"
make_scratch
start_xvfb

# check_failure ENV MESSAGE
check_failure() {
  start_demo "$1"
  local box
  box="$(find_message_box 20)" || fail "no message box for: $2"
  [ "$(window_title "$box")" = "Error" ] || fail "box caption '$(window_title "$box")'"
  window_exists Morvel && fail "a demo window exists before: $2"
  answer_message_box "$box" Return
  wait_exit 10
  expect_exit 1
  expect_stderr "$2"
}

check_failure SDL_AUDIODRIVER=no_such_driver "Error: Could not init"

rm "$SCRATCH/data/soul.mp3"
check_failure SDL_AUDIODRIVER=dummy "Error: Could not load the mp3 file"

# A file that is not music at all fails the same way.
printf 'not an mp3' >"$SCRATCH/data/soul.mp3"
check_failure SDL_AUDIODRIVER=dummy "Error: Could not load the mp3 file"

# So do a FIFO (which would block a reader for ever), a folder and a device.
for kind in fifo folder device; do
  rm -rf "$SCRATCH/data/soul.mp3"
  case $kind in
    fifo) mkfifo "$SCRATCH/data/soul.mp3" ;;
    folder) mkdir "$SCRATCH/data/soul.mp3" ;;
    device) ln -s /dev/zero "$SCRATCH/data/soul.mp3" ;;
  esac
  check_failure SDL_AUDIODRIVER=dummy "Error: Could not load the mp3 file"
done
pass
