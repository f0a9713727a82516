# The demo on a Wayland desktop, natively (SDL's wayland driver, no X server
# anywhere): under a headless sway it opens fullscreen with the picture
# pillarboxed, F1 re-creates it as an 800 x 600 window titled "Tessaline" and
# back, the show goes on, and Escape ends it with 0. Keys come from a virtual
# keyboard (wtype), pictures from grim. sway refuses to run as root, so as
# root the compositor and the demo run as the unprivileged user "nobody".
# Skipped, with the reason, where sway cannot run here.
source "$(dirname "$0")/lib.sh"

skip() {
  echo "SKIP [$TEST_NAME]: $*"
  exit 77
}

for tool in sway swaymsg grim wtype jq convert; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (./scripts/setup.sh test installs it)"
done

make_scratch
OUT_W=1280
OUT_H=720
RUNTIME="$(mktemp -d /tmp/tessaline-wayland.XXXXXX)"
SWAY_PID=""
AS_USER=()
if [ "$(id -u)" -eq 0 ]; then
  AS_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown 65534:65534 "$RUNTIME"
fi
chmod 700 "$RUNTIME"
# The demo plays from the scratch folder, whose data/ links into the build,
# unless that user cannot read the build (a clone in root's home): then from
# a copy of the program and its data in the session's own folder.
PLAY_DIR="$SCRATCH"
PLAY_DEMO="$DEMO"
if [ ${#AS_USER[@]} -gt 0 ] &&
  ! { "${AS_USER[@]}" test -r "$SCRATCH/data/data.dat" && "${AS_USER[@]}" test -x "$DEMO"; }; then
  PLAY_DIR="$RUNTIME/show"
  mkdir -p "$PLAY_DIR/data"
  cp -L "$SCRATCH"/data/* "$PLAY_DIR/data/"
  cp "$DEMO" "$PLAY_DIR/tessaline"
  PLAY_DEMO="$PLAY_DIR/tessaline"
  chown -R 65534:65534 "$PLAY_DIR"
fi

# stop PID: asks it to end, and ends it after 3 s if it has not: a demo stuck
# in a swap for a compositor that has gone never comes back to its signal
# check, and lib.sh's cleanup would wait for it for ever.
alive() { local s; s="$(ps -o stat= -p "$1" 2>/dev/null)" && [ "${s#Z}" = "$s" ]; }
stop() {
  [ -n "$1" ] && alive "$1" || return 0
  kill "$1" 2>/dev/null
  local i
  for i in $(seq 1 30); do alive "$1" || return 0; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null
}

cleanup_wayland() {
  # The demo first, then its compositor (lib.sh's cleanup waits for every child).
  stop "$DEMO_PID"
  stop "$SWAY_PID"
  cleanup
  rm -rf "$RUNTIME"
}
trap cleanup_wayland EXIT

# as_user COMMAND...: COMMAND as the session's user, in the session's environment.
WAYLAND_SOCKET_NAME=""
as_user() {
  "${AS_USER[@]}" env -i HOME="$RUNTIME" XDG_RUNTIME_DIR="$RUNTIME" PATH=/usr/bin:/bin \
    WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" SWAYSOCK="$RUNTIME/sway.sock" "$@"
}

# Windows float, as on a desktop that is not tiling, so that the window mode
# gets the size it asks for.
cat >"$RUNTIME/config" <<EOF
output HEADLESS-1 mode ${OUT_W}x${OUT_H} bg #202020 solid_color
for_window [app_id=".*"] floating enable, border none
default_floating_border none
EOF
chmod 644 "$RUNTIME/config"
# The runtime folder is the session's own, so the socket sway opens there is
# the only one, whatever it names it.
(cd "$RUNTIME" && exec "${AS_USER[@]}" env -i HOME="$RUNTIME" XDG_RUNTIME_DIR="$RUNTIME" \
  PATH=/usr/bin:/bin WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  SWAYSOCK="$RUNTIME/sway.sock" sway --config "$RUNTIME/config" >"$SCRATCH/sway.log" 2>&1) &
SWAY_PID=$!
for i in $(seq 1 100); do
  as_user swaymsg -t get_version >/dev/null 2>&1 && break
  kill -0 "$SWAY_PID" 2>/dev/null || skip "sway cannot run here: $(tail -n 3 "$SCRATCH/sway.log")"
  sleep 0.1
done
as_user swaymsg -t get_version >/dev/null 2>&1 || skip "sway did not answer within 10 s"
for socket in "$RUNTIME"/wayland-*; do
  [ -S "$socket" ] && WAYLAND_SOCKET_NAME="$(basename "$socket")"
done
[ -n "$WAYLAND_SOCKET_NAME" ] || skip "sway opened no Wayland socket: $(ls "$RUNTIME")"

(cd "$PLAY_DIR" && exec "${AS_USER[@]}" env -i HOME="$RUNTIME" XDG_RUNTIME_DIR="$RUNTIME" \
  PATH=/usr/bin:/bin WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" SDL_VIDEODRIVER=wayland \
  SDL_AUDIODRIVER=dummy "$PLAY_DEMO" >"$SCRATCH/demo.out" 2>"$SCRATCH/demo.err") &
DEMO_PID=$!

# demo_window FORMAT: the demo's window in sway's tree, as a jq string
# template over its node, or nothing while it has none.
demo_window() {
  as_user swaymsg -t get_tree 2>/dev/null | jq -r --argjson pid "$DEMO_PID" '
    [recurse(.nodes[]?, .floating_nodes[]?) | select(.pid == $pid)] | first
    | select(. != null) | "'"$1"'"'
}

# window: "title fullscreen width height" of the demo's window, or nothing.
window() { demo_window '\(.name) \(.fullscreen_mode) \(.rect.width) \(.rect.height)'; }

# wait_window EXPECTED SECONDS: until window prints EXPECTED.
wait_window() {
  local deadline=$((SECONDS + $2)) now=""
  while [ $SECONDS -lt $deadline ]; do
    now="$(window)"
    [ "$now" = "$1" ] && return 0
    demo_running || fail "the demo ended while waiting for '$1'"
    sleep 0.1
  done
  fail "the window is '$now', not '$1', after $2 s"
}

# mean X Y W H: the mean brightness (0..255) of that region of a screenshot.
shot() { as_user grim "$RUNTIME/shot.png" || fail "grim failed"; }
mean() {
  convert "$RUNTIME/shot.png" -crop "$3x$4+$1+$2" +repage -colorspace Gray \
    -format '%[fx:round(255*mean)]' info:
}

# wait_picture X Y W H SECONDS [BAR]: until that region shows a picture (the
# desktop behind is grey, the show's first frames black) and, with BAR, the
# bars of that width at the sides are black: the demo's window is then
# drawing, so a key may be pressed.
wait_picture() {
  local deadline=$(($SECONDS + $5)) bar="${6:-0}"
  while [ $SECONDS -lt $deadline ]; do
    shot
    if [ "$(mean "$1" "$2" "$3" "$4")" -gt 40 ] &&
      { [ "$bar" = 0 ] || { [ "$(mean 0 0 $((bar - 2)) $OUT_H)" -eq 0 ] &&
        [ "$(mean $((OUT_W - bar + 2)) 0 $((bar - 2)) $OUT_H)" -eq 0 ]; }; }; then
      return 0
    fi
    sleep 0.3
  done
  cp "$RUNTIME/shot.png" "$SCRATCH/last_shot.png"
  fail "no picture in ${3}x${4}+${1}+${2}$([ "$bar" = 0 ] || echo " with black bars of $bar") within $5 s (last_shot.png)"
}

# key NAME: held for a fifth of a second, as a person presses it. The pause
# before it lets the demo bind the new virtual keyboard first.
key() { as_user wtype -s 500 -P "$1" -s 200 -p "$1" -s 200 || fail "wtype $1 failed"; }

# Fullscreen: the output's size, the picture scaled to 960 x 720 in the middle
# with black bars of 160 on either side.
wait_window "Morvel 1 $OUT_W $OUT_H" 30
bar=$(((OUT_W - OUT_H * 4 / 3) / 2))
wait_picture $((bar + 40)) 40 $((OUT_W - 2 * bar - 80)) $((OUT_H - 80)) 30 $bar
cp "$RUNTIME/shot.png" "$SCRATCH/fullscreen.png"

key F1
wait_window "Tessaline 0 800 600" 20
at="$(demo_window '\(.rect.x) \(.rect.y)')"
wait_picture $((${at% *} + 40)) $((${at#* } + 40)) 720 520 20
cp "$RUNTIME/shot.png" "$SCRATCH/windowed.png"
demo_running || fail "the show stopped after F1"
key F1
wait_window "Tessaline 1 $OUT_W $OUT_H" 20
wait_picture $((bar + 40)) 40 $((OUT_W - 2 * bar - 80)) $((OUT_H - 80)) 20 $bar

key Escape
wait_exit 15
expect_exit 0
pass
