# Damaged files of the show put beside it as loose files: images cut short,
# with impossible sizes or wrong types, a directory and a FIFO named like
# images, a file too large to be an image, and a broken model. The demo says
# what is wrong (a line on standard output per image, a message box per model
# load), then plays on; Escape ends it with exit code 0.
source "$(dirname "$0")/lib.sh"
make_scratch
corpus="$SOURCE_DIR/tests/fuzz/corpus"

cp "$corpus/tga/dims_65535_square_32.tga" "$SCRATCH/BG.tga"
cp "$corpus/tga/pixels_cut_short.tga" "$SCRATCH/ai.tga"
cp "$corpus/tga/image_type_10.tga" "$SCRATCH/hus.tga"
cp "$corpus/tga/depth_16.tga" "$SCRATCH/data/clouds.tga"
: >"$SCRATCH/eye.tga"
mkdir "$SCRATCH/stone.tga"
mkfifo "$SCRATCH/marmor.tga"
truncate -s 300M "$SCRATCH/cred.tga"   # sparse: takes no disk space
rm -f "$SCRATCH/data/tris2.md2"
cp "$corpus/md2/frames_more_than_file.md2" "$SCRATCH/data/tris2.md2"

start_xvfb
start_demo SDL_AUDIODRIVER=dummy

# One box for each of the three model loads; each waits for its OK.
for i in 1 2 3; do
  box="$(find_message_box 30)" || fail "message box $i about the model did not appear"
  answer_message_box "$box" Return
  sleep 0.5
done
id="$(find_window Morvel 30)" || fail "no window titled Morvel"
sleep 3
demo_running || fail "the demo ended by itself"
quit_with_escape "$id" 10
expect_exit 0

expect_stderr "Error: Invalid file format (frames past the end of the file): data/tris2.md2!"
grep -qF "File cred.tga is damaged (larger than any usable image)!" "$SCRATCH/demo.out" ||
  fail "standard output lacks the line about cred.tga"
grep -q "not found" "$SCRATCH/demo.out" && fail "an image was reported missing"
pass
