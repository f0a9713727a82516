# Shared by the install and package tests (sourced). Arguments of the sourcing
# script: build directory, the build's data folder, the project version.
set -euo pipefail
build="$(cd "$1" && pwd)"
data="$(cd "$2" && pwd)"
version="$3"
# Resolved, since the programs name the places they searched by real paths.
scratch="$(cd "$(mktemp -d "${TMPDIR:-/tmp}/tessaline-install.XXXXXX")" && pwd -P)"
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in "$scratch"/out "$scratch"/err; do
    [ -s "$f" ] && { echo "--- ${f##*/}:" >&2; tail -20 "$f" >&2; }
  done
  exit 1
}

expect_in() {  # expect_in FILE TEXT
  grep -qF -- "$2" "$1" || fail "'$2' not in ${1##*/}"
}

# stills TOOL DIR: one second of the show as stills, made in the current
# working directory (whatever data folder the tool finds from there).
stills() {
  "$1" --png "$2" --at 0.2,0.4,0.6,0.8,1 >"$scratch/out" 2>"$scratch/err" ||
    fail "$1 --png failed in $PWD"
}

# same_stills DIR_A DIR_B: the same five files, byte for byte.
same_stills() {
  local t
  for t in 0.2 0.4 0.6 0.8 1; do
    [ -f "$1/still_${t}s.png" ] || fail "still_${t}s.png missing in $1"
    cmp -s "$1/still_${t}s.png" "$2/still_${t}s.png" || fail "still_${t}s.png differs: $1 $2"
  done
}

# reference_stills DIR: the build tree's capture tool in a working directory
# holding data/, as the README runs it.
reference_stills() {
  mkdir -p "$scratch/build_tree/data"
  local f
  for f in data.dat tris2.md2 soul.mp3; do ln -s "$data/$f" "$scratch/build_tree/data/$f"; done
  (cd "$scratch/build_tree" && stills "$build/tessaline-capture" "$1")
}

# The checks every installed tree must pass, whatever put it there:
# check_tree ROOT PREFIX (ROOT is a DESTDIR or /, PREFIX such as /usr).
check_tree() {
  local root="$1" prefix="$2" f size
  local share="$root$prefix/share"
  for f in bin/tessaline bin/tessaline-capture; do
    [ -x "$root$prefix/$f" ] || fail "$prefix/$f missing or not executable"
  done
  for f in data.dat tris2.md2 soul.mp3; do
    cmp -s "$data/$f" "$share/tessaline/data/$f" || fail "installed data/$f differs from the build's"
  done
  for size in 32 48 64 128 256; do
    f="$share/icons/hicolor/${size}x${size}/apps/tessaline.png"
    [ -f "$f" ] || fail "icon ${size}x${size} missing"
    [ "$(identify -format '%wx%h' "$f")" = "${size}x${size}" ] || fail "icon $f is not ${size}x${size}"
  done

  local desktop="$share/applications/tessaline.desktop"
  desktop-file-validate "$desktop" >"$scratch/out" 2>&1 || fail "desktop-file-validate: $(cat "$scratch/out")"
  [ ! -s "$scratch/out" ] || fail "desktop-file-validate says: $(cat "$scratch/out")"
  expect_in "$desktop" "Exec=tessaline"
  expect_in "$desktop" "Icon=tessaline"
  expect_in "$desktop" "Path=$prefix/share/tessaline"

  local metainfo="$share/metainfo/io.github.tessaline.tessaline.metainfo.xml"
  appstreamcli validate --no-net --pedantic "$metainfo" >"$scratch/out" 2>&1 ||
    fail "appstreamcli validate: $(cat "$scratch/out")"
  expect_in "$metainfo" "<release version=\"$version\""
  grep -q "<launchable type=\"desktop-id\">tessaline.desktop<" "$metainfo" ||
    fail "metainfo does not launch tessaline.desktop"

  local page
  for page in man6/tessaline.6.gz man1/tessaline-capture.1.gz; do
    [ -f "$share/man/$page" ] || fail "manual page $page missing"
    # --warnings passes groff's warnings on; any line on standard error fails.
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/$page" >"$scratch/out" 2>"$scratch/err" ||
      fail "man -l $page failed"
    [ ! -s "$scratch/err" ] || fail "man -l $page warns: $(cat "$scratch/err")"
    expect_in "$scratch/out" "SYNOPSIS"
  done
  # The licence, in Debian's machine-readable form, and the same in the metadata.
  local copyright="$share/doc/tessaline/copyright"
  [ -f "$copyright" ] || fail "copyright file missing"
  head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright file is not in the machine-readable format"
  expect_in "$copyright" "License: MIT"
  expect_in "$metainfo" "<project_license>MIT</project_license>"
  gzip -t "$share/doc/tessaline/changelog.gz" || fail "changelog.gz broken"
  zcat "$share/doc/tessaline/changelog.gz" | head -1 | grep -qF "tessaline ($version)" ||
    fail "changelog does not start with version $version"
}
