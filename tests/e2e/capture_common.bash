# Shared by the tessaline-capture end-to-end scripts (sourced, not a test).
# Arguments of the sourcing script: build directory, source directory.
set -euo pipefail
build="$(cd "$1" && pwd)"
tool="$build/tessaline-capture"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/capture-e2e.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in "$scratch"/out "$scratch"/err; do
    [ -s "$f" ] && { echo "--- ${f##*/}:" >&2; tail -20 "$f" >&2; }
  done
  exit 1
}

# A working directory holding data/: the build's generated files, and a short
# tone of our own as the soundtrack when the build has none.
make_show_dir() {
  local dir="$1"
  mkdir -p "$dir/data"
  for f in data.dat tris2.md2 soul.mp3; do
    if [ -f "$build/data/$f" ]; then ln -sf "$build/data/$f" "$dir/data/$f"; fi
  done
  if [ ! -e "$dir/data/soul.mp3" ]; then
    ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i "sine=frequency=330:duration=20" \
      -ac 2 -ar 44100 -c:a libmp3lame -b:a 96k "$dir/data/soul.mp3"
  fi
}

# run EXPECTED_CODE ARGS...: runs the tool in $PWD, stdout/stderr to $scratch/out|err.
run() {
  local expected="$1"
  shift
  local code=0
  "$tool" "$@" >"$scratch/out" 2>"$scratch/err" || code=$?
  [ "$code" -eq "$expected" ] || fail "tessaline-capture $* exited $code, expected $expected"
}

expect_in() {  # expect_in FILE TEXT
  grep -qF -- "$2" "$1" || fail "'$2' not in ${1##*/}"
}

# probe FILE SELECT ENTRIES: one ffprobe value line per stream, e.g. probe f v:0 width,height
probe() {
  ffprobe -v error -select_streams "$2" -show_entries "stream=$3" -of csv=p=0 "$1"
}

no_partial_files() {
  local left
  left="$(find "$1" -name '.*.part-*' | head -1)"
  [ -z "$left" ] || fail "partial file left behind: $left"
}
