#!/usr/bin/env bash
# Makes the Windows packages from a finished Windows build folder and checks them:
#  - the zip holds exactly the expected entries in one folder mullerlyer-<version>/, the
#    programs byte for byte the build's, the documents the repository's;
#  - without one of the three programs, no package is made and the message names it;
#  - the installer, run silently under wine in a prefix of this test's own, installs for the
#    current user only (it asks for no administrator rights) the same files, a Start-menu
#    shortcut 「ミュラー・リヤー錯視の測定」 to mullerlyer.exe and an uninstall key in HKCU;
#    the installed renderer and analysis work;
#  - the uninstall command registered in that key, run silently, removes the files, the
#    shortcut and the key;
#  - the installer speaks Japanese to a Japanese user and English to any other (the title
#    of its window, on an X display: an Xvfb of its own when none is given).
# Usage: check-windows-package.sh BUILD_DIR
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$0" "$@"
fi
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
checks=0
pass() { checks=$((checks + 1)); echo "ok: $*"; }
fail() { echo "FAIL: $*"; exit 1; }

# A prefix of this test's own, not one shared with the other Windows tests: the installer
# changes it. The Start-menu shortcut stays inside it: winemenubuilder would copy it into
# the desktop's menu of the user running the test.
# Wine names the prefix's files in the locale's encoding: UTF-8, so that the shortcut's
# Japanese name reads as such here.
export LC_ALL=C.UTF-8
source "$source_dir/scripts/lib/wine.sh"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
unset MULLERLYER_WINE_PREFIX_MADE
trap 'wine_prefix_end; rm -rf "$scratch"' EXIT
wine_prefix_make

version=$(sed -n 's/^project([A-Za-z]* VERSION \([0-9][0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
name=mullerlyer-$version
programs=(mullerlyer.exe mullerlyer-analyze.exe mullerlyer-render.exe)
documents=(LICENSE README.md docs/guide.ja.md docs/kind-0.png docs/kind-1.png
  docs/kind-2.png docs/kind-3.png docs/sample-plot.png docs/sample-results.csv docs/window.png)

# Without one of the programs: a message naming it, and no package.
mkdir "$scratch/incomplete"
cp "$build/mullerlyer-analyze.exe" "$build/mullerlyer-render.exe" "$scratch/incomplete/"
if "$source_dir/scripts/package-windows.sh" "$scratch/incomplete" 2>"$scratch/message"; then
  fail "packaged a build folder without mullerlyer.exe"
fi
grep -q "lacks mullerlyer.exe" "$scratch/message" || fail "the message does not name mullerlyer.exe: $(cat "$scratch/message")"
[ -z "$(find "$scratch/incomplete" -name 'mullerlyer-*-windows-x64*')" ] || fail "a package was left behind"
pass "a build folder without mullerlyer.exe: $(cat "$scratch/message")"

"$source_dir/scripts/package-windows.sh" "$build"
zip=$build/$name-windows-x64.zip
setup=$build/$name-windows-x64-setup.exe

# The zip: exactly these entries, the files unchanged.
expected=$(printf "$name/%s\n" "${programs[@]}" "${documents[@]}" | LC_ALL=C sort)
entries=$(python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip" | LC_ALL=C sort)
[ "$entries" = "$expected" ] || fail "the zip's entries differ: $(diff <(echo "$expected") <(echo "$entries"))"
pass "the zip holds exactly the ${#programs[@]} programs and ${#documents[@]} documents in $name/"
mkdir "$scratch/unzipped"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$scratch/unzipped"
for program in "${programs[@]}"; do
  cmp -s "$build/$program" "$scratch/unzipped/$name/$program" || fail "the zip's $program is not the build's"
done
for document in "${documents[@]}"; do
  cmp -s "$source_dir/$document" "$scratch/unzipped/$name/$document" || fail "the zip's $document is not the repository's"
done
pass "the zip's files are the build's programs and the repository's documents"

# The installer asks for no administrator rights: its manifest says so.
strings "$setup" | grep 'requestedExecutionLevel level="asInvoker"' \
  >/dev/null || fail "the installer's manifest does not run it as the invoking user"
pass "the installer's manifest asks for no administrator rights (asInvoker)"

# Installed silently, for this prefix's user.
profile=$(readlink -f "$(winepath -u "$(wine cmd /c echo '%USERPROFILE%' | tr -d '\r')")")
installed=$profile/AppData/Local/Programs/mullerlyer
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/ミュラー・リヤー錯視の測定.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\mullerlyer'
find "$WINEPREFIX/drive_c" -path "$profile" -prune -o -print | LC_ALL=C sort >"$scratch/outside-before"
wine "$setup" /S || fail "the silent install failed"
wineserver -w
[ -d "$installed" ] || fail "nothing installed in $installed"
expected_installed=$( (printf '%s\n' "${programs[@]}" "${documents[@]}" uninstall.exe) | LC_ALL=C sort)
installed_files=$(cd "$installed" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed_files" = "$expected_installed" ] \
  || fail "the installed files differ: $(diff <(echo "$expected_installed") <(echo "$installed_files"))"
for program in "${programs[@]}"; do
  cmp -s "$build/$program" "$installed/$program" || fail "the installed $program is not the build's"
done
pass "installed into the user's AppData\\Local\\Programs\\mullerlyer: the zip's files and uninstall.exe"
find "$WINEPREFIX/drive_c" -path "$profile" -prune -o -print | LC_ALL=C sort >"$scratch/outside-after"
cmp -s "$scratch/outside-before" "$scratch/outside-after" \
  || fail "the installer wrote outside the user's profile: $(diff "$scratch/outside-before" "$scratch/outside-after")"
pass "nothing written outside the user's profile"

[ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
target=$(winepath -w "$installed/mullerlyer.exe")
strings "$shortcut" | grep -xF "$target" >/dev/null || fail "the shortcut does not start $target"
pass "Start-menu shortcut ミュラー・リヤー錯視の測定.lnk starts $target"
documents_folder=$(wine cmd /c echo '%USERPROFILE%\Documents' | tr -d '\r')
strings -el "$shortcut" | grep -xF "$documents_folder" >/dev/null \
  || fail "the shortcut does not start the program in $documents_folder"
pass "the shortcut starts it in the user's Documents, where a file name typed without a folder goes"

wine reg export "$key" "$(winepath -w "$scratch/key.reg")" /y >/dev/null || fail "no uninstall key $key"
values=$(iconv -f UTF-16 -t UTF-8 "$scratch/key.reg" | tr -d '\r')
installed_windows=$(winepath -w "$installed" | sed 's/\\/\\\\/g')
for value in \
    '"DisplayName"="ミュラー・リヤー錯視の測定"' \
    "\"DisplayVersion\"=\"$version\"" \
    '"Publisher"="The Müller-Lyer experiment maintainers"' \
    "\"UninstallString\"=\"\\\"$installed_windows\\\\uninstall.exe\\\"\"" \
    "\"QuietUninstallString\"=\"\\\"$installed_windows\\\\uninstall.exe\\\" /S\"" \
    '"NoModify"=dword:00000001' \
    '"NoRepair"=dword:00000001'; do
  grep -qxF "$value" <<<"$values" || fail "the uninstall key lacks $value: $values"
done
pass "uninstall key in HKCU: name, version, publisher, uninstall commands, NoModify, NoRepair"

# The installed programs work: the renderer draws the default figure as the build's does,
# the analysis reads the sample results file installed beside it.
wine "$installed/mullerlyer-render.exe" test --out "$(winepath -w "$scratch/installed.bmp")" \
  || fail "the installed mullerlyer-render.exe failed"
wine "$build/mullerlyer-render.exe" test --out "$(winepath -w "$scratch/built.bmp")"
cmp -s "$scratch/installed.bmp" "$scratch/built.bmp" || fail "the installed renderer draws differently"
wine "$installed/mullerlyer-analyze.exe" --bootstrap 0 --format csv \
  "$(winepath -w "$installed/docs/sample-results.csv")" >"$scratch/analysis.csv" \
  || fail "the installed mullerlyer-analyze.exe does not read the installed sample results file"
[ "$(wc -l <"$scratch/analysis.csv")" -gt 1 ] || fail "the installed analysis printed no condition"
pass "the installed renderer and analysis work"

# The uninstaller, as Settings → Apps would run it silently: the key's QuietUninstallString.
quiet=$(sed -n 's/^"QuietUninstallString"="\\"\(.*\)\\" \/S"$/\1/p' <<<"$values" | sed 's/\\\\/\\/g')
wine "$quiet" /S || fail "the silent uninstall failed"
wineserver -w
[ ! -e "$installed" ] || fail "left behind: $(find "$installed")"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is left behind"
if wine reg query "$key" >/dev/null 2>&1; then fail "the uninstall key is left behind"; fi
pass "the silent uninstall removed the files, the shortcut and the key"

# The installer's language: the window it opens, in a Japanese locale (compiled here, as the
# machine need not have it) and in a neutral one; ended once its title is read.
installer_title() {
  LOCPATH="$scratch/locales" LC_ALL=$1 wine "$setup" &
  local installer=$! title="" tries
  for tries in $(seq 120); do
    title=$(xdotool search --name "^ミュラー・リヤー錯視の測定 " getwindowname 2>/dev/null | head -n 1) || true
    [ -n "$title" ] && break
    sleep 0.25
  done
  wineserver -k
  wait "$installer" || true
  echo "$title"
}
mkdir "$scratch/locales"
localedef -i ja_JP -f UTF-8 "$scratch/locales/ja_JP.UTF-8" || fail "cannot compile the ja_JP.UTF-8 locale"
for case in "ja_JP.UTF-8/ミュラー・リヤー錯視の測定 セットアップ" "C.UTF-8/ミュラー・リヤー錯視の測定 Setup"; do
  locale=${case%%/*} expected_title=${case#*/}
  title=$(installer_title "$locale")
  [ "$title" = "$expected_title" ] || fail "in $locale the installer's window reads '$title', not '$expected_title'"
done
pass "the installer speaks Japanese in a Japanese locale, English in another"

echo "$checks Windows package checks passed"
