# A 20 ms tap is never lost, even while F1's reload runs (no frames for a few
# hundred milliseconds): after F1 to windowed mode, a tap of F1 as soon as the
# new window maps toggles back to fullscreen, exactly once; a tap of Escape
# as soon as that window maps ends the demo with 0.
source "$(dirname "$0")/lib.sh"
make_scratch
start_xvfb
start_demo SDL_AUDIODRIVER=dummy

# tap ID KEY: a quick press and release, far shorter than a hand's.
tap() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null
  xdotool keydown "$2" 2>/dev/null
  sleep 0.02
  xdotool keyup "$2" 2>/dev/null
}

# next_window OLD: prints the id of the first mapped "Tessaline" window
# other than OLD, as soon as it maps (while it is still loading).
next_window() {
  local deadline=$((SECONDS + 60)) id
  while [ $SECONDS -lt $deadline ]; do
    id="$(xdotool search --onlyvisible --name '^Tessaline$' 2>/dev/null | head -n1)"
    if [ -n "$id" ] && [ "$id" != "$1" ]; then echo "$id"; return 0; fi
    demo_running || return 1
    sleep 0.02
  done
  return 1
}

id="$(find_window Morvel 30)" || fail "no window titled Morvel"
sleep 1
send_key "$id" F1
windowed="$(next_window "$id")" || fail "no window after F1"
tap "$windowed" F1
full="$(next_window "$windowed")" || fail "the F1 tap during the reload was lost"
geometry="$(window_geometry "$full")"
tap "$full" Escape
wait_exit 30
expect_exit 0
# One toggle per tap: back in fullscreen, not on to a third window.
[ "$geometry" = "${SCREEN_W}x${SCREEN_H}+0+0" ] || fail "after the tap the window is $geometry"
pass
