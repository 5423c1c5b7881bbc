#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test:
#  1. the full build (core, window, renderer) with its tests, GUI tests on the offscreen
#     platform and the end-to-end tests on a real X server (Xvfb when there is no display);
#  2. the core tests again under AddressSanitizer and UndefinedBehaviorSanitizer;
#  3. the StrToInt fuzzer for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

echo "== build and tests"
cmake -S . -B build -G Ninja -DMULLERLYER_BUILD_BENCH=ON >/dev/null
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs" -LE e2e
# The end-to-end tests send real key presses and clicks: on the display there is, or on an
# Xvfb started for them. They run one at a time, as they share the keyboard and the mouse.
if ctest --test-dir build -N -L e2e | grep -q 'Test *#'; then
  if [ -n "${DISPLAY:-}" ]; then
    ctest --test-dir build --output-on-failure -L e2e
  else
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure -L e2e
  fi
fi

echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DMULLERLYER_SANITIZE=ON \
  -DMULLERLYER_BUILD_APP=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L core

echo "== fuzzing StrToInt"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMULLERLYER_BUILD_FUZZ=ON \
  -DMULLERLYER_BUILD_APP=OFF -DMULLERLYER_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_strtoint
corpus=$(mktemp -d)
cp tests/fuzz/corpus/* "$corpus"
build-fuzz/tests/fuzz/fuzz_strtoint -max_total_time=20 -seed=1 -dict=tests/fuzz/strtoint.dict \
  "$corpus" >"$corpus.log" 2>&1 || { tail -n 40 "$corpus.log"; exit 1; }
grep -E '^(Done|#[0-9]+ *DONE)' "$corpus.log" || tail -n 2 "$corpus.log"
rm -rf "$corpus" "$corpus.log"
echo "All tests passed."
