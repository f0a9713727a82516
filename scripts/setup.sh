#!/usr/bin/env bash
# Installs the Debian packages Tessaline needs to build, run and test.
# Only missing packages are installed; a machine that has them all is left alone.
#   scripts/setup.sh           install what is missing
#   scripts/setup.sh --check   only list what is missing (exit 1 if anything is)
set -euo pipefail
check_only=0
[ "${1:-}" = "--check" ] && check_only=1

packages=(
  build-essential cmake pkg-config g++ clang libclang-rt-14-dev valgrind
  libsdl2-dev libsdl2-mixer-dev libmpg123-dev libmp3lame-dev
  libgl-dev libglu1-mesa-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libminizip-dev zlib1g-dev libpng-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
  libgtest-dev libgmock-dev libbenchmark-dev
  ffmpeg xvfb xfonts-base xdotool x11-utils imagemagick libx11-dev procps openbox
  dpkg-dev file lintian desktop-file-utils appstream man-db
  slurm-wlm munge
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ $check_only -eq 1 ]; then
  echo "Missing Debian packages: ${missing[*]}"
  exit 1
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
