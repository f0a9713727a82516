#!/usr/bin/env bash
# tessaline-capture --out: frame counts, sizes, rates and the soundtrack in the
# videos it writes, the whole show ending the capture, and the failures that
# must leave no file behind.
source "$(dirname "$0")/capture_common.bash"

show="$scratch/show"
make_show_dir "$show"
cd "$show"

# The first seconds at a low rate: 3 s at 12 fps is 36 frames, with sound.
run 0 --out clip.mp4 --fps 12 --to 3
[ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "stderr is not a terminal: one summary line expected"
expect_in "$scratch/err" "Wrote clip.mp4: 36 frames"
[ "$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
      -of csv=p=0 clip.mp4)" = "36" ] || fail "clip.mp4 does not hold 36 frames"
[ "$(probe clip.mp4 v:0 codec_name,width,height,r_frame_rate)" = "h264,800,600,12/1" ] ||
  fail "clip.mp4 video: $(probe clip.mp4 v:0 codec_name,width,height,r_frame_rate)"
[ "$(probe clip.mp4 a:0 codec_name)" = "aac" ] || fail "clip.mp4 has no AAC audio stream"
audio="$(probe clip.mp4 a:0 duration)"
awk -v d="$audio" 'BEGIN { exit !(d > 2.9 && d < 3.1) }' || fail "audio lasts $audio s, not 3"
no_partial_files "$show"

# The video shows the very frames the stills show, the right way up and in
# the right colours: frame 30 (2.5 s at 12 fps) is the video's frame 29.
run 0 --png compare --at 2.5 --fps 12
ffmpeg -hide_banner -loglevel error -nostdin -y -i clip.mp4 -vf "select=eq(n\,29)" \
  -frames:v 1 compare/video.png
psnr="$(ffmpeg -hide_banner -nostdin -i compare/video.png -i compare/still_2.5s.png \
  -lavfi psnr -f null - 2>&1 | sed -n 's/.*average:\([0-9.inf]*\).*/\1/p')"
[ -n "$psnr" ] || fail "no PSNR between the still and the video frame"
[ "$psnr" = "inf" ] || awk -v p="$psnr" 'BEGIN { exit !(p > 30) }' ||
  fail "the video's frame 29 is not the still at 2.5 s (PSNR $psnr dB)"

# A 59.94 fps rate, another size and supersampling: one second is 59 frames.
run 0 --out ntsc.mov --fps 60000/1001 --to 1 --size 320x240 --supersample 2
[ "$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
      -of csv=p=0 ntsc.mov)" = "59" ] || fail "ntsc.mov does not hold 59 frames"
[ "$(probe ntsc.mov v:0 width,height,r_frame_rate)" = "320,240,60000/1001" ] ||
  fail "ntsc.mov video: $(probe ntsc.mov v:0 width,height,r_frame_rate)"
# Matroska too (its millisecond clock rounds the reported rate, so count frames only).
run 0 --out short.mkv --fps 25 --to 0.4 --size 160x120
[ "$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
      -of csv=p=0 short.mkv)" = "10" ] || fail "short.mkv does not hold 10 frames"
[ "$(probe short.mkv a:0 codec_name)" = "aac" ] || fail "short.mkv has no AAC audio stream"

# The whole show: its own end closes the video, exit 0. It lasts the 206.35 s
# of its slots plus up to a frame per slot (each slot ends on a frame).
run 0 --out whole.mp4 --fps 4 --size 160x120
if grep -q warning "$scratch/err"; then fail "the show did not end where expected"; fi
frames="$(sed -n 's/^Wrote whole.mp4: \([0-9]*\) frames.*/\1/p' "$scratch/err")"
[ -n "$frames" ] || fail "no summary line for the whole show"
[ "$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
      -of csv=p=0 whole.mp4)" = "$frames" ] || fail "whole.mp4 does not hold $frames frames"
awk -v n="$frames" 'BEGIN { exit !(n / 4 >= 206.35 && n / 4 <= 206.35 + 15 / 4) }' ||
  fail "the whole show is $frames frames at 4 fps"

# No data/ folder, no soundtrack: clear messages, exit 1.
mkdir -p "$scratch/empty" && cd "$scratch/empty"
run 1 --out x.mp4
expect_in "$scratch/err" "no data/ folder"
mkdir -p data
run 1 --out x.mp4
expect_in "$scratch/err" "data/soul.mp3"
[ ! -e x.mp4 ] || fail "x.mp4 written without a soundtrack"
cd "$show"

# An encoder that fails, at once or after taking some frames: exit 1, the
# reason, an older file of the same name untouched and no partial file.
mkdir -p "$scratch/fakebin"
printf '#!/bin/sh\necho "fake encoder refuses" >&2\nexit 3\n' >"$scratch/fakebin/ffmpeg"
chmod +x "$scratch/fakebin/ffmpeg"
echo "older video" >kept.mp4
code=0
PATH="$scratch/fakebin:$PATH" "$tool" --out kept.mp4 --fps 10 --to 20 >"$scratch/out" 2>"$scratch/err" || code=$?
[ "$code" -eq 1 ] || fail "failing encoder: exit $code"
expect_in "$scratch/err" "fake encoder refuses"
[ "$(cat kept.mp4)" = "older video" ] || fail "the older kept.mp4 was replaced"
no_partial_files "$show"

printf '#!/bin/sh\nhead -c 3000000 >/dev/null\nexit 0\n' >"$scratch/fakebin/ffmpeg"
code=0
PATH="$scratch/fakebin:$PATH" "$tool" --out kept.mp4 --fps 10 --to 20 >"$scratch/out" 2>"$scratch/err" || code=$?
[ "$code" -eq 1 ] || fail "encoder that stops reading: exit $code"
expect_in "$scratch/err" "stopped taking frames"
[ "$(cat kept.mp4)" = "older video" ] || fail "the older kept.mp4 was replaced"
no_partial_files "$show"

mkdir -p "$scratch/nobin"
code=0
PATH="$scratch/nobin" "$tool" --out x.mp4 --fps 10 --to 1 >"$scratch/out" 2>"$scratch/err" || code=$?
[ "$code" -eq 1 ] || fail "no ffmpeg: exit $code"
expect_in "$scratch/err" "cannot start ffmpeg"
[ ! -e x.mp4 ] || fail "x.mp4 written without an encoder"
run 1 --out no/such/folder/x.mp4 --to 1
expect_in "$scratch/err" "cannot write no/such/folder/x.mp4"
no_partial_files "$show"

# Interrupted: exit 130, no video, no partial file, no encoder left running.
"$tool" --out stopped.mp4 >"$scratch/out" 2>"$scratch/err" &
pid=$!
sleep 2
kill -INT "$pid"
code=0
wait "$pid" || code=$?
[ "$code" -eq 130 ] || fail "interrupted capture: exit $code"
[ ! -e stopped.mp4 ] || fail "stopped.mp4 exists after an interrupt"
no_partial_files "$show"
# ffmpeg writes to the temporary file through a descriptor: find it by its
# working directory.
for p in $(pgrep -x ffmpeg || true); do
  [ "$(readlink "/proc/$p/cwd" 2>/dev/null)" = "$show" ] && fail "ffmpeg still running after the interrupt"
done

# Bad arguments: exit 2 with the usage hint.
for args in "" "--out clip.avi" "--out a.mp4 --fps 0" "--out a.mp4 --size 801x600" \
  "--bench --bogus" "--png d" "--out a.mp4 --bench" "--out a.mp4 --to -3"; do
  # shellcheck disable=SC2086
  run 2 $args
  expect_in "$scratch/err" "tessaline-capture --help"
done
run 0 --help
expect_in "$scratch/out" "--contact-sheet"
echo "capture video: ok"
