#!/usr/bin/env bash
# Cross-builds the Windows programs with Debian's MinGW-w64 into build-windows/ (Ninja,
# Release, statically linked), leaving mullerlyer-render.exe and mullerlyer-analyze.exe at
# its top, with the portable tests and the Windows checks for ctest (run under wine).
#   bash scripts/build-windows.sh [LINUX_BUILD]
# LINUX_BUILD (default build/) is the Linux build whose commands the Windows ones are
# compared with by the test windows_compare_commands.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh

packages=(
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev  # the cross compiler, the Win32 headers and libraries
  libz-mingw-w64-dev                               # zlib for the renderer's PNG files
  nsis zip                                         # the installer and the zip
  wine wine64                                      # running the tests
  fonts-ipafont-gothic                             # Japanese text under wine
  xvfb xdotool                                     # a display for the window's tests under wine
  locales                                          # the package test's Japanese locale (installer's language)
  cmake ninja-build
  python3                                          # the guide written as HTML (tools/markdown_html.py)
)
install_missing_packages "${packages[@]}"

linux_build="$(realpath -m "${1:-build}")"
cmake -S . -B build-windows -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DMULLERLYER_BUILD_APP=ON \
  -DMULLERLYER_BUILD_TESTS=ON \
  -DMULLERLYER_BUILD_BENCH=OFF \
  -DMULLERLYER_BUILD_FUZZ=OFF \
  -DMULLERLYER_SANITIZE=OFF \
  -DMULLERLYER_LINUX_BUILD="$linux_build" >/dev/null
cmake --build build-windows -j"$(nproc)"
ls -l build-windows/*.exe
bash scripts/package-windows.sh build-windows
