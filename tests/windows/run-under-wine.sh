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

# Now and then a program starts just as the prefix's server, idle, is quitting, and wine
# fails to reach it ("recvmsg: Connection reset by peer"). Such a failure, and no other, is
# tried once more; every program run through here may run twice.
errors="$(mktemp)"
for attempt in 1 2; do
  wine "$@" 2>"$errors"
  status=$?
  cat "$errors" >&2
  if [ "$status" -eq 0 ] || [ "$attempt" -eq 2 ] ||
      ! grep -qE 'recvmsg: Connection reset by peer|could not (connect to|start) wineserver|wineserver: .*(lock|socket)' "$errors"; then
    break
  fi
  echo "run-under-wine.sh: wine lost its server while starting; starting again" >&2
  sleep 1
done
rm -f "$errors"
exit "$status"
