#!/usr/bin/env bash
# Fetches Debian's zlib source package (minizip is in its contrib/) into
# DIR/zlib-source, once, and prints the unpacked folder. Uses an apt index of
# its own under DIR/apt, so that the machine's apt sources stay as they were.
# Needs apt, dpkg-dev and debian-archive-keyring; run as root (or with sudo).
#   scripts/fetch_zlib_source.sh DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: fetch_zlib_source.sh DIR}"

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

source_dir="$out/zlib-source"
unpacked() {
  local dir
  dir="$(find "$source_dir" -mindepth 1 -maxdepth 1 -type d -name 'zlib-*' 2>/dev/null | head -n1)"
  [ -n "$dir" ] && [ -f "$dir/contrib/minizip/unzip.c" ] && echo "$dir"
}
# Fetched by an earlier build: nothing to do.
unpacked && exit 0

source "$root/scripts/debian_mirrors.bash"
codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
# apt reads only this list and keeps its index here.
apt_dir="$out/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/lists/partial"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
  "$(debian_mirror "$codename") $codename main" >"$apt_dir/sources.list"
private=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/none"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
  -o "APT::Sandbox::User=root")
as_root apt-get "${private[@]}" update -q >/dev/null
rm -rf "$source_dir"
mkdir -p "$source_dir"
# The downloads run as root (APT::Sandbox::User above): apt's own download
# user cannot write into folders of ours.
(cd "$source_dir" && as_root apt-get "${private[@]}" source -q zlib >&2 || true)

if ! unpacked >/dev/null; then
  # A mirror can list a Debian revision whose own files (.dsc, debian.tar)
  # it does not carry, while it has the upstream tarball that every revision
  # shares; apt keeps that tarball once it matches the signed index's
  # checksum. minizip is in it: build from it, without Debian's patches.
  orig="$(find "$source_dir" -maxdepth 1 -type f -name 'zlib_*.orig.tar.*' | head -n1)"
  if [ -n "$orig" ]; then
    echo "Debian's revision of zlib's source is not on the mirror; using its upstream" \
      "tarball $(basename "$orig"), without Debian's patches." >&2
    tar -xf "$orig" -C "$source_dir"
  fi
fi
if ! unpacked; then
  echo "Could not fetch zlib's source package (with minizip) from Debian." >&2
  exit 1
fi
