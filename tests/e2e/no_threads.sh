# When no thread of our own can be started (the process is at its thread
# limit), the demo still plays on its one thread and Escape ends it with 0,
# and tessaline-capture says why it cannot make a video, leaves no file
# behind and exits 1, instead of aborting.
source "$(dirname "$0")/lib.sh"
make_scratch
SHIM="$BUILD_DIR/tests/support/no_std_threads.so"
[ -f "$SHIM" ] || fail "no $SHIM"

# The capture first: it needs no display.
code=0
(cd "$SCRATCH" && LD_PRELOAD="$SHIM" timeout 120 "$BUILD_DIR/tessaline-capture" --to 0.5 \
  --fps 10 --size 160x120 --out "$SCRATCH/clip.mp4" >"$SCRATCH/capture.out" \
  2>"$SCRATCH/capture.err") || code=$?
[ "$code" -eq 1 ] || { cat "$SCRATCH/capture.err" >&2; fail "capture exited $code, expected 1"; }
grep -qF "cannot start the thread that feeds ffmpeg" "$SCRATCH/capture.err" ||
  { cat "$SCRATCH/capture.err" >&2; fail "the capture did not say why"; }
leftovers="$(cd "$SCRATCH" && ls -A | grep -i "clip" || true)"
[ -z "$leftovers" ] || fail "the failed capture left $leftovers"
pgrep -f "ffmpeg.*$SCRATCH" >/dev/null && fail "ffmpeg outlived the failed capture"

start_xvfb
start_demo SDL_AUDIODRIVER=dummy LD_PRELOAD="$SHIM"
id="$(find_window Morvel 30)" || fail "no window titled Morvel without threads"
sleep 2
demo_running || fail "the demo ended without its threads"
quit_with_escape "$id" 20
expect_exit 0
pass
