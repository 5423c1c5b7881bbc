#!/bin/bash
# Each .exe imports only DLLs that every Windows 10 and 11 has: nothing of MinGW's own
# (libstdc++, libgcc, libwinpthread), so that the program runs from where it is copied.
# check-imports.sh FILE.exe…
set -u
allowed='^(kernel32|user32|gdi32|comdlg32|comctl32|shell32|advapi32|ole32|oleaut32|shlwapi|uxtheme|gdiplus|msvcrt|ucrtbase|ws2_32|version|imm32|winmm|dwmapi|shcore|bcrypt|api-ms-win-crt-[a-z0-9-]+|api-ms-win-core-[a-z0-9-]+)\.dll$'
status=0
[ $# -gt 0 ] || { echo "no .exe given" >&2; exit 1; }
for exe in "$@"; do
  [ -f "$exe" ] || { echo "missing: $exe" >&2; status=1; continue; }
  dlls="$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')"
  [ -n "$dlls" ] || { echo "$exe: no imports found" >&2; status=1; continue; }
  while read -r dll; do
    if [[ ! "$dll" =~ $allowed ]]; then
      echo "$(basename "$exe") imports $dll, which Windows does not have" >&2
      status=1
    fi
  done <<< "$dlls"
  echo "$(basename "$exe"): $(echo $dlls)"
done
exit $status
