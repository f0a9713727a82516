#!/usr/bin/env bash
# Valgrind memcheck over a ten-second offscreen capture (10 fps, 160 x 120,
# video and sound through the real ffmpeg): no invalid read or write and
# nothing definitely lost in our code. Mesa's own reports are suppressed by
# tests/valgrind_mesa.supp, which names only Mesa and the libraries under it.
# Run once by hand (it takes several minutes), not by scripts/test.sh.
#   scripts/valgrind_capture.sh [BUILD_DIR]     (default build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/valgrind-capture.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
for f in data.dat tris2.md2 soul.mp3; do ln -s "$build/data/$f" "$work/data/$f"; done
cd "$work"
log="$build/valgrind_capture.log"
status=0
# One rasteriser thread: the same work, far fewer threads for valgrind to serialise.
LP_NUM_THREADS=0 valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
  --show-leak-kinds=definite --errors-for-leak-kinds=definite \
  --suppressions="$root/tests/valgrind_mesa.supp" --num-callers=30 \
  --log-file="$log" \
  "$build/tessaline-capture" --out clip.mp4 --fps 10 --to 10 --size 160x120 || status=$?
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|Invalid (read|write)" "$log" || true
[ -s clip.mp4 ] || { echo "no video written" >&2; status=1; }
echo "full log: $log"
exit "$status"
