#!/usr/bin/env bash
# Checks of the test command itself, kept cheap:
#  1. a build folder configured with the tests and the window off gets them back from the
#     test command's configure step;
#  2. the Windows build's configuration (MinGW-w64 toolchain, no Qt) registers its tests
#     under the label the test command's "Windows (wine)" stage runs;
#  3. the choice of X server for the end-to-end tests never comes out as "skip": fifty
#     times without a display (Xvfb then) and fifty times with one (that display then).
# Usage: check_builds.sh SOURCE_DIR [--decide EXPECTED]
set -euo pipefail
cd "$1"
source scripts/lib/builds.sh

# Asks fifty times and fails on any answer but the expected one.
decide_many() {
  local expected=$1 i answer
  for i in $(seq 50); do
    answer=$(e2e_server)
    [ "$answer" = "$expected" ] || { echo "FAIL: run $i chose '$answer', expected '$expected'"; exit 1; }
  done
  echo "e2e server: $expected, 50 of 50"
}

if [ "${2:-}" = --decide ]; then
  decide_many "$3"
  exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake -S . -B "$scratch/build" -G Ninja -DMULLERLYER_BUILD_TESTS=OFF -DMULLERLYER_BUILD_APP=OFF \
  -DMULLERLYER_BUILD_BENCH=OFF >/dev/null
configure_normal "$scratch/build"
for option in MULLERLYER_BUILD_TESTS MULLERLYER_BUILD_APP MULLERLYER_BUILD_BENCH; do
  grep -qx "$option:BOOL=ON" "$scratch/build/CMakeCache.txt" \
    || { echo "FAIL: $option is not ON after the test command's configure step"; exit 1; }
done
grep -qx "MULLERLYER_SANITIZE:BOOL=OFF" "$scratch/build/CMakeCache.txt" \
  || { echo "FAIL: the normal build is sanitized"; exit 1; }
for label in core gui soak e2e; do
  count=$(ctest --test-dir "$scratch/build" -N -L "$label" | sed -n 's/^Total Tests: //p')
  [ "${count:-0}" -gt 0 ] || { echo "FAIL: no $label tests after reconfiguring"; exit 1; }
done
echo "configure: tests, window and benchmark back on after a build folder had them off"

if command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  cmake -S . -B "$scratch/build-windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DMULLERLYER_LINUX_BUILD="$scratch/build" >/dev/null
  count=$(ctest --test-dir "$scratch/build-windows" -N -L windows | sed -n 's/^Total Tests: //p')
  [ "${count:-0}" -gt 0 ] || { echo "FAIL: no windows tests in the Windows build"; exit 1; }
  echo "configure: the Windows build has $count windows tests"
else
  echo "configure: no MinGW-w64 compiler here, the Windows build's configuration not checked"
fi

(unset DISPLAY; decide_many xvfb)
xvfb-run -a -s "-screen 0 640x480x24 -noreset" bash "$0" "$1" --decide display
