#!/usr/bin/env bash
# cmake --install into a scratch DESTDIR: everything where it belongs; the
# installed capture tool, run from a working directory without data/, finds the
# installed data and makes the same stills as the build tree's; the installed
# demo finds its soundtrack the same way; a working directory's own data/
# still comes first; and a program with no data anywhere names both places.
source "$(dirname "$0")/common.bash"

stage="$scratch/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$scratch/out" 2>&1 ||
  fail "cmake --install failed"
check_tree "$stage" /usr
installed="$stage/usr/bin/tessaline-capture"

"$installed" --version >"$scratch/out" 2>"$scratch/err" || fail "--version failed"
[ "$(cat "$scratch/out")" = "tessaline-capture $version" ] || fail "--version printed '$(cat "$scratch/out")'"

reference_stills "$scratch/reference"

# From a home folder without data/: the installed data folder.
mkdir -p "$scratch/home"
cd "$scratch/home"
stills "$installed" stills
same_stills "$scratch/reference" stills
[ ! -e data ] || fail "the capture tool made a data/ folder"

# The desktop entry's working directory holds the show's data/.
entry_dir="$(sed -n 's/^Path=//p' "$stage/usr/share/applications/tessaline.desktop")"
[ -d "$stage$entry_dir/data" ] || fail "the desktop entry's Path $entry_dir has no data/"

# The demo: with no display it gets as far as the window, so it found and
# opened the installed soundtrack on the way (a missing one stops it before).
(cd "$scratch/home" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \
  "$stage/usr/bin/tessaline" >"$scratch/out" 2>"$scratch/err") && fail "the demo ran without a display"
expect_in "$scratch/err" "Failed To Register The Window Class."
if grep -qF "Could not load the mp3 file" "$scratch/err"; then fail "the installed demo found no soundtrack"; fi

# A working directory's own data/ comes first, even beside an installation:
# with no soundtrack in it, a video capture stops and names that file only.
mkdir -p "$scratch/own/data"
cd "$scratch/own"
code=0
"$installed" --out show.mp4 >"$scratch/out" 2>"$scratch/err" || code=$?
[ "$code" -eq 1 ] || fail "capture with an empty data/ exited $code, expected 1"
expect_in "$scratch/err" "the soundtrack $scratch/own/data/soul.mp3 is missing"
if grep -qF "share/tessaline" "$scratch/err"; then fail "the installed folder was used despite data/"; fi

# Programs with no data anywhere say where they looked.
mkdir -p "$scratch/lonely/bin" "$scratch/nowhere"
cp "$installed" "$stage/usr/bin/tessaline" "$scratch/lonely/bin/"
cd "$scratch/nowhere"
code=0
"$scratch/lonely/bin/tessaline-capture" --bench >"$scratch/out" 2>"$scratch/err" || code=$?
[ "$code" -eq 1 ] || fail "capture with no data exited $code, expected 1"
expect_in "$scratch/err" "no data/ folder: looked for $scratch/nowhere/data/ and $scratch/lonely/share/tessaline/data/"
code=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$scratch/lonely/bin/tessaline" \
  >"$scratch/out" 2>"$scratch/err" || code=$?
[ "$code" -eq 1 ] || fail "the demo with no data exited $code, expected 1"
expect_in "$scratch/err" "Error: Could not load the mp3 file"
expect_in "$scratch/err" "$scratch/nowhere/data/soul.mp3 and $scratch/lonely/share/tessaline/data/soul.mp3"
echo "install tree: ok"
