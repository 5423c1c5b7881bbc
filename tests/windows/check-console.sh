#!/bin/bash
# The commands' Japanese in a console whose code page is 932 (every default console on a
# Japanese Windows): written as the console's own characters, never as UTF-8 bytes that the
# console would read as Shift_JIS. Wine gives a program started under a pseudo-terminal a
# console, and chcp sets its code page.
# check-console.sh WINDOWS_BUILD
set -u
windows="${1:-}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/wine.sh"
if [ -z "${MULLERLYER_WINE_PREFIX_MADE:-}" ]; then
  wine_prefix_make || exit 1
  trap 'wine_prefix_end; rm -rf "$work"' EXIT
else
  export WINEPREFIX="$MULLERLYER_WINE_PREFIX_MADE"
  trap 'rm -rf "$work"' EXIT
fi
export LC_ALL=C.UTF-8
work="$(mktemp -d)"
cp "$windows/mullerlyer-analyze.exe" "$windows/mullerlyer-render.exe" "$work/"
failures=0

# check NAME EXPECTED COMMAND… — runs the command in a console of code page 932 and looks
# for the expected Japanese text in what the terminal shows (without spaces: wine's console
# may draw a space as a cursor move).
check() {
  local name="$1" expected="$2"; shift 2
  (cd "$work" && script -qc "wine cmd /c chcp 932 '&' $*" /dev/null < /dev/null > "$work/shown" 2>&1)
  if grep -q -F "$expected" "$work/shown"; then
    echo "shown: $name"
  else
    failures=$((failures + 1))
    echo "GARBLED: $name"
    head -c 1000 "$work/shown"; echo
  fi
}

check "analysis: a usage error on standard error" "のどれかです" \
  mullerlyer-analyze.exe --format xml x.csv
check "analysis: a file that cannot be read" "を開けません" mullerlyer-analyze.exe 無い.csv
check "analysis: the usage on standard output" "使い方:" mullerlyer-analyze.exe --help
check "renderer: a text that is not an integer" "は整数ではありません" \
  mullerlyer-render.exe test --finLength 5x --out x.bmp

[ "$failures" -eq 0 ]
