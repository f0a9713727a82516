#!/bin/bash
# Fast-forward leaves the show exactly as drawing every frame does: at stops
# in every scene slot (and at the first frame of a slot and the show's last
# frames), the GL state, the program's globals byte for byte and the pixels
# of the next frames must be the same both ways.
# Arguments: the show_state_dump binary, the folder holding the show's data.
set -euo pipefail
dump="$1"
data="$2"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/fast-forward.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/run/data"
for f in data.dat tris2.md2; do ln -s "$data/$f" "$scratch/run/data/$f"; done

# Mid-slot stops for all fifteen slots at 60 fps, the first frame of slot 1,
# and the show's last frames.
stops=400,856,1250,2100,2900,3700,4550,5350,6150,6950,7800,8600,9400,10200,11000,11900,12380
# The same addresses in both runs, so that pointers kept in globals compare.
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then norandom=(setarch "$(uname -m)" -R); fi

# Every library call bound at start-up: otherwise the lazily bound entries of
# the calls only one way makes (the scissor calls) differ in the globals dump.
export LD_BIND_NOW=1
cd "$scratch/run"
"${norandom[@]}" "$dump" draw "$stops" 3 "$scratch/draw"
"${norandom[@]}" "$dump" skip "$stops" 3 "$scratch/skip"

status=0
IFS=, read -ra list <<<"$stops"
for stop in "${list[@]}"; do
  if ! diff "$scratch/draw.$stop.gl" "$scratch/skip.$stop.gl" >"$scratch/diff"; then
    echo "FAIL: GL state before frame $stop differs (< drawn, > fast-forwarded):"
    head -20 "$scratch/diff"
    status=1
  fi
  if ! cmp -s "$scratch/draw.$stop.globals" "$scratch/skip.$stop.globals"; then
    echo "FAIL: globals before frame $stop differ at (offset, drawn, fast-forwarded in octal):"
    cmp -l "$scratch/draw.$stop.globals" "$scratch/skip.$stop.globals" | head -10 || true
    status=1
  fi
done
if ! diff "$scratch/draw.frames" "$scratch/skip.frames"; then
  echo "FAIL: frames after a fast-forward differ from the drawn ones (frame, checksum)"
  status=1
fi
[ -s "$scratch/draw.frames" ] || { echo "FAIL: no frames were drawn"; status=1; }
[ "$status" -eq 0 ] && echo "fast-forward: GL state, globals and next frames equal at ${#list[@]} stops"
exit "$status"
