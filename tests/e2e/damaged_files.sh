# Damaged files of the show put beside it as loose files: images cut short,
# with impossible sizes or wrong types, a header asking for a gigabyte, an
# empty file, a directory and a FIFO named like images, a file too large to
# be an image, and a broken model. The demo says what is wrong (a line on
# standard output per damaged image, naming it and the fault; a message box
# per model load), then plays on; Escape ends it with exit code 0. Then a
# data/data.dat that is no archive at all gets its line too.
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
cp "$corpus/tga/huge_image_header_16384_square_32.tga" "$SCRATCH/Particle.tga"
cp "$corpus/tga/header_11_bytes.tga" "$SCRATCH/dot.tga"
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
# expect_line TEXT: standard output holds this line.
expect_line() {
  grep -qF -- "$1" "$SCRATCH/demo.out" || fail "standard output lacks: $1"
}
expect_line "File cred.tga is damaged (larger than any usable image)!"
expect_line "File BG.tga is damaged (65535 x 65535 pixels, larger than 8192 x 8192"
expect_line "File Particle.tga is damaged (16384 x 16384 pixels, larger than 8192 x 8192"
expect_line "File ai.tga is damaged (pixel data cut short, the rest is black)!"
expect_line "File hus.tga is damaged (not an uncompressed true-colour TGA image)!"
expect_line "File dot.tga is damaged (shorter than a TGA header)!"
expect_line "File clouds.tga is damaged (unsupported pixel depth, not 24 or 32 bits)!"
expect_line "File eye.tga is damaged (empty file)!"
grep -q "not found" "$SCRATCH/demo.out" && fail "an image was reported missing"

# An archive that is not a ZIP: the show plays on with what loose files it has.
make_scratch
rm "$SCRATCH/data/data.dat"
printf 'this is not a zip archive\n' >"$SCRATCH/data/data.dat"
start_demo SDL_AUDIODRIVER=dummy
id="$(find_window Morvel 30)" || fail "no window titled Morvel without the archive"
sleep 1
quit_with_escape "$id" 10
expect_exit 0
expect_line "File data/data.dat is damaged (not a ZIP archive)!"
pass
