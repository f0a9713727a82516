#!/usr/bin/env bash
# The Debian package: built with cpack, inspected with dpkg-deb (name,
# version, computed library dependencies, files and their owners), its
# unpacked tree checked like an installation, lintian without errors. Only
# where TESSALINE_TEST_SYSTEM_INSTALL=1 says the machine may be changed (and
# as root) is it also installed with apt-get, run from a home folder and
# removed; otherwise that part is skipped with a line saying so.
source "$(dirname "$0")/common.bash"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >"$scratch/out" 2>&1 ||
  fail "cpack -G DEB failed"
deb="$scratch/pkg/tessaline_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$scratch/pkg")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tessaline ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
depends="$(field Depends)"
# owner SONAME: the package that holds that library on this machine, whatever
# the release calls it (libminizip1 in Debian 12, libminizip1t64 in Debian 13).
owner() {
  dpkg -S "$1" 2>/dev/null | awk -v so="$1" -F': ' '
    { n = split($2, path, "/"); if (path[n] == so) { split($1, pkg, ":"); print pkg[1]; exit } }'
}
# Computed by dpkg-shlibdeps, with the minimum versions it knows, for every
# library the programs link; then the drivers and the font they load by name.
for library in libc.so.6 libstdc++.so.6 libSDL2-2.0.so.0 libSDL2_mixer-2.0.so.0 libminizip.so.1 \
  libpng16.so.16 libfreetype.so.6 libEGL.so.1 libOpenGL.so.0 libGLU.so.1; do
  package="$(owner "$library")"
  [ -n "$package" ] || fail "no installed package holds $library"
  case ", $depends" in *", $package"[\ ,]*|*", $package") ;; *) fail "Depends lacks $package (for $library): $depends" ;; esac
done
for dep in 'libegl-mesa0' 'libgl1-mesa-dri' 'fonts-dejavu-core'; do
  case "$depends" in *"$dep"*) ;; *) fail "Depends lacks '$dep': $depends" ;; esac
done
[ "$(field Recommends)" = ffmpeg ] || fail "Recommends: $(field Recommends)"

# Every file root's, nothing outside /usr.
dpkg-deb --contents "$deb" >"$scratch/contents"
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$scratch/contents" >"$scratch/out" ||
  fail "files not owned by root: $(head -3 "$scratch/out")"
awk '{ print $6 }' "$scratch/contents" | grep -v '^\./usr/' | grep -v '^\./$' >"$scratch/out" &&
  fail "files outside /usr: $(head -3 "$scratch/out")"

dpkg-deb -x "$deb" "$scratch/root"
check_tree "$scratch/root" /usr
file "$scratch/root/usr/bin/tessaline" | grep -q ", stripped" || fail "tessaline is not stripped"

# The unpacked programs work as installed ones.
mkdir -p "$scratch/home"
reference_stills "$scratch/reference"
(cd "$scratch/home" && stills "$scratch/root/usr/bin/tessaline-capture" stills)
same_stills "$scratch/reference" "$scratch/home/stills"

# lintian: errors fail; warnings are listed.
lintian --tag-display-limit 0 "$deb" >"$scratch/lintian" 2>&1 || true
if grep -q '^E:' "$scratch/lintian"; then fail "lintian errors: $(grep '^E:' "$scratch/lintian")"; fi
grep '^W:' "$scratch/lintian" | sed 's/^/lintian /' || true

if [ "${TESSALINE_TEST_SYSTEM_INSTALL:-0}" != 1 ] || [ "$(id -u)" -ne 0 ]; then
  echo "debian package: ok (install and removal skipped: set TESSALINE_TEST_SYSTEM_INSTALL=1 as root)"
  exit 0
fi
if dpkg-query -W -f='${Status}' tessaline 2>/dev/null | grep -q "installed"; then
  fail "a tessaline package is already installed here; not replacing it"
fi
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >"$scratch/out" 2>&1 || fail "apt-get install failed"
dpkg -L tessaline | sort >"$scratch/installed_paths"
cd "$scratch/home"
rm -rf stills
stills /usr/bin/tessaline-capture stills
same_stills "$scratch/reference" stills
/usr/bin/tessaline-capture --version | grep -qx "tessaline-capture $version" || fail "installed --version"
apt-get remove --purge -y -qq tessaline >"$scratch/out" 2>&1 || fail "apt-get remove failed"
dpkg-query -W -f='${Status}' tessaline 2>/dev/null | grep -q "installed" && fail "still installed"
# Nothing of the package's own is left; shared folders such as /usr/bin stay.
while read -r path; do
  if [ -e "$path" ] && [ ! -d "$path" ]; then fail "$path left after removal"; fi
done <"$scratch/installed_paths"
[ ! -e /usr/share/tessaline ] || fail "/usr/share/tessaline left after removal"
echo "debian package: ok (installed, run and removed)"
