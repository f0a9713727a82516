#!/usr/bin/env bash
# tessaline-capture --png, --slots, --contact-sheet and --bench: stills that
# repeat byte for byte, the show's last frame as the limit for --at, the slot
# schedule, the contact sheet's layout and the frame-time table.
source "$(dirname "$0")/capture_common.bash"

show="$scratch/show"
make_show_dir "$show"
cd "$show"

# The same stills twice are the same bytes, whatever order the times come in.
run 0 --png first --at 2,0.5,1.25 --fps 30
expect_in "$scratch/out" "first/still_0.5s.png"
run 0 --png second --at 1.25,2,0.5 --fps 30
for t in 0.5 1.25 2; do
  [ -f "first/still_${t}s.png" ] || fail "still_${t}s.png missing"
  cmp -s "first/still_${t}s.png" "second/still_${t}s.png" || fail "still_${t}s.png differs between runs"
  [ "$(probe "first/still_${t}s.png" v:0 width,height)" = "800,600" ] || fail "still size"
done
no_partial_files "$show"

# Another size with supersampling: the picture at the asked size.
run 0 --png small --at 1 --size 320x240 --supersample 3
[ "$(probe small/still_1s.png v:0 width,height)" = "320,240" ] || fail "supersampled still size"

# A time after the show's last frame is an error, found before rendering; the
# last frame itself is fine and the frame after it is not.
run 2 --png late --at 3,500 --fps 2
expect_in "$scratch/err" "--at 500 is after the show's last frame"
[ ! -e late ] || fail "stills made although a time was after the show's end"
last="$(sed -n 's/.*(frame [0-9]*, at \([0-9.]*\) s at 2 fps).*/\1/p' "$scratch/err")"
[ -n "$last" ] || fail "the message does not name the last frame's time"
run 0 --png late --at "$last" --fps 2 --size 160x120
[ -f "late/still_${last}s.png" ] || fail "no still of the show's last frame"
after="$(awk -v t="$last" 'BEGIN { printf "%.1f", t + 0.5 }')"
run 2 --png late --at "$after" --fps 2
run 2 --png late --at 5 --to 4
expect_in "$scratch/err" "after --to 4"

# The slot schedule: one line per scene slot, back to back from frame 1, the
# last slot ending on the show's last frame (the limit --at named above).
run 0 --slots --fps 2
slots="$(grep -vc '^#' "$scratch/out")"
[ "$slots" -ge 1 ] || fail "--slots listed no slot"
awk -v last="$last" '
  /^#/ { next }
  { if ($1 != n || $2 != (n ? end + 1 : 1) || $3 < $2 || NF < 7) bad = 1; end = $3; to = $5; n++ }
  END { exit !(bad == 0 && to == last) }' "$scratch/out" ||
  fail "--slots: slots not back to back up to the last frame: $(cat "$scratch/out")"

# Contact sheet: a labelled thumbnail per slot, five to a row, under a title.
run 0 --contact-sheet sheet.png --fps 4 --size 320x240
rows=$(( (slots + 4) / 5 ))
[ "$(probe sheet.png v:0 width,height)" = "1672,$(( 40 + rows * 280 ))" ] ||
  fail "contact sheet size $(probe sheet.png v:0 width,height)"
expect_in "$scratch/err" "$slots slots"

# Bench: one row per slot reached, the whole, start-up and peak memory.
run 0 --bench --fps 10 --to 30 --size 160x120
for row in "    0 " "    1 " "    2 " "  all " "start-up " "peak memory "; do
  expect_in "$scratch/out" "$row"
done
if grep -q "^    3 " "$scratch/out"; then fail "bench went past --to"; fi

# On a terminal the progress bar appears once the run lasts a moment.
start=$(date +%s)
script -qec "'$tool' --png tty --at 60 --fps 30 --size 160x120" "$scratch/tty" >/dev/null ||
  fail "capture under a terminal failed"
elapsed=$(( $(date +%s) - start ))
expect_in "$scratch/tty" "Wrote 1 still(s)"
if [ "$elapsed" -ge 3 ]; then
  expect_in "$scratch/tty" "frames  slot"
  expect_in "$scratch/tty" "left"
fi
echo "capture stills: ok"
