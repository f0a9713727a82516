#!/usr/bin/env bash
# tessaline-capture --from, --segment, --join and --lossless: frames after a
# fast-forward equal the frames of a capture drawn from the start (decoded
# frame checksums of lossless videos), four joined segments equal a one-piece
# capture, the soundtrack follows, and bad input is refused with exit 2 and
# no file left behind.
source "$(dirname "$0")/capture_common.bash"

show="$scratch/show"
make_show_dir "$show"
cd "$show"

# Decoded picture checksums only (ffmpeg's framemd5 without its timestamps).
frame_sums() {
  ffmpeg -hide_banner -loglevel error -nostdin -i "$1" -map 0:v:0 -f framemd5 - |
    grep -v '^#' | awk -F, '{ gsub(/ /, "", $6); print $6 }'
}
frames_of() {
  ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
    -of csv=p=0 "$1"
}
duration_of() {  # duration_of FILE STREAM: the end of its last packet, in seconds
  ffprobe -v error -select_streams "$2" -show_entries packet=pts_time,duration_time \
    -of csv=p=0 "$1" | awk -F, 'NF >= 2 && $1 != "N/A" { end = $1 + $2 } END { print end + 0 }'
}
common=(--fps 10 --size 160x120)

# The reference: every frame drawn, from the start to 80 s (frames 1 to 800).
run 0 --out whole.mkv --lossless --to 80 "${common[@]}"
frame_sums whole.mkv >whole.sums
[ "$(wc -l <whole.sums)" -eq 800 ] || fail "whole.mkv holds $(wc -l <whole.sums) frames, not 800"

# From several times, each inside another scene slot, isosurface and dot
# fountain slots included: the frames from there on are the reference's.
for from in 0.05 14.3 33.33 57 69.2; do
  run 0 --out "from_$from.mkv" --lossless --from "$from" --to 80 "${common[@]}"
  first="$(awk -v t="$from" 'BEGIN { f = t * 10; k = int(f); if (k < f) k++; if (k < 1) k = 1; print k }')"
  tail -n +"$first" whole.sums >expected.sums
  frame_sums "from_$from.mkv" >got.sums
  cmp -s expected.sums got.sums || fail "--from $from: frames differ from a capture from the start"
  # The soundtrack is the matching part: as long as the picture.
  video="$(duration_of "from_$from.mkv" v:0)"
  audio="$(duration_of "from_$from.mkv" a:0)"
  awk -v v="${video:-0}" -v a="${audio:-0}" 'BEGIN { d = v - a; exit !(d < 0.1 && d > -0.1) }' ||
    fail "--from $from: picture $video s, sound $audio s"
done
# Later in the show (isosurface slots 8, 10, 11 and the last slot) on a short stretch.
run 0 --out late.mkv --lossless --from 100 --to 200 "${common[@]}"
frame_sums late.mkv >late.sums
run 0 --out late_from.mkv --lossless --from 150.35 --to 200 "${common[@]}"
frame_sums late_from.mkv >got.sums
tail -n +505 late.sums >expected.sums  # frame 1504 is the 505th of frames 1000 to 2000
cmp -s expected.sums got.sums || fail "--from 150.35: frames differ from --from 100's"

# Four segments joined, in any order, equal the one-piece capture exactly.
for i in 1 2 3 4; do
  run 0 --out "part$i.mkv" --lossless --segment "$i/4" --to 80 "${common[@]}"
done
[ "$(frames_of part1.mkv)" -eq 200 ] || fail "part 1 of 4 holds $(frames_of part1.mkv) frames"
run 0 --join part3.mkv part1.mkv part4.mkv part2.mkv --out joined.mkv
frame_sums joined.mkv >joined.sums
cmp -s whole.sums joined.sums || fail "the joined segments differ from the one-piece capture"
audio="$(duration_of joined.mkv a:0)"
awk -v a="${audio:-0}" 'BEGIN { exit !(a > 79.9 && a < 80.1) }' ||
  fail "joined soundtrack lasts $audio s, not 80"

# H.264 segments: each starts on a key frame; the join has every frame.
for i in 1 2 3; do run 0 --out "h$i.mp4" --segment "$i/3" --to 30 "${common[@]}"; done
for i in 1 2 3; do
  key="$(ffprobe -v error -select_streams v:0 -read_intervals '%+#1' -show_entries frame=key_frame \
        -of csv=p=0 "h$i.mp4" | head -1)"
  [ "${key%,}" = "1" ] || fail "segment $i/3 does not start on a key frame ($key)"
done
run 0 --join h1.mp4 h2.mp4 h3.mp4 --out hjoined.mp4
[ "$(frames_of hjoined.mp4)" -eq 300 ] || fail "the H.264 join holds $(frames_of hjoined.mp4) frames"

# Bad input: a clear message, exit 2, no output and no partial file.
run 2 --out x.mp4 --from 300 "${common[@]}"
expect_in "$scratch/err" "--from 300 is after the show's last frame"
run 2 --out x.mp4 --from 50 --to 40
expect_in "$scratch/err" "--from 50 is after --to 40"
run 2 --png d --at 10 --from 20
expect_in "$scratch/err" "--at 10 is before --from 20"
for segment in 0/4 5/4 4 a/4 1/0; do
  run 2 --out x.mp4 --segment "$segment"
  expect_in "$scratch/err" "--segment wants i/N"
done
run 2 --out x.mp4 --segment 1/9 --to 0.5 "${common[@]}"
expect_in "$scratch/err" "more parts than frames"
run 2 --out x.mp4 --lossless
expect_in "$scratch/err" "name the video .mkv"
run 2 --join part1.mkv part2.mkv part4.mkv --out x.mkv
expect_in "$scratch/err" "frames 401 to 600 are missing"
run 2 --join part1.mkv part2.mkv part3.mkv --out x.mkv
expect_in "$scratch/err" "frames 601 to 800 are missing"
run 2 --join part1.mkv part2.mkv part2.mkv part3.mkv part4.mkv --out x.mkv
expect_in "$scratch/err" "overlaps another part"
run 2 --join part1.mkv part2.mkv h3.mp4 --out x.mkv
expect_in "$scratch/err" "do not belong together"
run 2 --join part1.mkv whole.mkv --out x.mkv
expect_in "$scratch/err" "whole.mkv is not a part made with --segment"
run 2 --join part1.mkv gone.mkv --out x.mkv
expect_in "$scratch/err" "the part gone.mkv is missing"
run 2 --join part1.mkv part2.mkv part3.mkv part4.mkv --out x.mp4
expect_in "$scratch/err" "name the video .mkv"
run 2 --join part1.mkv
expect_in "$scratch/err" "--join needs --out"
[ ! -e x.mp4 ] && [ ! -e x.mkv ] || fail "output written for bad input"
no_partial_files "$show"

# A join whose encoder fails leaves nothing behind.
mkdir -p "$scratch/fakebin"
printf '#!/bin/sh\nfor a; do case "$a" in *.part-*) echo junk >"$a";; esac; done\necho "fake join fails" >&2\nexit 1\n' \
  >"$scratch/fakebin/ffmpeg"
chmod +x "$scratch/fakebin/ffmpeg"
code=0
PATH="$scratch/fakebin:$PATH" "$tool" --join part1.mkv part2.mkv part3.mkv part4.mkv --out y.mkv \
  >"$scratch/out" 2>"$scratch/err" || code=$?
[ "$code" -eq 1 ] || fail "failing join: exit $code"
expect_in "$scratch/err" "fake join fails"
[ ! -e y.mkv ] || fail "y.mkv written by a failed join"
no_partial_files "$show"
echo "capture from, segments and join: ok"
