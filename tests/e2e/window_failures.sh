# A window that cannot be had ends the demo with exit code 1 and its message;
# declining windowed mode at the question ends it with 0.
source "$(dirname "$0")/lib.sh"
make_scratch

# No display at all: the window system cannot start; the box cannot be shown
# either, so the text must reach standard error.
start_demo -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy
wait_exit 20
expect_exit 1
expect_stderr "Failed To Register The Window Class."

# SDL's dummy video driver has no GL: no fullscreen window can be had, so the
# viewer is asked whether to play in a window.
start_xvfb
ask_and_answer() {  # KEY: answers the question
  start_demo SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
  local box
  box="$(find_message_box 20)" || fail "no windowed-mode question"
  [ "$(window_title "$box")" = "Tessaline" ] || fail "question caption '$(window_title "$box")'"
  answer_message_box "$box" "$1"
  # Either answer leads to one more box: why the show ends.
  local next=""
  local deadline=$((SECONDS + 20))
  while [ $SECONDS -lt $deadline ]; do
    next="$(find_message_box 1)" && [ "$next" != "$box" ] && break
    next=""
    sleep 0.1
  done
  [ -n "$next" ] || fail "no message after answering $1"
  [ "$(window_title "$next")" = "ERROR" ] || fail "caption '$(window_title "$next")'"
  answer_message_box "$next" Return
  wait_exit 10
}

# No: the viewer chose to end.
ask_and_answer Escape
expect_exit 0
expect_stderr "Use Windowed Mode Instead?"
expect_stderr "Program Will Now Close."

# Yes: a window cannot be had either.
ask_and_answer Return
expect_exit 1
expect_stderr "Window Creation Error."
pass
