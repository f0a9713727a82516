# Escape and F1 pressed together, both seen by the same frame: the show ends,
# but only after the window has been made once more, in the other mode; then
# that window goes too and the exit code is 0.
source "$(dirname "$0")/lib.sh"
make_scratch
start_xvfb
start_demo SDL_AUDIODRIVER=dummy
id="$(find_window Morvel 60)" || fail "no window titled Morvel"
xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id" 2>/dev/null

# Both presses must reach the loop before it next looks at the keys, as when
# a hand presses both within one frame: the demo is held still meanwhile, and
# takes both key-downs from the server when it goes on.
kill -STOP "$DEMO_PID"
xdotool keydown F1 2>/dev/null
xdotool keydown Escape 2>/dev/null
sleep 0.2
xdotool keyup Escape 2>/dev/null
xdotool keyup F1 2>/dev/null

# Every top-level window shown from here on is logged.
stdbuf -oL xev -root -event substructure >"$SCRATCH/xev.log" 2>/dev/null &
XEV_PID=$!
sleep 0.5
kill -CONT "$DEMO_PID"
wait_exit 60
sleep 0.3
kill "$XEV_PID" 2>/dev/null
wait "$XEV_PID" 2>/dev/null

expect_exit 0
shown="$(grep -c '^MapNotify' "$SCRATCH/xev.log")"
[ "$shown" = 1 ] || fail "$shown windows shown after the keys, expected the one re-created window"
window_exists Tessaline && fail "the re-created window is left"
window_exists Morvel && fail "the first window is left"
pass
