#!/bin/bash
# The small scenes drawn through Mesa's GL 1.1 and through our GL subset over
# GLES 3 (tests/gl_subset/small_scenes.cpp) must agree, and so must their
# answers to the state queries.
#
# Both go to the same llvmpipe rasteriser, and the subset's shaders compute
# what Mesa's fixed-function shaders compute, so most scenes come out
# identical. 45 dB allows last-bit differences in lighting and fog (65 dB and
# more) and the pixels where two wide outline edges meet at a corner, which
# Mesa and the subset cover differently (2 pixels in polygon_modes: 48.8 dB).
# A wrong quad split, light, material or fog term costs far more: 12 to 20 dB
# measured.
#
#   small_scenes_compare.sh MESA_PROGRAM SUBSET_PROGRAM PSNR_PROGRAM
set -u
mesa=$1 subset=$2 psnr=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mesa" "$work/subset"
"$mesa" "$work/mesa" || { echo "the Mesa program failed"; exit 1; }
"$subset" "$work/subset" || { echo "the subset program failed"; exit 1; }

status=0
for reference in "$work"/mesa/*.png; do
  name=$(basename "$reference" .png)
  db=$("$psnr" "$reference" "$work/subset/$name.png") || { status=1; continue; }
  verdict=ok
  if [ "$db" != inf ] && awk -v d="$db" 'BEGIN { exit !(d < 45) }'; then
    verdict=FAIL
    status=1
  fi
  printf '%-24s %8s dB  %s\n' "$name" "$db" "$verdict"
done
if ! diff -u "$work/mesa/queries.txt" "$work/subset/queries.txt"; then
  echo "state queries: the subset answers differently from Mesa's GL 1.1 (diff above)"
  status=1
else
  echo "state queries: $(wc -l < "$work/mesa/queries.txt") answers agree"
fi
exit $status
