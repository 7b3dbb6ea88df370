#!/usr/bin/env bash
# Builds everything and runs every test: the release build, the sanitizer build (benchmarks and
# soak included), then each fuzz target from its seed corpus.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
jobs="$(nproc)"
fuzz_seconds="${FUZZ_SECONDS:-20}"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Configuring is cheap and picks up a changed preset.
for preset in release asan; do
  echo "=== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j "$jobs"
  echo "=== $preset tests"
  ctest --preset "$preset-all" -j "$jobs"
done

echo "=== fuzz targets"
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$jobs"
# The build lists each target with its seed corpus: a stale binary of a removed target never runs.
while IFS=$'\t' read -r fuzzer seeds; do
  name="$(basename "$fuzzer")"
  work="$(mktemp -d)"
  mkdir "$work/corpus"
  # A copy, so the fuzzer's new inputs never land in the repository.
  if [ -n "$seeds" ]; then cp -R "$seeds/." "$work/corpus/"; fi
  echo "--- $name for ${fuzz_seconds}s"
  # Run inside the scratch folder: the data-file targets write their input as files there.
  if ! (cd "$work" && "$fuzzer" -max_total_time="$fuzz_seconds" corpus </dev/null >log 2>&1); then
    cat "$work/log"
    echo "fuzz target $name failed" >&2
    exit 1
  fi
  tail -n 1 "$work/log"
  rm -rf "$work"
done <build/fuzz/fuzz_targets.txt
echo "all builds, tests and fuzz runs passed"
