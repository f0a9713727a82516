#!/usr/bin/env bash
# Installs the Debian packages Tessaline needs, in two sets:
#   play  build the demo, the capture tool and the generators, play the show,
#         render it to a video where there is no display, build the package
#   test  play's, and the tools the tests use (sanitizer runtime, valgrind,
#         GoogleTest, Xvfb and a window manager, a Wayland compositor,
#         packaging checkers, Slurm for the cluster capture test, the GLES 3
#         headers the GL subset over GLES 3 / WebGL 2 is built against, git for
#         the style check's list of tracked files, pixman and libswscale for
#         the benchmarks that measure them beside our own scaler and converter,
#         Emscripten and Chromium for the show in a browser)
# Only missing packages are installed; a machine that has them all is left alone.
#   scripts/setup.sh [play|test]           install what is missing (default: test)
#   scripts/setup.sh [play|test] --check   only list what is missing (exit 1 if anything is)
#   scripts/setup.sh [play|test] --list    print every package name of the set, the
#                                          release-dependent ones as this apt's release
#                                          offers them (APT_CONFIG may point at another)
# Works on Debian 12 (bookworm) and Debian 13 (trixie).
set -euo pipefail

set_name=test
mode=install
for arg in "$@"; do
  case "$arg" in
    play|test) set_name="$arg" ;;
    --check) mode=check ;;
    --list) mode=list ;;
    *) echo "setup.sh: unknown argument '$arg' (play, test, --check, --list)" >&2; exit 2 ;;
  esac
done

play_packages=(
  build-essential cmake pkg-config g++ file dpkg-dev
  libsdl2-dev libsdl2-mixer-dev libmpg123-dev libmp3lame-dev libebur128-dev libx11-dev
  libgl-dev libglu1-mesa-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libminizip-dev zlib1g-dev libpng-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
  ffmpeg
)
test_packages=(
  clang clang-format git valgrind libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xfonts-base xdotool x11-utils imagemagick procps openbox
  sway grim wtype jq
  lintian desktop-file-utils appstream man-db
  libgles-dev libpixman-1-dev libswscale-dev
  emscripten chromium python3-websocket python3-pil
)
# Installed apart, with their services kept from starting and disabled after
# (see install_cluster_packages).
cluster_packages=(slurm-wlm munge)
cluster_services=(munge slurmctld slurmd)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# The sanitizer and fuzzer runtime belongs to one clang version, and its
# package name carries that version (libclang-rt-14-dev in Debian 12,
# libclang-rt-19-dev in Debian 13). The version is the installed clang's
# (unless FROM_RELEASE is 1), or else the one the release's "clang" package
# depends on; when neither can be told it says so and fails.
clang_runtime_package() {
  local from_release="$1" major=""
  if [ "$from_release" = 0 ] && command -v clang >/dev/null 2>&1; then
    major="$(clang -dumpversion 2>/dev/null | cut -d. -f1)"
  fi
  if [ -z "$major" ]; then
    major="$(apt-cache depends clang 2>/dev/null |
      sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -1)"
  fi
  if [ -z "$major" ]; then
    echo "setup.sh: cannot tell which clang this Debian release offers (apt-cache depends clang" \
      "names no clang-N package), so not which libclang-rt-N-dev the sanitizer tests need." >&2
    return 1
  fi
  echo "libclang-rt-$major-dev"
}

# The whole set's names, the release-dependent ones as apt offers them,
# whatever is installed.
package_names() {
  printf '%s\n' "${play_packages[@]}"
  [ "$set_name" = test ] || return 0
  printf '%s\n' "${test_packages[@]}" "${cluster_packages[@]}"
  clang_runtime_package 1
}

if [ "$mode" = list ]; then
  package_names
  exit 0
fi

missing_of() {  # missing_of NAME...: prints those not installed
  local p
  for p in "$@"; do installed "$p" || echo "$p"; done
  return 0
}

# The check (build.sh's) needs no package index: before clang is installed,
# clang itself is missing and its runtime is named once clang is there.
mapfile -t missing < <(missing_of "${play_packages[@]}")
if [ "$set_name" = test ]; then
  mapfile -t -O "${#missing[@]}" missing < <(missing_of "${test_packages[@]}" "${cluster_packages[@]}")
  if command -v clang >/dev/null 2>&1; then
    runtime="$(clang_runtime_package 0)" || exit 1
    mapfile -t -O "${#missing[@]}" missing < <(missing_of "$runtime")
  fi
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$mode" = check ]; then
  echo "Missing Debian packages: ${missing[*]}"
  exit 1
fi

SUDO=()
if [ "$(id -u)" -ne 0 ]; then SUDO=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq

# Slurm and munge come with services that their packages enable and start.
# The Slurm test starts private daemons of its own, so none of theirs may be
# left running or enabled on the machine: they are installed with every
# service start refused (a policy-rc.d of our own for that one call, unless the
# machine has one), then disabled.
has_service() { [ -e "/lib/systemd/system/$1.service" ] || [ -e "/etc/init.d/$1" ]; }

install_cluster_packages() {
  local names=("$@")
  [ ${#names[@]} -gt 0 ] || return 0
  local policy=/usr/sbin/policy-rc.d ours=0
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\n# Tessaline setup: no service starts while Slurm and munge install.\nexit 101\n' |
      "${SUDO[@]}" tee "$policy" >/dev/null
    "${SUDO[@]}" chmod 755 "$policy"
    ours=1
  fi
  # A service the machine had before (munge for a cluster of its own, say)
  # is its owner's: only those this install brings are disabled.
  local service had=()
  for service in "${cluster_services[@]}"; do
    has_service "$service" && had+=("$service")
  done
  local status=0
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${names[@]}" || status=$?
  [ $ours = 0 ] || "${SUDO[@]}" rm -f "$policy"
  [ $status = 0 ] || return $status
  local stopped=()
  for service in "${cluster_services[@]}"; do
    has_service "$service" || continue
    case " ${had[*]} " in *" $service "*) continue ;; esac
    if [ -d /run/systemd/system ]; then
      "${SUDO[@]}" systemctl stop "$service.service" >/dev/null 2>&1 || true
    fi
    if command -v systemctl >/dev/null 2>&1; then
      # Works without a running systemd too: it edits the unit links.
      "${SUDO[@]}" systemctl disable "$service.service" >/dev/null 2>&1 || true
    else
      # No systemd here, but the package linked its unit for one that may come.
      "${SUDO[@]}" find /etc/systemd/system -path "*.wants/$service.service" -type l -delete \
        2>/dev/null || true
    fi
    if [ -e "/etc/init.d/$service" ]; then
      "${SUDO[@]}" update-rc.d "$service" disable >/dev/null 2>&1 || true
    fi
    stopped+=("$service")
  done
  echo "setup.sh: installed ${names[*]} for the Slurm test, which starts private daemons of" \
    "its own; the services they brought (${stopped[*]:-none}) were kept from starting and are disabled."
}

regular=()
cluster=()
for p in "${missing[@]}"; do
  case " ${cluster_packages[*]} " in
    *" $p "*) cluster+=("$p") ;;
    *) regular+=("$p") ;;
  esac
done
if [ "$set_name" = test ] && ! command -v clang >/dev/null 2>&1; then
  # clang comes with this install: its runtime is named after the release's clang.
  runtime="$(clang_runtime_package 1)" || exit 1
  installed "$runtime" || regular+=("$runtime")
fi

echo "Installing: ${regular[*]} ${cluster[*]}"
if [ ${#regular[@]} -gt 0 ]; then
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${regular[@]}"
fi
install_cluster_packages "${cluster[@]}"
