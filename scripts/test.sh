#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test, stage by stage:
#  1. the normal build (build/): the core tests, the window tests and the soak on Qt's
#     offscreen platform, the checks of this command itself, then the end-to-end tests on a
#     real X server (the display in DISPLAY if it answers, otherwise an Xvfb started here);
#  then the Windows programs (build-windows/, cross-built with MinGW-w64 by
#     scripts/build-windows.sh): the portable tests, the commands compared with build/'s and
#     the window's tests, under wine on an Xvfb, in a wine prefix of this run's own;
#  2. the same core, window and soak tests under AddressSanitizer, UndefinedBehaviorSanitizer
#     and LeakSanitizer (build-sanitize/);
#  3. the fuzzers of StrToInt and of the results reader, each for a bounded time
#     (build-fuzz/).
# The Debian package is built from build/ and checked in stage 1 as well.
# Every stage must run at least one test: one that runs nothing fails the command. At the
# end a summary says what ran.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/builds.sh

scripts/install-deps.sh
jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
summary=()

# run_stage NAME BUILD_DIR [ctest arguments]: runs the tests (inside the command in
# ctest_wrapper, if any), fails when one fails or when none ran, and adds a summary line.
ctest_wrapper=()
run_stage() {
  local name=$1 dir=$2
  shift 2
  local log="$logs/stage-${#summary[@]}.log"
  echo "== $name"
  "${ctest_wrapper[@]}" ctest --test-dir "$dir" --output-on-failure --no-tests=error "$@" 2>&1 | tee "$log"
  local count
  count=$(sed -n 's/.* tests failed out of \([0-9][0-9]*\).*/\1/p' "$log" | tail -n 1)
  if [ -z "$count" ] || [ "$count" -eq 0 ]; then
    echo "test.sh: the stage \"$name\" ran no test" >&2
    exit 1
  fi
  summary+=("$(printf '%-34s %6d tests passed' "$name" "$count")")
}

echo "== normal build (build/)"
configure_normal build
cmake --build build -j "$jobs"

export QT_QPA_PLATFORM=offscreen
run_stage "core" build -j "$jobs" -L core
run_stage "window (offscreen)" build -j "$jobs" -L gui -LE soak
run_stage "soak" build -L soak
run_stage "test command checks" build -L scripts
run_stage "Debian package" build -L package
unset QT_QPA_PLATFORM

# The end-to-end tests send real key presses and clicks: those on the shared X server run
# one at a time (a resource lock), those with an X server of their own beside them.
server=$(e2e_server)
if [ "$server" = display ]; then
  run_stage "end-to-end (DISPLAY=$DISPLAY)" build -j 2 -L e2e
else
  ctest_wrapper=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
  run_stage "end-to-end (Xvfb)" build -j 2 -L e2e
  ctest_wrapper=()
fi

# The Windows programs under wine, in a prefix made for this run (never the user's ~/.wine)
# and removed afterwards; the commands are compared with those of build/.
echo "== Windows build (build-windows/)"
bash scripts/build-windows.sh build
source scripts/lib/wine.sh
trap 'wine_prefix_end; rm -rf "$logs"' EXIT
wine_prefix_make
ctest_wrapper=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
run_stage "Windows (wine)" build-windows -j 2 -L windows
ctest_wrapper=()
# The Windows window driven from build/ with real keys; each test starts its own Xvfb.
run_stage "Windows window (wine)" build -L windows
wine_prefix_end

echo "== sanitizer build (build-sanitize/)"
configure_sanitize build-sanitize
cmake --build build-sanitize -j "$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_stage "core under sanitizers" build-sanitize -j "$jobs" -L core
run_stage "window under sanitizers" build-sanitize -j "$jobs" -L gui -LE soak
run_stage "soak under sanitizers" build-sanitize -L soak
unset QT_QPA_PLATFORM ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

# run_fuzzer LABEL TARGET SECONDS CORPUS DICT: runs a fuzzer from a copy of its seed corpus
# for a bounded time, fails on a finding or when it ran nothing, and adds a summary line.
run_fuzzer() {
  local label=$1 target=$2 seconds=$3 seeds=$4 dict=$5
  local corpus="$logs/corpus-$target" log="$logs/fuzz-$target.log"
  echo "== fuzzing $label"
  mkdir "$corpus"
  cp "$seeds"/* "$corpus"
  "build-fuzz/tests/fuzz/$target" -max_total_time="$seconds" -seed=1 -dict="$dict" \
    "$corpus" >"$log" 2>&1 || { tail -n 40 "$log"; exit 1; }
  local runs
  runs=$(sed -n 's/^Done \([0-9][0-9]*\) runs.*/\1/p' "$log" | tail -n 1)
  if [ -z "$runs" ] || [ "$runs" -eq 0 ]; then
    tail -n 5 "$log"
    echo "test.sh: the $label fuzzer ran nothing" >&2
    exit 1
  fi
  summary+=("$(printf '%-34s %6d runs, no finding' "$label fuzzer ($seconds s)" "$runs")")
}

echo "== fuzzer build (build-fuzz/)"
configure_fuzz build-fuzz
cmake --build build-fuzz -j "$jobs" --target fuzz_strtoint fuzz_results_reader
run_fuzzer StrToInt fuzz_strtoint 20 tests/fuzz/corpus tests/fuzz/strtoint.dict
run_fuzzer "results reader" fuzz_results_reader 10 tests/fuzz/results-corpus tests/fuzz/results.dict

echo
echo "== summary"
printf '%s\n' "${summary[@]}"
echo "All tests passed."
