# F1 re-creates the window in the other mode with the title "Tessaline"
# (windowed: 800 x 600 client at the top-left corner), and again back to
# fullscreen; the show goes on through both and Escape still ends it with 0.
source "$(dirname "$0")/lib.sh"
make_scratch
start_xvfb
start_demo SDL_AUDIODRIVER=dummy

id="$(find_window Morvel 20)" || fail "no window titled Morvel"
id="$(toggle_mode "$id")" || fail "no window titled Tessaline after F1"
sleep 0.5
geometry="$(window_geometry "$id")"
[ "$geometry" = "800x600+0+0" ] || fail "windowed mode gave $geometry"
window_exists Morvel && fail "the first window is still there"

sleep 1
demo_running || fail "the show stopped after F1"
id="$(toggle_mode "$id")" || fail "no window after the second F1"
geometry="$(window_geometry "$id")"
[ "$geometry" = "${SCREEN_W}x${SCREEN_H}+0+0" ] || fail "second F1 gave $geometry, not fullscreen"

demo_running || fail "the show stopped"
quit_with_escape "$id" 10
expect_exit 0
pass
