#!/usr/bin/env bash
# Tries the README's two commands on a fresh machine: makes a minimal Debian
# root from Debian's packages (mmdebstrap, variant minbase), clones the
# committed HEAD of this repository into it, runs ./scripts/play.sh (no
# display there, so it renders the show to a video) and ./scripts/test.sh
# inside it as root, then removes the root, on failure too. Prints how long
# each step took. After play it checks that no test-only package came with it;
# after the tests, that no Slurm or munge service is enabled or running.
#
# Needs root (chroot, mount). Heavy: a package download, two full builds and
# the whole test suite.
#
#   sudo scripts/fresh_debian_check.sh [--suite bookworm|trixie] [--rev REV] [--play-only]
#     --suite      the Debian release (default bookworm, Debian 12; trixie is Debian 13)
#     --rev        clone that commit instead of HEAD (to time an older one)
#     --play-only  stop after ./scripts/play.sh
#
# Environment:
#   FRESH_DEBIAN_PARENT  folder that holds the temporary root (default /var/tmp;
#                        it needs about 6 GB free)
#   FRESH_DEBIAN_MIRROR, FRESH_DEBIAN_SECURITY_MIRROR
#                        override the mirrors read from this machine's apt sources
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
suite=bookworm
rev=HEAD
play_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --suite) suite="${2:?--suite needs a release name}"; shift 2 ;;
    --rev) rev="${2:?--rev needs a commit}"; shift 2 ;;
    --play-only) play_only=1; shift ;;
    *) echo "fresh_debian_check: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
commit="$(git -C "$repo" rev-parse --verify "$rev^{commit}")"

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh_debian_check: needs root (chroot and mounts); run it with sudo" >&2
  exit 2
fi

# ---- timing ----------------------------------------------------------------
step_names=()
step_seconds=()
run_start=$(date +%s)
now() { date +%s.%N; }
# step NAME COMMAND...: runs and times one step; the script stops at the first failure.
step() {
  local name="$1"; shift
  echo
  echo "==== $name"
  local t0 status
  t0=$(now)
  # A subshell with -e of its own: a function called as "f || ..." would run
  # on past its failures.
  set +e
  (set -e; "$@")
  status=$?
  set -e
  record "$name" "$t0"
  echo "==== $name: $(format_seconds "${step_seconds[-1]}")$([ $status -eq 0 ] || echo ", FAILED with status $status")"
  return $status
}
record() {  # record NAME START: notes a step's time
  step_names+=("$1")
  step_seconds+=("$(awk -v a="$2" -v b="$(now)" 'BEGIN { printf "%.0f", b - a }')")
}
format_seconds() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }
print_times() {
  echo
  echo "fresh_debian_check: times"
  local i
  for i in "${!step_names[@]}"; do
    printf '  %-40s %8s\n' "${step_names[$i]}" "$(format_seconds "${step_seconds[$i]}")"
  done
  printf '  %-40s %8s\n' "total" "$(format_seconds $(($(date +%s) - run_start)))"
}

# ---- mirrors -----------------------------------------------------------------
source "$repo/scripts/debian_mirrors.bash"
mirror="$(debian_mirror "$suite")"
security="$(debian_security_mirror "$suite")"
echo "fresh_debian_check: Debian $suite from $mirror (security updates from $security)"

# ---- the temporary root and its clean-up -------------------------------------
parent="${FRESH_DEBIAN_PARENT:-/var/tmp}"
root="$(mktemp -d "$parent/tessaline-fresh-debian.XXXXXX")"

cleanup() {
  local status=$?
  trap - EXIT INT TERM
  set +e
  local t0
  t0=$(now)
  # Anything still running inside the root (a stray Xvfb, say) would keep its
  # mounts busy; those are our own children, ended by PID.
  local pid
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    if [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ]; then kill -9 "$pid" 2>/dev/null; fi
  done
  # Every mount under the root, newest first (the steps run in subshells, so
  # the mount table is the record of what they mounted).
  local target
  for target in $(awk -v r="$root/" 'index($2 "/", r) == 1 { print $2 }' /proc/self/mounts | tac); do
    umount "$target" 2>/dev/null || umount -l "$target"
  done
  # Never delete through a mount that is still there.
  if awk -v r="$root/" 'index($2 "/", r) == 1 { found = 1 } END { exit !found }' /proc/self/mounts; then
    echo "fresh_debian_check: something is still mounted under $root; left in place" >&2
  else
    rm -rf --one-file-system "$root"
  fi
  record "remove the root" "$t0"
  print_times
  if [ $status -eq 0 ]; then
    echo "fresh_debian_check: PASSED"
  else
    echo "fresh_debian_check: FAILED (status $status)"
  fi
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_in_root() {  # mount_in_root TARGET MOUNT-ARGS...
  local target="$root$1"; shift
  mkdir -p "$target"
  mount "$@" "$target"
}

install_bootstrapper() {
  command -v mmdebstrap >/dev/null && return 0
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap
}

make_root() {
  # minbase: only essential packages and apt, the least a Debian machine has.
  mmdebstrap --mode=root --variant=minbase "$suite" "$root" \
    "deb $mirror $suite main" "deb $mirror $suite-updates main" "deb $security $suite-security main"
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
  # Packages installed inside a chroot must not start services on the host.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
  mount_in_root /proc -t proc proc
  mount_in_root /sys -t sysfs -o ro sysfs
  # The machine's control groups, as a machine has them (slurmd will not start
  # without them); a slave copy, so that unmounting it never reaches the host's.
  mount_in_root /sys/fs/cgroup --rbind /sys/fs/cgroup
  mount --make-rslave "$root/sys/fs/cgroup"
  mount_in_root /dev/pts -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts
  # Xvfb and Mesa share pixels through /dev/shm; Xvfb's socket goes to
  # /tmp/.X11-unix, and /tmp stays on disk because the tests write videos there.
  mount_in_root /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
  chmod 1777 "$root/tmp"
}

clone_repository() {
  echo "$rev of $repo: $(git -C "$repo" log -1 --format='%h %s' "$commit")"
  git clone --quiet --no-checkout "file://$repo" "$root/root/tessaline"
  git -C "$root/root/tessaline" checkout --quiet "$commit"
}

in_root() {  # in_root COMMAND: runs COMMAND in the clone, as root, with a clean environment and no display
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /root/tessaline && $1"
}

# After play: none of the packages only the tests need.
check_play_packages() {
  if ! grep -q -- '--list' "$root/root/tessaline/scripts/setup.sh"; then
    echo "(this commit's set-up has no separate play set: not checked)"
    return 0
  fi
  local play test_only name found=()
  play="$(in_root "bash scripts/setup.sh play --list" 2>/dev/null)" || return 0
  test_only="$(in_root "bash scripts/setup.sh test --list" | grep -vxF "$play")"
  # A tool the play set's packages depend on (procps, say) comes with them,
  # marked as installed automatically: only those named are counted.
  local automatic
  automatic="$(chroot "$root" apt-mark showauto)"
  local dependencies=()
  for name in $test_only; do
    if chroot "$root" dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed"; then
      if grep -qxF "$name" <<<"$automatic"; then dependencies+=("$name"); else found+=("$name"); fi
    fi
  done
  echo "packages installed in the root: $(chroot "$root" dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed')"
  [ ${#dependencies[@]} -eq 0 ] || echo "test tools that came as dependencies of play's packages: ${dependencies[*]}"
  if [ ${#found[@]} -gt 0 ]; then
    echo "test-only packages installed by play: ${found[*]}" >&2
    return 1
  fi
  echo "no test-only package installed by play"
}

# After the tests: no Slurm or munge service enabled (systemd or System V
# links) or running.
check_no_daemons() {
  local service bad=()
  for service in munge slurmctld slurmd slurmdbd; do
    if ls "$root"/etc/systemd/system/*.wants/"$service.service" >/dev/null 2>&1 ||
      ls "$root"/etc/rc[2-5].d/S[0-9]*"$service" >/dev/null 2>&1; then
      bad+=("$service enabled")
    fi
  done
  local pid
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] || continue
    case "$(cat "/proc/$pid/comm" 2>/dev/null)" in
      munged|slurmctld|slurmd|slurmdbd) bad+=("$(cat "/proc/$pid/comm") running (PID $pid)") ;;
    esac
  done
  if [ ${#bad[@]} -gt 0 ]; then
    echo "left behind: ${bad[*]}" >&2
    return 1
  fi
  echo "no Slurm or munge service enabled or running"
}

# How many tests ran, from the test command's own lines.
count_tests() {
  grep -E 'tests passed|tests failed out of' "$root/tmp/test.log" || true
}

step "install mmdebstrap (if missing)" install_bootstrapper
step "make the minimal Debian $suite root" make_root
step "clone the repository" clone_repository
step "./scripts/play.sh (renders the video)" in_root ./scripts/play.sh
step "packages after play" check_play_packages
[ $play_only = 0 ] || exit 0
# The root is thrown away afterwards, so the package test may install the
# Debian package in it with apt-get and remove it again.
step "./scripts/test.sh" in_root "set -o pipefail; TESSALINE_TEST_SYSTEM_INSTALL=1 ./scripts/test.sh 2>&1 | tee /tmp/test.log"
step "services after the tests" check_no_daemons
count_tests
