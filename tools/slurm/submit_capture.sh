#!/usr/bin/env bash
# Submits a tessaline-capture video to a Slurm cluster: N segments as one
# array job (one part per task, run wherever Slurm places it) and the join as
# a second job that starts only when every part has succeeded. Run it in the
# build directory (beside data/ and tessaline-capture), on a file system the
# cluster's machines share.
#   submit_capture.sh --parts N --out FILE [--sbatch "OPTIONS"] [-- CAPTURE_OPTIONS...]
# Prints the two job ids. Parts go to FILE's folder as .FILE.partI-of-N.EXT
# and are removed once the join has succeeded.
set -euo pipefail

usage() {
  echo "Usage: submit_capture.sh --parts N --out FILE [--sbatch \"OPTIONS\"] [-- CAPTURE_OPTIONS...]" >&2
  exit 2
}

parts=""
out=""
sbatch_options=""
while [ $# -gt 0 ]; do
  case "$1" in
    --parts) [ $# -ge 2 ] || usage; parts="$2"; shift 2 ;;
    --out) [ $# -ge 2 ] || usage; out="$2"; shift 2 ;;
    --sbatch) [ $# -ge 2 ] || usage; sbatch_options="$2"; shift 2 ;;
    --) shift; break ;;
    *) usage ;;
  esac
done
[[ "$parts" =~ ^[1-9][0-9]*$ ]] || { echo "submit_capture.sh: --parts wants a whole number" >&2; usage; }
[ -n "$out" ] || { echo "submit_capture.sh: --out is needed" >&2; usage; }
[ -x ./tessaline-capture ] && [ -d data ] ||
  { echo "submit_capture.sh: run it in the build directory (tessaline-capture, data/)" >&2; exit 2; }
command -v sbatch >/dev/null || { echo "submit_capture.sh: no sbatch: is Slurm installed?" >&2; exit 1; }

dir="$(dirname "$out")"
name="$(basename "$out")"
ext="${name##*.}"
part_name() { echo "$dir/.${name%.*}.part$1-of-$parts.$ext"; }

quoted=""
for arg in "$@"; do quoted+=" $(printf '%q' "$arg")"; done

# shellcheck disable=SC2086
array_job="$(sbatch --parsable --job-name=tessaline-parts --array="1-$parts" \
  --chdir="$PWD" --output="$dir/.${name%.*}.part%a-of-$parts.log" $sbatch_options \
  --wrap "exec ./tessaline-capture --out $(printf '%q' "$dir/.${name%.*}.part")\$SLURM_ARRAY_TASK_ID$(printf '%q' "-of-$parts.$ext") --segment \$SLURM_ARRAY_TASK_ID/$parts$quoted")"
array_job="${array_job%%;*}"

part_list=""
for i in $(seq 1 "$parts"); do part_list+=" $(printf '%q' "$(part_name "$i")")"; done
# shellcheck disable=SC2086
join_job="$(sbatch --parsable --job-name=tessaline-join --dependency="afterok:$array_job" \
  --kill-on-invalid-dep=yes --chdir="$PWD" --output="$dir/.${name%.*}.join.log" $sbatch_options \
  --wrap "./tessaline-capture --join$part_list --out $(printf '%q' "$out") && rm -f$part_list")"
join_job="${join_job%%;*}"
echo "parts: job $array_job (array 1-$parts); join: job $join_job -> $out"
