#!/usr/bin/env bash
# Serves the browser build's site (build-web/site/, made by
# scripts/build_web.sh) on 127.0.0.1 for a person to open.
#   scripts/serve_web.sh [PORT] [SITE_DIR]      (port 8000 by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
port="${1:-8000}"
site="${2:-$root/build-web/site}"
if [ ! -f "$site/index.html" ]; then
  echo "No site in $site: build it with scripts/build_web.sh first." >&2
  exit 1
fi
echo "Open http://127.0.0.1:$port/ (Ctrl+C stops the server)."
exec python3 "$root/scripts/serve_site.py" "$site" "$port"
