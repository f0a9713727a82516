# Escape does nothing while the window is minimised; once it is restored with
# Escape still held, the demo ends with 0. There is no window manager under
# Xvfb, so the test sets the window state a manager would (_NET_WM_STATE_HIDDEN).
source "$(dirname "$0")/lib.sh"
make_scratch
start_xvfb
start_demo SDL_AUDIODRIVER=dummy

id="$(find_window Morvel 20)" || fail "no window titled Morvel"
id="$(toggle_mode "$id")" || fail "no window titled Tessaline"  # windowed, as a viewer would minimise it

xprop -id "$id" -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_HIDDEN
sleep 0.5
xdotool windowfocus --sync "$id" 2>/dev/null
xdotool keydown Escape
sleep 1.5
demo_running || fail "Escape ended the demo while minimised"

xprop -id "$id" -f _NET_WM_STATE 32a -set _NET_WM_STATE ""
wait_exit 10
xdotool keyup Escape
expect_exit 0
pass
