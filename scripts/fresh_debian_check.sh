#!/usr/bin/env bash
# Tries the README's two commands on a fresh machine: makes a minimal Debian 12
# root from Debian's packages (mmdebstrap, variant minbase), clones the
# committed HEAD of this repository into it, runs ./scripts/play.sh (no
# display there, so it renders the show to a video) and ./scripts/test.sh
# inside it as root, then removes the root, on failure too. Prints how long
# each step took.
#
# Needs root (chroot, mount). Heavy: a package download, two full builds and
# the whole test suite.
#
#   sudo scripts/fresh_debian_check.sh
#
# Environment:
#   FRESH_DEBIAN_PARENT  folder that holds the temporary root (default /var/tmp;
#                        it needs about 6 GB free)
#   FRESH_DEBIAN_MIRROR, FRESH_DEBIAN_SECURITY_MIRROR
#                        override the mirrors read from this machine's apt sources
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
suite=bookworm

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
# The first URI this machine's apt uses for the release itself and for its
# security updates, from one-line .list files and deb822 .sources files.
apt_uris() {
  local files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  local f
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  [ ${#files[@]} -gt 0 ] || return 0
  awk '
    function flush() {
      if (types ~ /(^| )deb( |$)/ && enabled != "no") {
        n = split(suites, s, " "); m = split(uris, u, " ")
        for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print s[i], u[j]
      }
      types = suites = uris = ""; enabled = ""
    }
    FNR == 1 { flush() }
    /^[ \t]*#/ { next }
    FILENAME ~ /\.list$/ {
      if ($1 != "deb") next
      k = 2; if ($2 ~ /^\[/) { while (k <= NF && $k !~ /\]$/) k++; k++ }
      print $(k + 1), $k; next
    }
    /^[ \t]*$/ { flush(); next }
    tolower($1) == "types:"   { $1 = ""; types = $0 }
    tolower($1) == "suites:"  { $1 = ""; suites = $0 }
    tolower($1) == "uris:"    { $1 = ""; uris = $0 }
    tolower($1) == "enabled:" { enabled = tolower($2) }
    END { flush() }
  ' "${files[@]}"
}
mirror="${FRESH_DEBIAN_MIRROR:-$(apt_uris | awk -v s="$suite" '$1 == s { print $2; exit }')}"
security="${FRESH_DEBIAN_SECURITY_MIRROR:-$(apt_uris | awk -v s="$suite-security" '$1 == s { print $2; exit }')}"
mirror="${mirror:-http://deb.debian.org/debian}"
security="${security:-http://deb.debian.org/debian-security}"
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
  echo "HEAD of $repo: $(git -C "$repo" log -1 --format='%h %s')"
  git clone --quiet --depth 1 "file://$repo" "$root/root/tessaline"
}

in_root() {  # in_root COMMAND: runs COMMAND in the clone, as root, with a clean environment and no display
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /root/tessaline && $1"
}

step "install mmdebstrap (if missing)" install_bootstrapper
step "make the minimal Debian $suite root" make_root
step "clone the repository" clone_repository
step "./scripts/play.sh (renders the video)" in_root ./scripts/play.sh
# The root is thrown away afterwards, so the package test may install the
# Debian package in it with apt-get and remove it again.
step "./scripts/test.sh" in_root "TESSALINE_TEST_SYSTEM_INSTALL=1 ./scripts/test.sh"
