# Twenty F1 toggles re-create the window and reload everything twenty times;
# what each run loaded is released by the next, so the bytes the demo holds
# after the twentieth toggle are about those after the second (both in the
# same display mode). A reload loads about 200 MB: keeping even 1.5 MB of it
# (one image's pixels, one model) would add 27 MB over the eighteen toggles
# between the two readings. The limit is 24 MiB because the show itself holds
# more as it plays on, reloads or not (buffers kept for later scenes, the GL
# driver's state for new effects): about 12 MB over its first 90 seconds.
#
# The measure is malloc's own count of bytes in use, read by a probe loaded
# into the demo, at its lowest over a second (the frame's own buffers, the GL
# driver's binned scene among them, come and go by a few MB within a frame).
# The resident size is printed too but is no measure of a leak: it moves by
# several per cent with the allocator's fragmentation and the driver's own
# mappings while the bytes in use stay put.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/scenes_common.bash"
probe_lib="$BUILD_DIR/tests/support/malloc_in_use_probe.so"
[ -f "$probe_lib" ] || fail "no $probe_lib (built with the tests)"
make_scratch
start_xvfb
probe_file="$SCRATCH/malloc_in_use"
start_demo SDL_AUDIODRIVER=dummy LD_PRELOAD="$probe_lib" MALLOC_PROBE_FILE="$probe_file"

# in_use_bytes: the lowest of the probe's next ten counts (about a second).
in_use_bytes() {
  local mark="$SCRATCH/in_use_mark" lowest="" value n deadline
  for n in $(seq 1 10); do
    touch "$mark"
    deadline=$((SECONDS + 10))
    while [ ! "$probe_file" -nt "$mark" ]; do
      [ $SECONDS -ge $deadline ] && return 1
      sleep 0.05
    done
    value="$(cat "$probe_file")"
    if [ -z "$lowest" ] || [ "$value" -lt "$lowest" ]; then lowest="$value"; fi
  done
  echo "$lowest"
}

id="$(find_window Morvel 30)" || fail "no window titled Morvel"
sleep 2
for i in $(seq 1 20); do
  id="$(toggle_and_wait "$id")" || fail "no window after toggle $i"
  sleep 1
  bytes="$(in_use_bytes)" || fail "the probe wrote no count after toggle $i"
  echo "after toggle $i: allocated $bytes bytes, resident $(demo_rss_kib) KiB"
  [ "$i" -eq 2 ] && second="$bytes"
done
last="$bytes"
echo "allocated after the 2nd toggle $second bytes, after the 20th $last bytes"
limit=$((second + 24 * 1024 * 1024))
[ "$last" -le "$limit" ] || fail "allocated memory grew from $second to $last bytes"
demo_running || fail "the show stopped"
quit_with_escape "$id" 15
expect_exit 0
pass
