# On a screen wider than 4:3 the fullscreen picture is scaled to the screen's
# height, centred between black bars, and the present leaves the show's GL
# state as it found it, through the window surface and through GL.
source "$(dirname "$0")/lib.sh"
make_scratch
SCREEN_W=1280
SCREEN_H=720
start_xvfb
# Both presents: the window surface (software renderer) and the scaled GL quad.
cd "$SCRATCH" && "$BUILD_DIR/tests/support/present_check" || fail "present check failed"
TESSALINE_PRESENT=gl "$BUILD_DIR/tests/support/present_check" || fail "GL present check failed"
pass
