#!/bin/bash
# The show's stills through the GL subset over GLES 3 against the native
# stills: one still at the middle of every slot (tessaline-capture --slots),
# 800 x 600 at 60 fps on the fixed-step clock, drawn by tessaline-capture and
# by tessaline-subset-stills, compared by PSNR. Goal: 30 dB in every slot and
# 24 dB in slot 6, the additive cube lattice (Mesa's llvmpipe and softpipe
# agree to 26 dB there).
#
#   show_stills_compare.sh BUILD_DIR
set -u
build=$1
cd "$build" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
times=$(./tessaline-capture --slots | awk '!/^#/ { printf "%s%s", sep, $6; sep = "," }')
./tessaline-capture --png "$work/native" --at "$times" > /dev/null 2>&1 ||
  { echo "tessaline-capture failed"; exit 1; }
mkdir -p "$work/subset"
./tessaline-subset-stills --png "$work/subset" --at "$times" > /dev/null ||
  { echo "tessaline-subset-stills failed"; exit 1; }

status=0
slot=0
for t in ${times//,/ }; do
  db=$(./tessaline-psnr "$work/native/still_${t}s.png" "$work/subset/still_${t}s.png") ||
    { status=1; slot=$((slot + 1)); continue; }
  goal=30
  [ "$slot" -eq 6 ] && goal=24
  verdict=ok
  if [ "$db" != inf ] && awk -v d="$db" -v g="$goal" 'BEGIN { exit !(d < g) }'; then
    verdict=FAIL
    status=1
  fi
  printf 'slot %2d at %8ss: %8s dB (goal %s)  %s\n' "$slot" "$t" "$db" "$goal" "$verdict"
  slot=$((slot + 1))
done
exit $status
