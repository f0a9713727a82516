#!/usr/bin/env bash
# A five-second capture to video and to stills, small and quick: the
# capture's whole path (offscreen show, read-back, writer thread, ffmpeg,
# PNG files) in a run short enough for the sanitizer build too.
source "$(dirname "$0")/capture_common.bash"

show="$scratch/show"
make_show_dir "$show"
cd "$show"
run 0 --out clip.mp4 --fps 10 --to 5 --size 160x120
[ "$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
      -of csv=p=0 clip.mp4)" = "50" ] || fail "clip.mp4 does not hold 50 frames"
run 0 --png stills --at 1,5 --fps 10 --size 160x120
[ -s stills/still_1s.png ] && [ -s stills/still_5s.png ] || fail "stills missing"
no_partial_files "$show"
echo "short capture: ok"
