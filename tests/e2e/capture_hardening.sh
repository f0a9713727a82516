#!/usr/bin/env bash
# tessaline-capture from outside, where it used to go wrong: a damaged or
# incomplete show is refused unless --keep-going (and never opens a message
# box, even with a display), a parent that ignores SIGCHLD cannot turn a
# failed encode into a success, a stalled encoder is stopped, the encoder
# runs at a lower priority than the capture itself, a planted link
# at the temporary name is refused, an output that is a folder fails before
# the first frame, SIGHUP stops it like Ctrl-C, and "a:b.mp4" is a file.
source "$(dirname "$0")/capture_common.bash"
corpus="$(cd "$(dirname "$0")/../fuzz/corpus" && pwd)"

show="$scratch/show"
make_show_dir "$show"
cd "$show"
small=(--fps 10 --size 160x120)

# A display is there: a model that fails to load must still not open a box
# (the run would then wait for a click; the timeout would end it with 124).
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 1 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$scratch/display")"

# Damaged and missing files: named on stderr, exit 1, nothing written.
cp "$corpus/tga/huge_image_header_16384_square_32.tga" BG.tga
rm data/tris2.md2
code=0
timeout 120 "$tool" --png stills --at 1 "${small[@]}" >"$scratch/out" 2>"$scratch/err" || code=$?
[ "$code" -eq 1 ] || fail "damaged show: exit $code, expected 1"
expect_in "$scratch/err" "File BG.tga is damaged (16384 x 16384 pixels"
expect_in "$scratch/err" "data/tris2.md2"
expect_in "$scratch/err" "nothing written"
[ ! -e stills ] || fail "a refused capture left the stills folder"
code=0
timeout 120 "$tool" --png stills --at 1 --keep-going "${small[@]}" >"$scratch/out" 2>"$scratch/err" || code=$?
[ "$code" -eq 0 ] || fail "--keep-going: exit $code, expected 0"
expect_in "$scratch/err" "--keep-going: rendering with the demo's fallbacks"
[ -s stills/still_1s.png ] || fail "--keep-going wrote no still"
rm -rf BG.tga stills
ln -sf "$build/data/tris2.md2" data/tris2.md2

# fake_ffmpeg NAME BODY: an encoder stand-in in $scratch/NAME/ffmpeg.
fake_ffmpeg() {
  mkdir -p "$scratch/$1"
  printf '#!/bin/sh\n%s\n' "$2" >"$scratch/$1/ffmpeg"
  chmod +x "$scratch/$1/ffmpeg"
}

# A parent that ignores SIGCHLD, and an encoder that takes every frame and fails.
fake_ffmpeg failing 'cat >/dev/null; echo "fake encoder failed late" >&2; exit 3'
code=0
PATH="$scratch/failing:$PATH" perl -e '$SIG{CHLD} = "IGNORE"; exec @ARGV or die' -- \
  "$tool" --out ignored.mp4 "${small[@]}" --to 1 >"$scratch/out" 2>"$scratch/err" || code=$?
[ "$code" -eq 1 ] || fail "failed encode under an ignored SIGCHLD: exit $code"
[ ! -e ignored.mp4 ] || fail "ignored.mp4 written by a failed encode"
no_partial_files "$show"

# An encoder that takes every frame, then hangs: stopped after its time, exit 1.
fake_ffmpeg stalling 'cat >/dev/null; exec sleep 600'
code=0
started=$SECONDS
PATH="$scratch/stalling:$PATH" timeout 180 "$tool" --out stalled.mp4 "${small[@]}" --to 1 \
  >"$scratch/out" 2>"$scratch/err" || code=$?
[ "$code" -eq 1 ] || fail "stalled encoder: exit $code"
expect_in "$scratch/err" "did not finish within"
echo "stalled encoder stopped after $((SECONDS - started)) s"
[ ! -e stalled.mp4 ] || fail "stalled.mp4 written"
no_partial_files "$show"
pgrep -f "^sleep 600$" >/dev/null && [ "$(pgrep -f '^sleep 600$' | xargs -I{} readlink /proc/{}/cwd | grep -c "^$show$")" -gt 0 ] &&
  fail "the stalled encoder was left running"

# The encoder runs ten nice steps below the capture, whose own threads keep
# their priority.
real_ffmpeg="$(command -v ffmpeg)"
fake_ffmpeg lowered "echo \"\$(nice) \$(sed 's/.*) //' /proc/\$PPID/stat | cut -d' ' -f17)\" >'$scratch/nice'
exec '$real_ffmpeg' \"\$@\""
PATH="$scratch/lowered:$PATH" run 0 --out lowered.mp4 "${small[@]}" --to 1
own=$(nice)
expected=$((own + 10 > 19 ? 19 : own + 10))
[ "$(cat "$scratch/nice")" = "$expected $own" ] ||
  fail "encoder and capture nice: $(cat "$scratch/nice"), expected $expected $own"
[ -s lowered.mp4 ] || fail "no video from the lowered encoder"

# A link planted at the temporary name (the pid is the wrapper's, kept by exec).
echo "not to be touched" >"$scratch/target"
code=0
sh -c 'ln -s "$1" ".planted.mp4.part-$$" && exec "$2" --out planted.mp4 --fps 10 --size 160x120 --to 1' \
  sh "$scratch/target" "$tool" >"$scratch/out" 2>"$scratch/err" || code=$?
[ "$code" -eq 1 ] || fail "planted link: exit $code"
[ "$(cat "$scratch/target")" = "not to be touched" ] || fail "the planted link was followed"
[ ! -e planted.mp4 ] || fail "planted.mp4 written"
rm -f .planted.mp4.part-*

# An output that is a folder: refused before anything is drawn.
mkdir folder.mp4
run 1 --out folder.mp4 "${small[@]}" --to 1
expect_in "$scratch/err" "cannot write folder.mp4: it is a folder"
grep -q "Wrote" "$scratch/err" && fail "frames drawn for a folder output"
run 1 --contact-sheet folder.mp4 "${small[@]}"
expect_in "$scratch/err" "it is a folder"

# SIGHUP is an interrupt: 130, no file.
"$tool" --out hungup.mp4 "${small[@]}" >"$scratch/out" 2>"$scratch/err" &
pid=$!
sleep 2
kill -HUP "$pid"
code=0
wait "$pid" || code=$?
[ "$code" -eq 130 ] || fail "SIGHUP: exit $code, expected 130"
[ ! -e hungup.mp4 ] || fail "hungup.mp4 exists after SIGHUP"
no_partial_files "$show"

# A name with a colon is a file, not an ffmpeg protocol.
run 0 --out a:b.mp4 "${small[@]}" --to 0.5
[ "$(probe ./a:b.mp4 v:0 codec_name)" = "h264" ] || fail "a:b.mp4 is not the video"
echo "capture hardening: ok"
