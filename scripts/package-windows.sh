#!/usr/bin/env bash
# Makes the Windows packages from a finished Windows build folder, beside its programs:
#   mullerlyer-<version>-windows-x64.zip        the programs and the documents in one folder
#                                               mullerlyer-<version>/, used where unpacked;
#   mullerlyer-<version>-windows-x64-setup.exe  the same files installed for the current
#                                               user, or with /AllUsers for all users (NSIS,
#                                               packaging/windows/mullerlyer.nsi).
# The guide goes in both as docs/guide.ja.html too, as the build wrote it (docs/ of BUILD_DIR).
# The version is the project's, from the top CMakeLists.txt. Each package is written under
# a temporary name and renamed once complete, so a failure leaves no half-made package.
# Usage: scripts/package-windows.sh BUILD_DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ne 1 ]; then
  echo "usage: scripts/package-windows.sh BUILD_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)

programs=(mullerlyer.exe mullerlyer-analyze.exe mullerlyer-render.exe)
missing=()
for program in "${programs[@]}" docs/guide.ja.html; do
  [ -f "$build/$program" ] || missing+=("$program")
done
if ((${#missing[@]})); then
  echo "package-windows.sh: $build lacks ${missing[*]}: build the Windows programs first" \
    "(bash scripts/build-windows.sh); no package was made" >&2
  exit 1
fi
for tool in makensis cmake; do
  command -v "$tool" >/dev/null || { echo "package-windows.sh: $tool is not installed" >&2; exit 1; }
done

version=$(sed -n 's/^project([A-Za-z]* VERSION \([0-9][0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[ -n "$version" ] || { echo "package-windows.sh: no project version in CMakeLists.txt" >&2; exit 1; }
name=mullerlyer-$version
# Windows's file version has four numbers: 0.1 is 0.1.0.0.
file_version=$version
while [ "$(tr -cd . <<<"$file_version" | wc -c)" -lt 3 ]; do file_version=$file_version.0; done

# The documents: the licence, the README and the Japanese guide (its Markdown and the HTML
# made from it) with every picture the two show (read from their image links, so that a
# new picture comes along by itself) and the sample results file the guide's examples
# analyse.
documents=(LICENSE README.md docs/guide.ja.md docs/sample-results.csv)
mapfile -t pictures < <({
    grep -o '](docs/[^)]*\.png)' "$source_dir/README.md" | sed 's/^](\(.*\))$/\1/'
    grep -o '](\([^)/:]*\)\.png)' "$source_dir/docs/guide.ja.md" | sed 's/^](\(.*\))$/docs\/\1/'
  } | sort -u)
documents+=("${pictures[@]}")

# Inside the build folder, so that the finished packages are renamed into place, never copied.
scratch=$(mktemp -d "$build/.packaging.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
stage=$scratch/$name
mkdir -p "$stage/docs"
for program in "${programs[@]}"; do
  cp "$build/$program" "$stage/"
done
for document in "${documents[@]}"; do
  cp "$source_dir/$document" "$stage/$document"
done
cp "$build/docs/guide.ja.html" "$stage/docs/"

# The zip: one folder, the same for every user; cmake's own archiver, so nothing more to install.
zip=$name-windows-x64.zip
(cd "$scratch" && find "$name" -type f | LC_ALL=C sort >files.txt &&
  cmake -E tar cf "$scratch/$zip" --format=zip --files-from=files.txt)
mv "$scratch/$zip" "$build/$zip"
echo "made $build/$zip"

# The installer copies and removes exactly the zip's files: the lists come from the same
# folder, as two macros the installer script includes (Windows paths under $INSTDIR).
windows_path() { local p=${1#"$stage"}; p=${p//\//\\}; echo "\$INSTDIR$p"; }
{
  echo '!macro InstallFiles'
  find "$stage" -type d | sort | while read -r dir; do
    echo "  SetOutPath \"$(windows_path "$dir")\""
    find "$dir" -maxdepth 1 -type f | sort | sed 's/^\(.*\)$/  File "\1"/'
  done
  echo '!macroend'
  echo '!macro RemoveFiles'
  find "$stage" -type f | sort | while read -r file; do
    echo "  Delete \"$(windows_path "$file")\""
  done
  find "$stage" -mindepth 1 -type d | sort -r | while read -r dir; do
    echo "  RMDir \"$(windows_path "$dir")\""
  done
  echo '!macroend'
} >"$scratch/files.nsh"

setup=$name-windows-x64-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILE_VERSION="$file_version" -DFILES="$scratch/files.nsh" \
  -DOUTFILE="$scratch/$setup" "$source_dir/packaging/windows/mullerlyer.nsi"
mv "$scratch/$setup" "$build/$setup"
echo "made $build/$setup"
