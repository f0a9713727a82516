#!/usr/bin/env bash
# Builds the capture's video encoder and its writer thread with
# ThreadSanitizer (a small build of its own: the encoder, the frame
# conversion and the output files; GL only links, for the read-back it
# never calls) and runs it against the real ffmpeg: one
# finished video and one aborted in mid-stream. Exit 1 on any report.
#   scripts/tsan_writer.sh [SOUNDTRACK.mp3]    (default build/data/soul.mp3)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
soundtrack="${1:-$root/build/data/soul.mp3}"
out="$root/build-tsan"
mkdir -p "$out"
rm -rf "$out/videos" && mkdir -p "$out/videos"
g++ -std=c++20 -O1 -g -fsanitize=thread -fno-omit-frame-pointer -Wall -Wextra -Werror \
  -Wno-unused-parameter -I"$root" \
  "$root/tests/tsan/writer_thread_main.cpp" "$root/tools/capture/video_encoder.cpp" \
  "$root/tools/capture/frame_pixels.cpp" "$root/tools/capture/output_file.cpp" \
  "$root/tools/capture/show_time.cpp" -lGL -o "$out/writer_thread_tsan"
TSAN_OPTIONS="halt_on_error=1:exitcode=66" "$out/writer_thread_tsan" "$soundtrack" "$out/videos"
[ -s "$out/videos/whole.mkv" ] || { echo "no video written" >&2; exit 1; }
left="$(find "$out/videos" -name '.*.part-*' | head -1)"
[ -z "$left" ] || { echo "partial file left behind: $left" >&2; exit 1; }
