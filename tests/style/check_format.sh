#!/usr/bin/env bash
# The whole tree is in one style, the one .clang-format describes: every C and
# C++ file git tracks must come out of clang-format unchanged. The tree was
# formatted with clang-format 14 (Debian 12's); other major versions lay some
# constructs out differently, so there the check is skipped rather than wrong.
#   check_format.sh SOURCE_DIR
set -euo pipefail
root="$1"
wanted=14
tool=""
for candidate in clang-format-$wanted clang-format; do
  if command -v "$candidate" >/dev/null &&
     "$candidate" --version | grep -q "version $wanted\."; then
    tool="$candidate"
    break
  fi
done
if [ -z "$tool" ]; then
  echo "skipped: the tree's style is checked with clang-format $wanted, which is not installed" \
       "($(clang-format --version 2>/dev/null || echo 'no clang-format'))"
  exit 77
fi
cd "$root"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "skipped: $root is not a git checkout, so the tracked files are unknown"
  exit 77
fi
# The whole-show test is the show's independent record, kept byte for byte as
# it was written while the code around it was rebuilt; its layout stays too.
kept_as_written=(tests/gl/scene_show_test.cpp)
mapfile -t files < <(git ls-files -- '*.c' '*.cpp' '*.h' | grep -vxF -f <(printf '%s\n' "${kept_as_written[@]}"))
bad=()
for file in "${files[@]}"; do
  [ -f "$file" ] || continue  # deleted in the working tree
  if ! "$tool" --style=file "$file" | cmp -s - "$file"; then bad+=("$file"); fi
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "Not in the tree's style (fix with: $tool -i FILE):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  "$tool" --style=file "${bad[0]}" | diff -u "${bad[0]}" - | head -40 >&2 || true
  exit 1
fi
echo "${#files[@]} files in the tree's style"
