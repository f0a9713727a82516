# The demo opens fullscreen as "Morvel" (a desktop-sized window, never a mode
# change), plays on, and Escape ends it with exit code 0.
source "$(dirname "$0")/lib.sh"
make_scratch
start_xvfb
start_demo SDL_AUDIODRIVER=dummy

id="$(find_window Morvel 20)" || fail "no window titled Morvel"
geometry="$(window_geometry "$id")"
[ "$geometry" = "${SCREEN_W}x${SCREEN_H}+0+0" ] || fail "fullscreen window is $geometry"
[ "$(xdpyinfo | awk '/dimensions:/ {print $2}')" = "${SCREEN_W}x${SCREEN_H}" ] ||
  fail "the screen's size changed"
sleep 1
demo_running || fail "the demo ended by itself"

quit_with_escape "$id" 10
expect_exit 0
window_exists Morvel && fail "the window outlived the demo"
pass
