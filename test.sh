#!/usr/bin/env bash
# Builds everything and runs every test: the release build, the sanitizer build, then the fuzzers.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
jobs="$(nproc)"
fuzz_seconds="${FUZZ_SECONDS:-20}"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

for preset in release asan; do
  echo "=== $preset build"
  [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j "$jobs"
  echo "=== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done

echo "=== fuzz targets"
[ -f build/fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$jobs"
mapfile -t fuzzers < <(find build/fuzz -type f -name 'fuzz_*' -perm -u+x | sort)
for f in "${fuzzers[@]}"; do
  work="$(mktemp -d)"
  mkdir "$work/corpus"
  echo "--- $(basename "$f") for ${fuzz_seconds}s"
  # Run inside the scratch folder: the data-file targets write their input as files there.
  if ! (cd "$work" && "$OLDPWD/$f" -max_total_time="$fuzz_seconds" corpus >log 2>&1); then
    cat "$work/log"
    echo "fuzz target $(basename "$f") failed" >&2
    exit 1
  fi
  tail -n 1 "$work/log"
  rm -rf "$work"
done
echo "all builds, tests and fuzz runs passed"
