#!/usr/bin/env bash
# Every package the set-up names must install on each Debian release we
# support: for each release, a package index of its own (apt with a private
# configuration, the machine's own apt untouched) and, against an empty
# system, a simulated install of the play set and of the test set with every
# dependency. A name one release lacks (a versioned runtime, a library renamed
# by a transition) fails here, named, instead of on a fresh machine.
#   tests/setup/package_names.sh [SUITE...]     (default: bookworm trixie)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/debian_mirrors.bash"
suites=("$@")
[ ${#suites[@]} -gt 0 ] || suites=(bookworm trixie)

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
arch="$(dpkg --print-architecture)"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
[ -f "$keyring" ] || { echo "FAIL: no $keyring (package debian-archive-keyring)"; exit 1; }

status=0
for suite in "${suites[@]}"; do
  dir="$scratch/$suite"
  mkdir -p "$dir/state/lists/partial" "$dir/cache/archives/partial" "$dir/sources.list.d" \
    "$dir/preferences.d"
  : >"$dir/status"
  mirror="$(debian_mirror "$suite")"
  security="$(debian_security_mirror "$suite")"
  cat >"$dir/sources.list" <<SOURCES
deb [signed-by=$keyring] $mirror $suite main
deb [signed-by=$keyring] $mirror $suite-updates main
deb [signed-by=$keyring] $security $suite-security main
SOURCES
  cat >"$dir/apt.conf" <<CONF
Dir::State "$dir/state";
Dir::State::status "$dir/status";
Dir::Cache "$dir/cache";
Dir::Etc::SourceList "$dir/sources.list";
Dir::Etc::SourceParts "$dir/sources.list.d";
Dir::Etc::Preferences "$dir/preferences";
Dir::Etc::PreferencesParts "$dir/preferences.d";
APT::Architecture "$arch";
APT::Architectures { "$arch"; };
Acquire::Languages "none";
Debug::NoLocking "true";
CONF
  export APT_CONFIG="$dir/apt.conf"
  if ! apt-get update -qq >"$dir/update.log" 2>&1; then
    echo "FAIL: $suite: apt-get update from $mirror failed:"
    sed 's/^/  /' "$dir/update.log"
    status=1
    continue
  fi
  for set in play test; do
    if ! bash "$root/scripts/setup.sh" "$set" --list >"$dir/$set.names" 2>"$dir/$set.err"; then
      echo "FAIL: $suite: the $set set's names: $(cat "$dir/$set.err")"
      status=1
      continue
    fi
    mapfile -t names <"$dir/$set.names"
    if apt-get install --simulate --no-install-recommends "${names[@]}" >"$dir/$set.sim" 2>&1; then
      echo "$suite: the $set set's ${#names[@]} packages install ($(grep -c '^Inst ' "$dir/$set.sim") with their dependencies)"
    else
      echo "FAIL: $suite: the $set set does not install:"
      grep -E '^(E:| )' "$dir/$set.sim" | sed 's/^/  /' | head -20
      status=1
    fi
  done
  unset APT_CONFIG
done
[ $status = 0 ] && echo "package names: ok on ${suites[*]}"
exit $status
