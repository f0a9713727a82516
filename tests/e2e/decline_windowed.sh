# Fullscreen cannot be had and the viewer declines to play in a window: the
# demo says "Program Will Now Close." and ends with exit code 0 (the viewer's
# choice, not a failure), trying no window at all.
source "$(dirname "$0")/lib.sh"
make_scratch
start_xvfb

# wait_viewable ID: a box takes keys only once it shows.
wait_viewable() {
  local deadline=$((SECONDS + 30))
  until xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; do
    [ $SECONDS -ge $deadline ] && fail "a message box never showed"
    sleep 0.1
  done
}

# A GL library that cannot be loaded: no GL window can be had, fullscreen
# first, while the X server can still show the question.
start_demo SDL_AUDIODRIVER=dummy SDL_OPENGL_LIBRARY=/nonexistent/libGL.so.1
question="$(find_message_box 30)" || fail "no question about windowed mode"
expect_stderr "The Requested Fullscreen Mode Is Not Supported By"
expect_stderr "Use Windowed Mode Instead?"
grep -qF "Program Will Now Close." "$SCRATCH/demo.err" && fail "the demo closed before the answer"
wait_viewable "$question"
answer_message_box "$question" Escape  # No

# The closing message is written out just before its box shows (a new box may
# reuse the question's window id, so the text tells the two apart).
deadline=$((SECONDS + 30))
until grep -qF "Program Will Now Close." "$SCRATCH/demo.err"; do
  [ $SECONDS -ge $deadline ] && fail "no closing message after the answer"
  demo_running || fail "the demo ended without its closing message"
  sleep 0.1
done
closing="$(find_message_box 30)" || fail "the closing message shows no box"
wait_viewable "$closing"
expect_stderr "Program Will Now Close."
answer_message_box "$closing" Return
wait_exit 20
expect_exit 0
grep -qF "Window Creation Error." "$SCRATCH/demo.err" && fail "a window was tried after the answer"
window_exists Morvel && fail "a window is left"
pass
