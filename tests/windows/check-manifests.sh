#!/bin/bash
# Each .exe carries a manifest that lets it use paths longer than 260 characters (where the
# system allows them), so that a results file or a plot deep in a folder tree can be written.
# check-manifests.sh FILE.exe…
set -u
status=0
[ $# -gt 0 ] || { echo "no .exe given" >&2; exit 1; }
for exe in "$@"; do
  [ -f "$exe" ] || { echo "missing: $exe" >&2; status=1; continue; }
  manifests="$(grep -a -c '<assembly xmlns="urn:schemas-microsoft-com:asm.v1"' "$exe")"
  if [ "$manifests" != 1 ]; then
    echo "$(basename "$exe"): $manifests manifests, one expected" >&2
    status=1
  fi
  if ! grep -a -q '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>' "$exe"; then
    echo "$(basename "$exe"): no longPathAware in its manifest" >&2
    status=1
  fi
  echo "$(basename "$exe"): manifest checked"
done
exit $status
