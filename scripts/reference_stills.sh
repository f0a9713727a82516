#!/usr/bin/env bash
# Prints the SHA-256 of PNG stills at fixed show times: the first, middle and
# closing-fade moments of every scene slot and a few camera cuts. Two builds
# whose lists match draw the same pictures at those times.
#   scripts/reference_stills.sh [BUILD_DIR] > stills.sha256
#   diff stills.sha256 <(scripts/reference_stills.sh other-build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
times="0.1,7.125,13.85,14.35,21.125,27.6,28.1,35.05,41.7,42.2,48.6,54.7,55.2,62.1,68.7"
times+=",69.2,75.85,82.2,82.7,89.35,95.7,96.2,97.85,102.85,105.85,109.2,109.7,116.35"
times+=",122.7,123.2,124.35,127.85,129.85,136.2,136.7,143.475,149.95,150.45,156.85"
times+=",162.95,163.45,170.1,176.45,176.95,183.6,189.95,190.45,198.35,205.95"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd "$build" && ./tessaline-capture --png "$out" --at "$times" >/dev/null)
(cd "$out" && sha256sum still_*.png | sort -k2 -V)
