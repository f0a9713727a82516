# F1 during a scene re-creates the window and reloads everything: the show
# carries on in the new window with its textures (a detailed picture, neither
# black nor the flat shapes of untextured surfaces), and Escape still ends it with 0.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/scenes_common.bash"
make_scratch
start_xvfb
start_demo SDL_AUDIODRIVER=dummy

id="$(find_window Morvel 30)" || fail "no window titled Morvel"
# Into the tunnel scene (slot 2 starts 28 s into the show).
sleep 31
before="$(screen_stats "$id")" || fail "no screenshot before F1"
id="$(toggle_and_wait "$id")" || fail "no window after F1"
wait_painted "$id" 30
demo_running || fail "the show stopped after F1"
after="$(screen_stats "$id")" || fail "no screenshot after F1"
echo "picture brightness (mean, deviation): $before before F1, $after after"
read -r mean deviation <<<"$after"
at_least "$mean" 0.02 || fail "black picture after F1"
at_least 0.9 "$mean" || fail "white picture after F1"
at_least "$deviation" 0.04 || fail "flat picture after F1"
grep -q "not found" "$SCRATCH/demo.out" && fail "a resource went missing on reload"
quit_with_escape "$id" 15
expect_exit 0
pass
