#!/usr/bin/env bash
# Runs every benchmark executable the bench build produced.
set -euo pipefail
dir=${1:-build-bench}
found=0
for exe in "$dir"/bench/*/bench_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue  # skips the build's *_autogen folders
  found=1
  echo "== $(basename "$exe")"
  "$exe"
done
[ $found -eq 1 ] || echo "no benchmarks built"
