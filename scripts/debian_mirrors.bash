# Sourced: the Debian mirrors this machine's apt uses, for making roots or
# package indexes of other releases from the same places.
#   debian_mirror SUITE            the mirror of SUITE's packages
#   debian_security_mirror SUITE   the mirror of SUITE-security
# A suite this machine does not use comes from the mirror of the suites it
# does (every Debian mirror carries every release); deb.debian.org otherwise.
# FRESH_DEBIAN_MIRROR and FRESH_DEBIAN_SECURITY_MIRROR override both.

# "suite uri" for every enabled deb entry, from one-line .list files and
# deb822 .sources files.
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

# The codenames apt knows as Debian releases, so that a mirror of some other
# project's packages is never taken for Debian's.
_debian_suite_pattern='^(buster|bullseye|bookworm|trixie|forky|duke|sid|unstable|testing|stable|oldstable)$'

debian_mirror() {
  if [ -n "${FRESH_DEBIAN_MIRROR:-}" ]; then echo "$FRESH_DEBIAN_MIRROR"; return; fi
  local uri
  uri="$(apt_uris | awk -v s="$1" '$1 == s { print $2; exit }')"
  [ -n "$uri" ] || uri="$(apt_uris | awk -v p="$_debian_suite_pattern" '$1 ~ p { print $2; exit }')"
  echo "${uri:-http://deb.debian.org/debian}"
}

debian_security_mirror() {
  if [ -n "${FRESH_DEBIAN_SECURITY_MIRROR:-}" ]; then echo "$FRESH_DEBIAN_SECURITY_MIRROR"; return; fi
  local uri
  uri="$(apt_uris | awk -v s="$1-security" '$1 == s { print $2; exit }')"
  [ -n "$uri" ] || uri="$(apt_uris | awk '$1 ~ /-security$/ { print $2; exit }')"
  echo "${uri:-http://deb.debian.org/debian-security}"
}
