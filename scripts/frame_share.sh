#!/usr/bin/env bash
# Where each slot's frames spend their CPU time, offscreen at 800 x 600:
# sampled by perf (cpu-clock, so no hardware counters are needed) and sorted by
# thread and shared object into our code (the program and libm), Mesa's GL
# front end (GL calls, state, vertex work and binning on the drawing thread),
# the rasteriser (llvmpipe's own threads) and the rest (kernel, libc).
# Each slot is sampled over a few seconds from its middle; only the samples
# taken while those frames were drawn count (the capture's benchmark names
# that span in CLOCK_MONOTONIC, the clock perf is told to stamp with).
#   scripts/frame_share.sh [BUILD_DIR] [SECONDS]     (needs linux-perf)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-4}"
if ! command -v perf >/dev/null; then
  echo "frame_share.sh: needs perf (apt-get install linux-perf)" >&2
  exit 1
fi
# The middle of every slot, in show seconds, from the capture's slot schedule.
mapfile -t middles < <(cd "$build" && ./tessaline-capture --slots | awk '!/^#/ { print $6 }')
frequency=1999
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Samples by category over the drawn frames of one benchmark run:
# "ours front raster other".
sample_run() {
  local data="$scratch/perf.data" span
  span="$(cd "$build" && perf record -q -k CLOCK_MONOTONIC -e cpu-clock -F "$frequency" \
            -o "$data" ./tessaline-capture --bench "$@" 2>/dev/null |
          sed -n 's/^frames drawn between \([0-9.]*\) and \([0-9.]*\) s.*/\1,\2/p')"
  perf report -i "$data" --time "$span" --stdio --sort comm,dso -F sample,comm,dso 2>/dev/null |
    awk '/^#/ || NF < 3 { next }
         {
           count = $1; comm = $2; dso = $3
           if (comm ~ /^llvmpipe/) raster += count
           else if (dso ~ /^tessaline-capture$|^libm\.so/) ours += count
           else if (dso ~ /swrast_dri|gallium|^\[JIT\]|^libGL|^libglapi|^libOpenGL|^libEGL|^libLLVM/) front += count
           else other += count
         }
         END { printf "%d %d %d %d\n", ours, front, raster, other }'
}

printf "slot  from s  frames  cpu ms/frame  ours %%  GL front end %%  rasteriser %%  other %%\n"
for slot in "${!middles[@]}"; do
  from="${middles[$slot]}"
  to="$(awk -v a="$from" -v s="$seconds" 'BEGIN { printf "%.3f", a + s }')"
  read -r o f r x < <(sample_run --from "$from" --to "$to")
  awk -v slot="$slot" -v from="$from" -v sec="$seconds" -v hz="$frequency" \
      -v o="$o" -v f="$f" -v r="$r" -v x="$x" \
      'BEGIN {
         frames = int(sec * 60); total = o + f + r + x
         if (total <= 0) total = 1
         printf "%4d  %6.1f  %6d  %12.2f  %6.1f  %14.1f  %12.1f  %7.1f\n", slot, from, frames,
                total * 1000 / hz / frames, 100 * o / total, 100 * f / total, 100 * r / total,
                100 * x / total
       }'
done
