#!/usr/bin/env bash
# Builds the Debian package from a finished build folder and checks it: its file list,
# its dependencies, the desktop entry, the guide's HTML page whole beside its pictures, the
# renderer unpacked from it, which must write the default figure byte for byte as the build
# folder's renderer does, and the analysis command's PNG plot through the packaged plug-in.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
checks=0
pass() { checks=$((checks + 1)); echo "ok: $*"; }
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >/dev/null)
debs=("$scratch"/out/*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no .deb"
deb=${debs[0]}
pass "package built: $(basename "$deb"), $(stat -c %s "$deb") bytes"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/mullerlyer ./usr/bin/mullerlyer-render ./usr/bin/mullerlyer-analyze \
    ./usr/lib/mullerlyer/mullerlyer-plot-png.so \
    ./usr/share/applications/mullerlyer.desktop \
    ./usr/share/icons/hicolor/scalable/apps/mullerlyer.svg \
    ./usr/share/doc/mullerlyer/guide.ja.md ./usr/share/doc/mullerlyer/guide.ja.html \
    ./usr/share/doc/mullerlyer/kind-0.png \
    ./usr/share/doc/mullerlyer/copyright; do
  grep -q " $path\$" <<<"$contents" || fail "$path is not in the package"
  pass "holds $path"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-ipafont-gothic; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed"
done
pass "Depends names the Qt libraries (from shlibdeps) and the Japanese font"

dpkg -x "$deb" "$scratch/root"
grep -q "^License: Expat" "$scratch/root/usr/share/doc/mullerlyer/copyright" \
  || fail "the copyright file does not name the MIT (Expat) licence"
pass "copyright file names the MIT (Expat) licence"
desktop-file-validate "$scratch/root/usr/share/applications/mullerlyer.desktop" \
  || fail "the desktop entry does not validate"
pass "desktop entry validates"
python3 "$(dirname "$0")/check_guide_html.py" "$scratch/root/usr/share/doc/mullerlyer/guide.ja.html" \
  "$(dirname "$0")/../../docs/guide.ja.md" || fail "the packaged guide page is not whole"
pass "the packaged guide page: UTF-8, the Markdown's headings, its links and pictures resolve"

"$scratch/root/usr/bin/mullerlyer-render" test --out "$scratch/packaged.bmp"
"$build/mullerlyer-render" test --out "$scratch/built.bmp"
cmp "$scratch/packaged.bmp" "$scratch/built.bmp" || fail "the packaged renderer draws differently"
pass "packaged renderer writes the default figure byte-identical to the build's"

"$scratch/root/usr/bin/mullerlyer-analyze" --bootstrap 0 --format csv "$(dirname "$0")/../../docs/sample-results.csv" \
  >"$scratch/analysis.csv" || fail "the packaged mullerlyer-analyze does not read the sample results file"
pass "packaged mullerlyer-analyze reads the sample results file"

"$scratch/root/usr/bin/mullerlyer-analyze" --bootstrap 0 --plot "$scratch/plot.png" \
  "$(dirname "$0")/../../docs/sample-results.csv" >/dev/null || fail "the packaged mullerlyer-analyze writes no PNG plot"
[ "$(head -c 8 "$scratch/plot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
  || fail "the packaged PNG plot is no PNG"
pass "packaged mullerlyer-analyze writes a PNG plot through its plug-in in /usr/lib/mullerlyer"

echo "$checks package checks passed"
