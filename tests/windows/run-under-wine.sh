#!/bin/bash
# Runs a Windows program of the cross build under wine, for ctest (the build's
# CMAKE_CROSSCOMPILING_EMULATOR): run-under-wine.sh PROGRAM.exe [ARGUMENTS…]. Uses the test
# run's wine prefix (scripts/lib/wine.sh, exported by the test command); run alone, it makes
# a prefix of its own for this one program and removes it afterwards.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/wine.sh"
if [ -z "${MULLERLYER_WINE_PREFIX_MADE:-}" ]; then
  wine_prefix_make || exit 1
  trap wine_prefix_end EXIT
else
  export WINEPREFIX="$MULLERLYER_WINE_PREFIX_MADE"
fi
wine "$@"
