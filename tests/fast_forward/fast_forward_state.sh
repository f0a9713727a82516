#!/bin/bash
# Fast-forward leaves the show exactly as drawing every frame does: at stops
# in every scene slot (and at the first frame of a slot and the show's last
# frames), the GL state, the program's globals byte for byte and the pixels
# of the next frames must be the same both ways.
# Arguments: the show_state_dump binary, the folder holding the show's data,
# the tessaline-capture binary (for the slot schedule).
set -euo pipefail
dump="$1"
data="$2"
capture="$3"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/fast-forward.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/run/data"
for f in data.dat tris2.md2; do ln -s "$data/$f" "$scratch/run/data/$f"; done

# Mid-slot stops for every slot at 60 fps, the first frame of slot 1, and the
# show's last frames (15 before its end), from the capture's slot schedule.
if [ -z "${STOPS:-}" ]; then
  STOPS="$("$capture" --slots --fps 60 | awk '
    /^#/ { next }
    { middle[$1] = int(($2 + $3) / 2); if ($1 == 1) second = $2; last = $3 }
    END {
      for (s = 0; s in middle; s++) {
        out = out (s ? "," : "") middle[s]
        if (s == 0) out = out "," second
      }
      print out "," last - 15
    }')"
fi
stops="$STOPS"
# The same addresses in both runs, so that pointers kept in globals compare.
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then norandom=(setarch "$(uname -m)" -R); fi

# Every library call bound at start-up: otherwise the lazily bound entries of
# the calls only one way makes (the scissor calls) differ in the globals dump.
export LD_BIND_NOW=1
cd "$scratch/run"
"${norandom[@]}" "$dump" draw "$stops" 3 "$scratch/draw"
"${norandom[@]}" "$dump" skip "$stops" 3 "$scratch/skip"

# name_offsets: reads "offset drawn skipped" lines (cmp -l, 1-based offsets)
# and prints, per differing global, its symbol, leaving out the one global
# that differs between any two runs: the real clock's reading at program
# start, which the fixed-step clock never uses.
symbols="$scratch/symbols"
nm -C -n --defined-only "$dump" | awk 'NF >= 3 && $2 ~ /^[bBdD]$/' >"$symbols"
name_offsets() {
  awk -v layout="$scratch/draw.layout" -v symbols="$symbols" '
    function hex(t,   v, i) {
      v = 0
      for (i = 1; i <= length(t); i++) v = v * 16 + index("0123456789abcdef", tolower(substr(t, i, 1))) - 1
      return v
    }
    BEGIN {
      n = 0; at = 0
      while ((getline line < layout) > 0) {
        split(line, f, " "); start[n] = hex(f[1]); len[n] = hex(f[2])
        base[n] = at; at += len[n]; n++
      }
      m = 0
      while ((getline line < symbols) > 0) {
        split(line, f, " "); addr[m] = hex(f[1])
        name[m] = substr(line, index(line, f[3])); m++
      }
    }
    {
      off = $1 - 1; a = -1
      for (i = 0; i < n; i++) if (off >= base[i] && off < base[i] + len[i]) a = start[i] + off - base[i]
      s = "?"
      for (j = 0; j < m && addr[j] <= a; j++) s = name[j]
      if (s ~ /programStartCounter/) next
      if (!(s in seen)) { seen[s] = 1; printf "  %s (at 0x%x)\n", s, a }
    }'
}

status=0
IFS=, read -ra list <<<"$stops"
for stop in "${list[@]}"; do
  if ! diff "$scratch/draw.$stop.gl" "$scratch/skip.$stop.gl" >"$scratch/diff"; then
    echo "FAIL: GL state before frame $stop differs (< drawn, > fast-forwarded):"
    head -20 "$scratch/diff"
    status=1
  fi
  cmp -l "$scratch/draw.$stop.globals" "$scratch/skip.$stop.globals" | name_offsets >"$scratch/globals" || true
  if [ -s "$scratch/globals" ]; then
    echo "FAIL: globals before frame $stop differ:"
    head -20 "$scratch/globals"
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
