# Closing the window (the window manager's close request) ends the demo with 0,
# in fullscreen and in windowed mode.
source "$(dirname "$0")/lib.sh"
make_scratch
start_xvfb
CLOSE="$BUILD_DIR/tests/support/x11_close_request"
[ -x "$CLOSE" ] || fail "helper $CLOSE not built"

start_demo SDL_AUDIODRIVER=dummy
id="$(find_window Morvel 20)" || fail "no window titled Morvel"
sleep 0.5
"$CLOSE" "$id"
wait_exit 10
expect_exit 0

start_demo SDL_AUDIODRIVER=dummy
id="$(find_window Morvel 20)" || fail "no window titled Morvel"
id="$(toggle_mode "$id")" || fail "no window titled Tessaline"
sleep 0.5
"$CLOSE" "$id"
wait_exit 10
expect_exit 0
pass
