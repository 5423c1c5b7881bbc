#!/bin/bash
# mullerlyer-analyze --plot x.png of the Windows build (GDI+, under wine) against the Linux
# build's (Qt) on the guide's sample results: the same standard output, standard error and
# exit status, and a PNG that decodes to the same size and shows the same marks
# (plot_png_difference.py; the fonts are rasterised differently, so not byte for byte).
# compare-plot-png.sh LINUX_BUILD WINDOWS_BUILD SOURCE_DIR
set -u
linux="${1:-}" windows="${2:-}" source_dir="${3:-}"
if [ ! -x "$linux/mullerlyer-analyze" ] || [ ! -e "$linux/mullerlyer-plot-png.so" ]; then
  echo "The Linux build's mullerlyer-analyze or its PNG plug-in is missing in '$linux' (configure with -DMULLERLYER_LINUX_BUILD=…)" >&2
  exit 1
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/wine.sh"
work="$(mktemp -d)"
if [ -z "${MULLERLYER_WINE_PREFIX_MADE:-}" ]; then
  wine_prefix_make || exit 1
  trap 'wine_prefix_end; rm -rf "$work"' EXIT
else
  export WINEPREFIX="$MULLERLYER_WINE_PREFIX_MADE"
  trap 'rm -rf "$work"' EXIT
fi
export LC_ALL=C.UTF-8
cases=0 failures=0

# check NAME PLOT_NAME [ARGUMENTS…]: both builds write the plot under that name.
check() {
  local name="$1" plot="$2" side; shift 2
  cases=$((cases + 1))
  for side in linux windows; do
    mkdir -p "$work/$cases/$side"
    cp "$source_dir/docs/sample-results.csv" "$work/$cases/$side/判断 テスト.csv"
  done
  (cd "$work/$cases/linux" && "$linux/mullerlyer-analyze" --plot "$plot" "$@" "判断 テスト.csv" > stdout 2> stderr; echo $? > status)
  (cd "$work/$cases/windows" && wine "$windows/mullerlyer-analyze.exe" --plot "$plot" "$@" "判断 テスト.csv" > stdout 2> stderr; echo $? > status)
  local bad=""
  for f in stdout stderr status; do
    cmp -s "$work/$cases/linux/$f" "$work/$cases/windows/$f" || bad="$bad $f"
  done
  if [ -n "$bad" ]; then
    failures=$((failures + 1))
    echo "DIFFERENT: $name:$bad"; head -n 3 "$work/$cases/windows/stderr"
  elif [ ! -s "$work/$cases/windows/$plot" ]; then
    failures=$((failures + 1))
    echo "MISSING: $name: no $plot written (status $(cat "$work/$cases/windows/status"))"
  elif python3 "$here/plot_png_difference.py" "$work/$cases/linux/$plot" "$work/$cases/windows/$plot"; then
    echo "alike: $name"
  else
    failures=$((failures + 1))
    echo "UNLIKE: $name"
  fi
}

check "analysis: the PNG plot" plot.png --format csv --seed 7
check "analysis: the PNG plot under a Japanese name, pooled" "グラフ テスト.PNG" --pool --seed 5

echo "$cases plots compared, $failures different"
[ "$cases" -gt 0 ] && [ "$failures" -eq 0 ]
