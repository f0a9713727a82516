#!/usr/bin/env bash
# Prints which folder includes which, with the number of include lines, and
# any edge that runs against the folder order (there should be none; the
# build refuses such includes anyway). Folders, lowest first:
#   platform resources show_state overlays effects sequencer app
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
order=(platform resources show_state overlays effects sequencer app)
rank() { local i; for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && echo "$i" && return; done; echo -1; }
upward=0
for from in "${order[@]}"; do
  edges=$(grep -rhoE '^#include "[a-z_]+/' "$root/$from" --include='*.cpp' --include='*.h' |
          sed -E 's/#include "([a-z_]+)\//\1/' | sort | uniq -c | awk '{print $2 "(" $1 ")"}' | tr '\n' ' ')
  echo "$from -> $edges"
  for edge in $edges; do
    to="${edge%%(*}"
    if [ "$(rank "$to")" -gt "$(rank "$from")" ]; then
      echo "  upward: $from includes $to"
      upward=1
    fi
  done
done
[ $upward -eq 0 ] && echo "no upward includes"
exit $upward
