#!/usr/bin/env bash
# mullerlyer-analyze loads no toolkit: no Qt, OpenGL, fontconfig, FreeType or X library among
# its shared libraries. Its SVG plot of the guide's sample results file is the golden file
# byte for byte; its PNG plot comes from the plug-in beside it; without the plug-in a PNG is
# refused with a clear message and exit status 2, and the SVG is still written.
# Usage: check_analyze_plot.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
analyze="$build/mullerlyer-analyze"
sample="$source_dir/docs/sample-results.csv"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
checks=0
pass() { checks=$((checks + 1)); echo "ok: $*"; }
fail() { echo "FAIL: $*"; exit 1; }

libraries=$(ldd "$analyze")
echo "$libraries"
if grep -Ei 'libQt|libGL|libEGL|fontconfig|freetype|libX|libxcb|libicu|libglib|libpng' <<<"$libraries"; then
  fail "mullerlyer-analyze loads a toolkit library"
fi
pass "ldd shows no Qt, OpenGL, fontconfig, FreeType or X library"

"$analyze" --plot "$scratch/sample.svg" "$sample" >/dev/null || fail "the SVG plot was not written"
cmp "$scratch/sample.svg" "$source_dir/tests/plot/sample-plot.svg" || fail "the sample's SVG differs from tests/plot/sample-plot.svg"
pass "the sample's SVG plot is tests/plot/sample-plot.svg byte for byte"

"$analyze" --plot "$scratch/sample.png" "$sample" >/dev/null 2>"$scratch/stderr" || fail "the PNG plot was not written: $(cat "$scratch/stderr")"
[ "$(head -c 8 "$scratch/sample.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the PNG plot is no PNG"
[ ! -s "$scratch/stderr" ] || fail "the PNG plot printed on standard error: $(cat "$scratch/stderr")"
pass "the PNG plot is written through the plug-in, standard error left empty"

# The program alone, without the plug-in beside it or an install's lib folder.
mkdir -p "$scratch/alone/bin"
cp "$analyze" "$scratch/alone/bin/"
status=0
"$scratch/alone/bin/mullerlyer-analyze" --plot "$scratch/alone.png" "$sample" >"$scratch/stdout" 2>"$scratch/stderr" || status=$?
[ "$status" -eq 2 ] || fail "without the plug-in a PNG plot gave exit status $status, not 2"
grep -q "mullerlyer-plot-png.so が見つかりません" "$scratch/stderr" || fail "no clear message: $(cat "$scratch/stderr")"
[ ! -e "$scratch/alone.png" ] && [ ! -s "$scratch/stdout" ] || fail "something was written without the plug-in"
"$scratch/alone/bin/mullerlyer-analyze" --plot "$scratch/alone.svg" "$sample" >/dev/null || fail "the SVG needs the plug-in"
cmp -s "$scratch/alone.svg" "$scratch/sample.svg" || fail "the SVG differs without the plug-in"
pass "without the plug-in: PNG refused (exit 2, the plug-in named), SVG written"

# An install's layout: bin/ and lib/mullerlyer/.
mkdir -p "$scratch/alone/lib/mullerlyer"
cp "$build/mullerlyer-plot-png.so" "$scratch/alone/lib/mullerlyer/"
"$scratch/alone/bin/mullerlyer-analyze" --plot "$scratch/installed.png" "$sample" >/dev/null || fail "the plug-in in lib/mullerlyer was not found"
cmp -s "$scratch/installed.png" "$scratch/sample.png" || fail "the PNG differs with the installed plug-in"
pass "the plug-in is found in the install's lib/mullerlyer folder"

echo "$checks checks passed"
