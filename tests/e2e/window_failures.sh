# A window that cannot be had ends the demo with exit code 1 and its message,
# never with the code of a normal end.
source "$(dirname "$0")/lib.sh"
make_scratch

# No display at all: the window system cannot start. No box can be shown
# either, so the text must reach standard error.
start_demo -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy
wait_exit 20
expect_exit 1
expect_stderr "Failed To Register The Window Class."

# SDL's dummy video driver has no GL: no fullscreen window can be had, so the
# viewer is asked whether to play in a window. That driver cannot show the
# question (it goes to standard error), which then takes the answer that keeps
# the show going; a window cannot be had either.
start_xvfb
start_demo SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
wait_exit 20
expect_exit 1
expect_stderr "The Requested Fullscreen Mode Is Not Supported By"
expect_stderr "Use Windowed Mode Instead?"
expect_stderr "Window Creation Error."
window_exists Morvel && fail "a window is left"
pass
