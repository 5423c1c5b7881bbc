#!/bin/bash
# mullerlyer-render and mullerlyer-analyze of the Windows build (under wine) against the
# Linux build's: the same arguments in folders of the same content, and the same standard
# output, standard error, exit status and files written, byte for byte (the SVG plot too; the
# PNG plot, drawn by another painter, is compared by its pixels in compare-plot-png.sh).
# compare-commands.sh LINUX_BUILD WINDOWS_BUILD SOURCE_DIR
set -u
linux="${1:-}" windows="${2:-}" source_dir="${3:-}"
if [ ! -x "$linux/mullerlyer-render" ] || [ ! -x "$linux/mullerlyer-analyze" ]; then
  echo "The Linux build's commands are missing in '$linux' (configure with -DMULLERLYER_LINUX_BUILD=…)" >&2
  exit 1
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/wine.sh"
if [ -z "${MULLERLYER_WINE_PREFIX_MADE:-}" ]; then
  wine_prefix_make || exit 1
  trap 'wine_prefix_end; rm -rf "$work"' EXIT
else
  export WINEPREFIX="$MULLERLYER_WINE_PREFIX_MADE"
  trap 'rm -rf "$work"' EXIT
fi
# Wine reads the Linux arguments in the locale's character set: UTF-8 for Japanese names.
export LC_ALL=C.UTF-8
work="$(mktemp -d)"
sample="$source_dir/docs/sample-results.csv"
cases=0 failures=0

# compare NAME COMMAND ARGS… — runs both builds' COMMAND in fresh folders holding the
# sample results (also under a Japanese name) and compares everything.
compare() {
  local name="$1" command="$2"; shift 2
  local side out
  cases=$((cases + 1))
  for side in linux windows; do
    out="$work/$cases/$side"
    mkdir -p "$out/files"
    cp "$sample" "$out/files/sample.csv"
    cp "$sample" "$out/files/判断 テスト.csv"
    if [ "$side" = linux ]; then
      (cd "$out/files" && "$linux/$command" "$@" < sample.csv > ../stdout 2> ../stderr; echo $? > ../status)
    else
      (cd "$out/files" && wine "$windows/$command.exe" "$@" < sample.csv > ../stdout 2> ../stderr; echo $? > ../status)
    fi
  done
  if diff -r "$work/$cases/linux" "$work/$cases/windows" > "$work/$cases/diff"; then
    echo "same: $name"
  else
    failures=$((failures + 1))
    echo "DIFFERENT: $name ($command $*)"
    head -c 2000 "$work/$cases/diff"; echo
  fi
}

for kind in 0 1 2 3; do
  compare "figure kind $kind as BMP" mullerlyer-render test --kind "$kind" --out "kind-$kind.bmp"
  compare "figure kind $kind as PNG" mullerlyer-render test --kind "$kind" --lineWidth 5 --out "kind-$kind.png"
done
compare "comparison bar as BMP" mullerlyer-render bar --compLength 180 --compHeight 3 --out bar.bmp
compare "comparison bar as PNG" mullerlyer-render bar --compLength 180 --out bar.PNG
compare "renderer: a Japanese output name" mullerlyer-render test --kind 3 --out "判断 テスト.bmp"
compare "renderer: --help" mullerlyer-render --help
compare "renderer: a usage error" mullerlyer-render test --kind 1
compare "renderer: a text that is not an integer" mullerlyer-render test --finLength 5x --out x.bmp
compare "renderer: a folder that does not exist" mullerlyer-render test --out "無い/x.bmp"

compare "analysis: table" mullerlyer-analyze sample.csv
compare "analysis: CSV with a seed" mullerlyer-analyze --format csv --seed 7 sample.csv
compare "analysis: JSON with a seed" mullerlyer-analyze --format json --seed 7 sample.csv
compare "analysis: normal curve, Firth's fit" mullerlyer-analyze --format json --model normal --method firth sample.csv
compare "analysis: lapse rate" mullerlyer-analyze --format csv --lapse --bootstrap 300 --seed 3 sample.csv
compare "analysis: pooled" mullerlyer-analyze --pool --seed 5 sample.csv
compare "analysis: standard input" mullerlyer-analyze --format csv -
compare "analysis: a Japanese input name" mullerlyer-analyze --format json "判断 テスト.csv"
compare "analysis: --help" mullerlyer-analyze --help
compare "analysis: a usage error" mullerlyer-analyze --format xml sample.csv
compare "analysis: a file that cannot be read" mullerlyer-analyze "無い.csv"
compare "analysis: the SVG plot" mullerlyer-analyze --plot plot.svg sample.csv
compare "analysis: the SVG plot under a Japanese name" mullerlyer-analyze --format csv --plot "グラフ テスト.SVG" "判断 テスト.csv"
compare "analysis: a PNG plot into a folder that does not exist" mullerlyer-analyze --plot "無い/グラフ.png" sample.csv
compare "analysis: a plot name that is neither PNG nor SVG" mullerlyer-analyze --plot plot.gif sample.csv
compare "analysis: --output, a table" mullerlyer-analyze --seed 7 --output "表 テスト.txt" sample.csv
compare "analysis: --output, CSV and the SVG plot" mullerlyer-analyze --format csv --output 表.csv --plot グラフ.svg sample.csv
compare "analysis: --output naming the input" mullerlyer-analyze --output sample.csv sample.csv
compare "analysis: --output naming another results file" mullerlyer-analyze --output "判断 テスト.csv" sample.csv
compare "analysis: --output into a folder that does not exist" mullerlyer-analyze --format json --output "無い/表.json" sample.csv

# --output writes what standard output gets, byte for byte (no text mode, no re-encoding).
cases=$((cases + 1))
mkdir -p "$work/output"
cp "$sample" "$work/output/sample.csv"
(cd "$work/output" && wine "$windows/mullerlyer-analyze.exe" --format csv --seed 7 sample.csv > stdout.csv &&
  wine "$windows/mullerlyer-analyze.exe" --format csv --seed 7 --output 表.csv sample.csv > nothing.txt)
if [ -s "$work/output/stdout.csv" ] && cmp -s "$work/output/stdout.csv" "$work/output/表.csv" &&
  [ ! -s "$work/output/nothing.txt" ]; then
  echo "same: --output and standard output"
else
  failures=$((failures + 1))
  echo "DIFFERENT: --output and standard output"
fi

# The sample results file's generator writes the same bytes (CR LF line ends unchanged).
cases=$((cases + 1))
"$linux/analyze/make-sample-results" > "$work/sample-linux.csv"
wine "$windows/analyze/make-sample-results.exe" > "$work/sample-windows.csv"
if cmp -s "$work/sample-linux.csv" "$work/sample-windows.csv" && cmp -s "$work/sample-linux.csv" "$sample"; then
  echo "same: the sample results file's generator"
else
  failures=$((failures + 1))
  echo "DIFFERENT: the sample results file's generator"
fi

echo "$cases cases compared, $failures different"
[ "$cases" -gt 0 ] && [ "$failures" -eq 0 ]
