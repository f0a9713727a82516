#!/usr/bin/env bash
# Builds the show for the browser and writes the static site to
# build-web/site/: index.html, our page script, tessaline.js and .wasm, and the
# data (data.dat, tris2.md2, soul.mp3). Installs what it needs from Debian
# (emscripten, and the zlib source package, whose minizip the browser build
# compiles so that it reads the archive with the same code as the native
# program). Run as root (or with sudo) on Debian 12 or 13.
#   scripts/build_web.sh                   the data and the embedded meshes from the native build
#                                          in build/ (made with scripts/build.sh --play when they
#                                          are not there yet)
#   scripts/build_web.sh --native DIR      from the native build in DIR instead
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-web"
native="$root/build"
if [ "${1:-}" = --native ]; then
  native="$(cd "$2" && pwd)"
fi

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# apt's lock may be held by another apt for a while; wait for it.
apt_get() {
  local tries=0
  until as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; do
    tries=$((tries + 1))
    [ $tries -lt 3 ] || return 1
    sleep 10
  done
}

# Emscripten (its node modules come with it), CMake, the source package tool
# (dpkg-dev), Debian's keyring for the source index, and python3 for serving
# the site.
needed=(emscripten cmake make dpkg-dev debian-archive-keyring python3)
missing=()
for package in "${needed[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt_get update -q
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi
# A Node.js that is not Debian's does not look in Debian's module folder.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# zlib's source (minizip is in its contrib/), fetched once; kept under build-web/.
zlib_dir="$(bash "$root/scripts/fetch_zlib_source.sh" "$out")"

# The data and the embedded meshes' sources, from the native build's generators.
data_dir="$native/data"
mesh_dir="$native/generated/meshes"
if [ ! -f "$data_dir/data.dat" ] || [ ! -f "$mesh_dir/mesh1_data.cpp" ]; then
  bash "$root/scripts/setup.sh" play
  bash "$root/scripts/build.sh" --play "$native"
fi
for name in data.dat tris2.md2 soul.mp3; do
  if [ ! -f "$data_dir/$name" ]; then
    echo "$data_dir has no $name." >&2
    exit 1
  fi
done

# The first emcc run builds Emscripten's C library into its cache (minutes).
emcmake cmake -S "$root/web" -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release \
  -DTESSALINE_ZLIB_SOURCE_DIR="$zlib_dir" -DTESSALINE_MESH_SOURCE_DIR="$mesh_dir" >/dev/null
cmake --build "$out/cmake" -j"$(nproc)"

site="$out/site"
rm -rf "$site"
mkdir -p "$site"
cp "$out/cmake/tessaline.js" "$out/cmake/tessaline.wasm" "$site/"
cp "$root/web/site/index.html" "$root/web/site/page.js" "$root/web/site/page.css" "$site/"
cp "$data_dir/data.dat" "$data_dir/tris2.md2" "$data_dir/soul.mp3" "$site/"
echo "The site is in $site; serve it with scripts/serve_web.sh."
