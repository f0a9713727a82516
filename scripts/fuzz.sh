#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UBSan) for the TGA
# decoder, the MD2 parser and the archive reader, runs each for SECONDS
# (default 60), seeded with the committed corpus, and prints executions and
# findings per target. New inputs and crash files go to build-fuzz/, never
# into the committed corpus (FUZZ_OUT names another folder).
#   scripts/fuzz.sh [SECONDS] [TARGET...]     TARGET: tga md2 archive
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(tga md2 archive)
out="${FUZZ_OUT:-$root/build-fuzz}"  # FUZZ_OUT: another folder for a second run beside a long one
mkdir -p "$out"

flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I"$root")
sources=("$root/resources/tga_decoder.cpp" "$root/resources/md2_parser.cpp" "$root/resources/resource_report.cpp"
         "$root/resources/data_archive.cpp" "$root/resources/data_folder.cpp"
         "$root/resources/loose_file.cpp")
libs=($(pkg-config --libs minizip) -lz)

printf '%-8s %12s %10s %8s  %s\n' target executions exec/s findings corpus
status=0
for target in "${targets[@]}"; do
  binary="$out/fuzz_$target"
  clang++ "${flags[@]}" "$root/tests/fuzz/${target}_target.cpp" "${sources[@]}" "${libs[@]}" -o "$binary"
  work="$out/corpus_$target"
  findings="$out/findings_$target"
  # Findings of an earlier run are not this run's: each run starts clean.
  rm -rf "$findings"
  mkdir -p "$work" "$findings"
  log="$out/fuzz_$target.log"
  # -rss_limit_mb: a header that makes us allocate hundreds of MiB is a finding.
  code=0
  ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1" \
    "$binary" "$work" "$root/tests/fuzz/corpus/$target" \
      -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=1024 -max_len=65536 \
      -timeout=10 -artifact_prefix="$findings/" >"$log" 2>&1 || code=$?
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)"
  rate="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)"
  found="$(find "$findings" -type f | wc -l)"
  units="$(find "$work" -type f | wc -l)"
  printf '%-8s %12s %10s %8s  %s\n' "$target" "${execs:-0}" "${rate:-0}" "$found" "$units new inputs"
  if [ "$found" -gt 0 ] || [ "$code" -ne 0 ]; then
    status=1
    [ "$code" -ne 0 ] && echo "    the fuzzer ended with exit code $code (log: $log)"
    find "$findings" -type f | sed 's/^/    /'
    grep -m3 -E 'ERROR|SUMMARY|runtime error' "$log" | sed 's/^/    /' || true
  fi
done
exit $status
