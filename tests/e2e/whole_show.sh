# The whole show plays from its first frame to its end by itself, with the
# music on SDL's dummy audio driver, and exits with 0 after about 206 seconds.
# Screenshots along the way must show a picture, not a black window.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/scenes_common.bash"
make_scratch
start_xvfb
start_demo SDL_AUDIODRIVER=dummy
started=$SECONDS

id="$(find_window Morvel 30)" || fail "no window titled Morvel"
# Times in seconds of real show time, inside slots that draw bright content
# away from their fades: the tunnel, the house scene, the cube lattice,
# the clouds, the closing scrollers. Each lies a second or more from any dark
# moment, since the screenshot lands a little after the show time it waits
# for (the clouds darken briefly near 125, 128, 130 and 131 s; 132-134 s is
# bright throughout).
dark=0
for at in 35 63 90 133 195; do
  while [ $((SECONDS - started)) -lt $at ]; do
    demo_running || fail "the show ended after $((SECONDS - started)) s"
    sleep 0.5
  done
  mean="$(screen_mean "$id")" || fail "no screenshot at $at s"
  echo "picture at ${at} s: mean brightness $mean"
  at_least "$mean" 0.01 || dark=$((dark + 1))
done
[ $dark -eq 0 ] || fail "$dark screenshots were black"

wait_exit 150
elapsed=$((SECONDS - started))
expect_exit 0
echo "the show ended by itself after $elapsed s"
[ $elapsed -ge 200 ] || fail "the show ended early, after $elapsed s"
pass
