# Twenty F1 toggles re-create the window and reload everything twenty times;
# what each run loaded is released by the next, so the resident memory after
# the twentieth stays within a few per cent of where it was after the second
# (both in the same display mode).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/scenes_common.bash"
make_scratch
start_xvfb
start_demo SDL_AUDIODRIVER=dummy

id="$(find_window Morvel 30)" || fail "no window titled Morvel"
sleep 2
for i in $(seq 1 20); do
  id="$(toggle_and_wait "$id")" || fail "no window after toggle $i"
  sleep 1
  rss="$(demo_rss_kib)"
  echo "after toggle $i: resident $rss KiB"
  [ "$i" -eq 2 ] && second="$rss"
done
last="$rss"
peak="$(demo_hwm_kib)"
echo "resident after the 2nd toggle $second KiB, after the 20th $last KiB, peak $peak KiB"
limit=$((second + second * 5 / 100))
[ "$last" -le "$limit" ] || fail "resident memory grew from $second KiB to $last KiB"
demo_running || fail "the show stopped"
quit_with_escape "$id" 15
expect_exit 0
pass
