# Under a window manager the fullscreen window is one the manager itself holds
# fullscreen (its _NET_WM_STATE, which the manager rewrites when it takes the
# window, lists _NET_WM_STATE_FULLSCREEN) and covers the screen; F1 gives an
# ordinary 800 x 600 window and back; keys reach the demo and Escape ends it.
source "$(dirname "$0")/lib.sh"
make_scratch
start_xvfb

WM_PID=""
trap '[ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null; cleanup' EXIT
openbox --sm-disable --config-file /dev/null >"$SCRATCH/wm.log" 2>&1 &
WM_PID=$!
for i in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  kill -0 "$WM_PID" 2>/dev/null || fail "the window manager did not start"
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "no window manager"

net_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }

start_demo SDL_AUDIODRIVER=dummy
id="$(find_window Morvel 20)" || fail "no window titled Morvel"
net_state "$id" | grep -q _NET_WM_STATE_FULLSCREEN ||
  fail "the manager does not hold the window fullscreen: $(net_state "$id")"
geometry="$(window_geometry "$id")"
[ "$geometry" = "${SCREEN_W}x${SCREEN_H}+0+0" ] || fail "fullscreen window is $geometry"

id="$(toggle_mode "$id")" || fail "no window titled Tessaline after F1"
sleep 0.5
net_state "$id" | grep -q _NET_WM_STATE_FULLSCREEN && fail "the windowed window is fullscreen"
size="$(window_geometry "$id" | cut -d+ -f1)"
[ "$size" = "800x600" ] || fail "windowed client area is $size"

id="$(toggle_mode "$id")" || fail "no window after the second F1"
net_state "$id" | grep -q _NET_WM_STATE_FULLSCREEN ||
  fail "back in fullscreen the manager does not hold it: $(net_state "$id")"
geometry="$(window_geometry "$id")"
[ "$geometry" = "${SCREEN_W}x${SCREEN_H}+0+0" ] || fail "second F1 gave $geometry"

quit_with_escape "$id" 10
expect_exit 0
pass
