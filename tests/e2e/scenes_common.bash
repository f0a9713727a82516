# Helpers of the show's end-to-end tests, on top of lib.sh: screenshots of the
# demo's window reduced to a mean brightness, the demo's resident memory, and
# waiting for a window re-created by F1.

# screen_stats ID: "MEAN DEVIATION" of the brightness (0..1) of what the
# window shows. Taken from the root window, cropped to the window: a GL
# window's own contents read back white right after it is re-created.
screen_stats() {
  local shot="$SCRATCH/shot.png" geometry
  geometry="$(window_geometry "$1")" || return 1
  import -silent -window root -crop "$geometry" "$shot" 2>/dev/null || return 1
  identify -format '%[fx:mean] %[fx:standard_deviation]\n' "$shot" 2>/dev/null | head -n1
}

# screen_mean ID: mean brightness (0..1) of what the window shows.
screen_mean() {
  local stats
  stats="$(screen_stats "$1")" || return 1
  echo "${stats%% *}"
}

# at_least VALUE MIN: true when VALUE >= MIN (decimals).
at_least() { awk -v v="$1" -v m="$2" 'BEGIN { exit !(v + 0 >= m + 0) }'; }

# demo_rss_kib: resident memory of the running demo in KiB.
demo_rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$DEMO_PID/status" 2>/dev/null; }

# demo_hwm_kib: peak resident memory of the running demo in KiB.
demo_hwm_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$DEMO_PID/status" 2>/dev/null; }

# toggle_and_wait ID: presses F1 and prints the id of the re-created window
# once it is mapped (a new id: the old window is destroyed).
toggle_and_wait() { toggle_mode "$1"; }

# wait_painted ID SECONDS: waits until the window shows a drawn frame rather
# than the blank of a window that is still loading.
wait_painted() {
  local deadline=$((SECONDS + $2)) stats mean deviation
  while [ $SECONDS -lt $deadline ]; do
    if stats="$(screen_stats "$1")"; then
      read -r mean deviation <<<"$stats"
      at_least "$deviation" 0.04 && return 0
    fi
    sleep 0.5
  done
  return 1
}
