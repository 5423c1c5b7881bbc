#!/usr/bin/env bash
# Makes the Windows packages from a finished Windows build folder and checks them:
#  - the zip holds exactly the expected entries in one folder mullerlyer-<version>/, the
#    programs byte for byte the build's, the documents the repository's, the guide's HTML
#    page the build's, whole (UTF-8, the Markdown's headings, its links and pictures);
#  - without one of the three programs, no package is made and the message names it;
#  - the installer, run silently under wine in a prefix of this test's own, installs for the
#    current user only (its manifest asks for no administrator rights) the same files, the
#    Start-menu folder 「ミュラー・リヤー錯視の測定」 with the shortcuts
#    「ミュラー・リヤー錯視の測定」 to mullerlyer.exe and 「利用の手引き」 to the guide's page, and
#    an uninstall key in HKCU; the installed renderer and analysis work;
#  - with /AllUsers (the prefix's user is an administrator), beside that install, the same
#    files in Program Files, the same shortcuts in the common Start menu, the key in HKLM,
#    nothing in the user's profile; its uninstaller removes exactly that install, the
#    per-user one stays whole;
#  - the uninstall command registered in the HKCU key, run silently, removes the files, the
#    shortcuts and the key;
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
# Made by the build from docs/guide.ja.md.
guide=docs/guide.ja.html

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
expected=$(printf "$name/%s\n" "${programs[@]}" "${documents[@]}" "$guide" | LC_ALL=C sort)
entries=$(python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip" | LC_ALL=C sort)
[ "$entries" = "$expected" ] || fail "the zip's entries differ: $(diff <(echo "$expected") <(echo "$entries"))"
pass "the zip holds exactly the ${#programs[@]} programs, ${#documents[@]} documents and the guide's HTML in $name/"
mkdir "$scratch/unzipped"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$scratch/unzipped"
for program in "${programs[@]}"; do
  cmp -s "$build/$program" "$scratch/unzipped/$name/$program" || fail "the zip's $program is not the build's"
done
for document in "${documents[@]}"; do
  cmp -s "$source_dir/$document" "$scratch/unzipped/$name/$document" || fail "the zip's $document is not the repository's"
done
cmp -s "$build/$guide" "$scratch/unzipped/$name/$guide" || fail "the zip's $guide is not the build's"
pass "the zip's files are the build's programs and guide page and the repository's documents"
python3 "$source_dir/tests/package/check_guide_html.py" "$scratch/unzipped/$name/$guide" \
  "$source_dir/docs/guide.ja.md" || fail "the zip's guide page is not whole"
pass "the zip's guide page: UTF-8, the Markdown's headings, its links and pictures resolve"

# The installer asks for no administrator rights: its manifest says so.
strings "$setup" | grep 'requestedExecutionLevel level="asInvoker"' \
  >/dev/null || fail "the installer's manifest does not run it as the invoking user"
pass "the installer's manifest asks for no administrator rights (asInvoker)"

# Installed silently, for this prefix's user.
profile=$(readlink -f "$(winepath -u "$(wine cmd /c echo '%USERPROFILE%' | tr -d '\r')")")
installed=$profile/AppData/Local/Programs/mullerlyer
menu="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
shortcut="$menu/ミュラー・リヤー錯視の測定/ミュラー・リヤー錯視の測定.lnk"
guide_shortcut="$menu/ミュラー・リヤー錯視の測定/利用の手引き.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\mullerlyer'
# An earlier version's entry, alone at the top of the menu, which the install replaces.
mkdir -p "$menu"
cp "$source_dir/LICENSE" "$menu/ミュラー・リヤー錯視の測定.lnk"
find "$WINEPREFIX/drive_c" -path "$profile" -prune -o -print | LC_ALL=C sort >"$scratch/outside-before"
wine "$setup" /S || fail "the silent install failed"
wineserver -w
[ -d "$installed" ] || fail "nothing installed in $installed"
expected_installed=$( (printf '%s\n' "${programs[@]}" "${documents[@]}" "$guide" uninstall.exe) | LC_ALL=C sort)
installed_files=$(cd "$installed" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed_files" = "$expected_installed" ] \
  || fail "the installed files differ: $(diff <(echo "$expected_installed") <(echo "$installed_files"))"
for program in "${programs[@]}"; do
  cmp -s "$build/$program" "$installed/$program" || fail "the installed $program is not the build's"
done
python3 "$source_dir/tests/package/check_guide_html.py" "$installed/$guide" "$source_dir/docs/guide.ja.md" \
  >/dev/null || fail "the installed guide page is not whole"
pass "installed into the user's AppData\\Local\\Programs\\mullerlyer: the zip's files and uninstall.exe"
find "$WINEPREFIX/drive_c" -path "$profile" -prune -o -print | LC_ALL=C sort >"$scratch/outside-after"
cmp -s "$scratch/outside-before" "$scratch/outside-after" \
  || fail "the installer wrote outside the user's profile: $(diff "$scratch/outside-before" "$scratch/outside-after")"
pass "nothing written outside the user's profile"

# check_shortcuts FOLDER INSTALLED WORKING_FOLDER: the menu folder's two shortcuts, to the
# program (started in WORKING_FOLDER) and to the guide's page, and nothing else there.
check_shortcuts() {
  local folder=$1 installed=$2 working=$3 target
  [ "$(cd "$folder" && ls | LC_ALL=C sort)" = "$(printf '%s\n' 利用の手引き.lnk ミュラー・リヤー錯視の測定.lnk | LC_ALL=C sort)" ] \
    || fail "the Start-menu folder $folder holds: $(ls "$folder")"
  target=$(winepath -w "$installed/mullerlyer.exe")
  strings "$folder/ミュラー・リヤー錯視の測定.lnk" | grep -xF "$target" >/dev/null \
    || fail "the shortcut ミュラー・リヤー錯視の測定.lnk does not start $target"
  strings -el "$folder/ミュラー・リヤー錯視の測定.lnk" | grep -xF "$working" >/dev/null \
    || fail "the shortcut ミュラー・リヤー錯視の測定.lnk does not start the program in $working"
  target=$(winepath -w "$installed/docs/guide.ja.html")
  strings "$folder/利用の手引き.lnk" | grep -xF "$target" >/dev/null \
    || fail "the shortcut 利用の手引き.lnk does not open $target"
}
documents_folder=$(wine cmd /c echo '%USERPROFILE%\Documents' | tr -d '\r')
check_shortcuts "$(dirname "$shortcut")" "$installed" "$documents_folder"
pass "Start-menu folder ミュラー・リヤー錯視の測定: the program, started in the user's Documents (where a file name typed without a folder goes), and 利用の手引き, the guide's page"
[ ! -e "$menu/ミュラー・リヤー錯視の測定.lnk" ] || fail "the earlier version's menu entry is left"
pass "the earlier version's entry at the top of the menu is gone"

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

# For all users, beside the per-user install: Program Files, the common Start menu, HKLM,
# and nothing in the user's profile (but the installer's own temporary files).
all_installed=$(readlink -f "$(winepath -u "$(wine cmd /c echo '%ProgramW6432%' | tr -d '\r')")")/mullerlyer
all_menu=$(readlink -f "$(winepath -u "$(wine cmd /c echo '%ProgramData%' | tr -d '\r')")")"/Microsoft/Windows/Start Menu/Programs/ミュラー・リヤー錯視の測定"
all_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\mullerlyer'
profile_files() { find "$profile" -path "$profile/AppData/Local/Temp" -prune -o -print | LC_ALL=C sort; }
profile_files >"$scratch/profile-before"
wine "$setup" /S /AllUsers || fail "the silent install for all users failed"
wineserver -w
[ -d "$all_installed" ] || fail "nothing installed in $all_installed"
all_files=$(cd "$all_installed" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$all_files" = "$expected_installed" ] \
  || fail "the files installed for all users differ: $(diff <(echo "$expected_installed") <(echo "$all_files"))"
for program in "${programs[@]}"; do
  cmp -s "$build/$program" "$all_installed/$program" || fail "the $program installed for all users is not the build's"
done
pass "installed for all users into $(winepath -w "$all_installed"): the zip's files and uninstall.exe"
# Each user's own Documents: the variable is expanded when the shortcut starts the program.
check_shortcuts "$all_menu" "$all_installed" '%USERPROFILE%\Documents'
pass "the common Start menu's folder: the program, started in each user's own Documents, and 利用の手引き"
wine reg export "$all_key" "$(winepath -w "$scratch/all-key.reg")" /y >/dev/null || fail "no uninstall key $all_key"
all_values=$(iconv -f UTF-16 -t UTF-8 "$scratch/all-key.reg" | tr -d '\r')
all_installed_windows=$(winepath -w "$all_installed" | sed 's/\\/\\\\/g')
for value in '"DisplayName"="ミュラー・リヤー錯視の測定"' \
    "\"InstallLocation\"=\"$all_installed_windows\"" \
    "\"QuietUninstallString\"=\"\\\"$all_installed_windows\\\\uninstall.exe\\\" /S\""; do
  grep -qxF "$value" <<<"$all_values" || fail "the HKLM uninstall key lacks $value: $all_values"
done
pass "uninstall key in HKLM, naming the Program Files folder"
profile_files >"$scratch/profile-after"
cmp -s "$scratch/profile-before" "$scratch/profile-after" \
  || fail "the install for all users wrote into the user's profile: $(diff "$scratch/profile-before" "$scratch/profile-after")"
pass "nothing written into the user's profile"

# Its uninstaller removes that install only.
quiet_command() { sed -n 's/^"QuietUninstallString"="\\"\(.*\)\\" \/S"$/\1/p' <<<"$1" | sed 's/\\\\/\\/g'; }
wine "$(quiet_command "$all_values")" /S || fail "the silent uninstall for all users failed"
wineserver -w
[ ! -e "$all_installed" ] || fail "left behind: $(find "$all_installed")"
[ ! -e "$all_menu" ] || fail "the common Start menu's folder is left behind: $(find "$all_menu")"
if wine reg query "$all_key" >/dev/null 2>&1; then fail "the HKLM uninstall key is left behind"; fi
installed_files_now=$(cd "$installed" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed_files_now" = "$expected_installed" ] || fail "the per-user install lost files"
check_shortcuts "$(dirname "$shortcut")" "$installed" "$documents_folder"
wine reg query "$key" >/dev/null 2>&1 || fail "the per-user uninstall key went too"
pass "the uninstaller for all users removed its files, menu folder and HKLM key; the per-user install stays whole"

# The uninstaller, as Settings → Apps would run it silently: the key's QuietUninstallString.
wine "$(quiet_command "$values")" /S || fail "the silent uninstall failed"
wineserver -w
[ ! -e "$installed" ] || fail "left behind: $(find "$installed")"
[ ! -e "$(dirname "$shortcut")" ] || fail "the Start-menu folder is left behind: $(find "$(dirname "$shortcut")")"
if wine reg query "$key" >/dev/null 2>&1; then fail "the uninstall key is left behind"; fi
pass "the silent uninstall removed the files, the shortcuts with their folder and the key"

# Interactively, the installer asks: its second page chooses all users (Alt+A), and the
# pages after it install there. Keys as a person types them (XTEST), in the English
# installer: Next, Alt+A, Next, Install, Finish.
wine "$setup" &
installer=$!
window=""
for tries in $(seq 120); do
  window=$(xdotool search --name "^ミュラー・リヤー錯視の測定 Setup" 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  sleep 0.25
done
[ -n "$window" ] || fail "the interactive installer opened no window"
sleep 2
for keys in Return alt+a Return Return Return; do
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key "$keys"
  sleep 3
done
for tries in $(seq 60); do
  kill -0 "$installer" 2>/dev/null || break
  sleep 0.5
done
if kill -0 "$installer" 2>/dev/null; then
  wineserver -k
  fail "the interactive installer did not finish after Next, Alt+A, Next, Install, Finish"
fi
# Installed for all users, its last page starts no program (it would run as the administrator).
if ! timeout 60 wineserver -w; then
  wineserver -k
  fail "a program the installer started still runs after its last page"
fi
[ -f "$all_installed/uninstall.exe" ] || fail "the installer's page did not install for all users"
check_shortcuts "$all_menu" "$all_installed" '%USERPROFILE%\Documents'
wine reg query "$all_key" >/dev/null 2>&1 || fail "no HKLM uninstall key after the page's choice"
[ ! -e "$installed" ] || fail "the page's choice of all users installed for the user as well"
pass "the interactive installer asks: all users chosen on its page (Alt+A) installs into Program Files and the common Start menu"
wine "$all_installed/uninstall.exe" /S || fail "the silent uninstall for all users failed"
wineserver -w
[ ! -e "$all_installed" ] || fail "left behind: $(find "$all_installed")"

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
