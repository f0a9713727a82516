#!/usr/bin/env bash
# Builds the demo, the capture tool and the content, and plays the show from
# the build directory, where data/ is. Installs only what that needs (the
# tests' tools come with ./scripts/test.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" play
bash "$root/scripts/build.sh" --play "$root/build"
cd "$root/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No screen to play on: render the show to a video instead, same frames.
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set):"
  echo "rendering the show to a video instead with tessaline-capture (a few minutes)."
  ./tessaline-capture --out tessaline.mp4
  echo "The show is in $root/build/tessaline.mp4"
  exit 0
fi
exec ./tessaline
