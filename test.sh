#!/usr/bin/env bash
# Sets up, builds and runs every test: the suite, the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short pass of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 2)
status=0
passed=0
failed=0

# Runs one build's suite and adds its counts to the totals.
run_suite() {
  local dir=$1
  shift
  local log="$dir/ctest-output.txt"
  env "$@" ctest --test-dir "$dir" -j"$jobs" --output-on-failure 2>&1 | tee "$log" || status=1
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -z "$line" ]; then
    status=1
    return
  fi
  local total bad
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.*tests passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
  [ "$bad" -eq 0 ] || status=1
}

echo "== build and test"
scripts/setup.sh build
run_suite build

echo "== sanitizer build and test"
scripts/setup.sh build-asan -DZORVALE_SANITIZE=ON -DZORVALE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
run_suite build-asan ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "== fuzz pass"
fuzzers=$(for f in fuzz/*_fuzz.cpp; do basename "$f" .cpp; done)
ZORVALE_TARGETS="$fuzzers" CC=clang CXX=clang++ scripts/setup.sh build-fuzz -DZORVALE_FUZZ=ON -DZORVALE_TESTS=OFF -DZORVALE_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
for f in build-fuzz/fuzz/*_fuzz; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="build-fuzz/corpus-$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/${name%_fuzz}"
  [ -d "$seeds" ] || seeds=""
  echo "-- $name"
  # Where a crash is kept: by its whole path, as a target that works in a league directory is
  # inside that directory when an input fails.
  "$f" -max_total_time="${ZORVALE_FUZZ_SECONDS:-20}" -rss_limit_mb=2048 -artifact_prefix="$PWD/build-fuzz/$name-" \
    "$corpus" $seeds >"build-fuzz/$name.log" 2>&1 \
    || { echo "$name found a fault:"; tail -40 "build-fuzz/$name.log"; status=1; failed=$((failed + 1)); continue; }
  passed=$((passed + 1))
done

echo
echo "test.sh: $passed passed, $failed failed"
exit $status
