# A wine prefix of the tests' own, in a temporary folder: never the user's ~/.wine. Sourced
# by the test command and by the Windows tests' wrapper; made once per test run and reused
# by every test of that run through the exported WINEPREFIX.

# Quiet, never an offer to install Mono or Gecko, and no shortcut copied into the desktop
# menu of whoever runs the tests.
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'

# The Windows font names the program and the system dialogs ask for, drawn with the IPA
# fonts (fonts-ipafont-gothic): without them Japanese text shows as boxes under wine. The
# names reach wine as UTF-8 only in a UTF-8 locale.
wine_font_replacements() {
  local name
  # The fixed-width ones to the fixed-width IPA Gothic, the proportional ones (the UI fonts
  # among them) to the proportional IPA P Gothic, so that captions keep their widths.
  for name in "MS Gothic" "ＭＳ ゴシック"; do
    LC_ALL=C.UTF-8 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$name" /t REG_SZ /d IPAGothic /f >/dev/null 2>&1 || true
  done
  for name in "MS UI Gothic" "Yu Gothic UI" "Meiryo UI" "MS Shell Dlg" "MS Shell Dlg 2" "Meiryo" "Yu Gothic" \
      "Segoe UI" "Tahoma" "Microsoft Sans Serif" "MS Sans Serif" \
      "MS PGothic" "ＭＳ Ｐゴシック"; do
    LC_ALL=C.UTF-8 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$name" /t REG_SZ /d IPAPGothic /f >/dev/null 2>&1 || true
  done
}

# Makes a fresh prefix in a new temporary folder and exports WINEPREFIX for it. A prefix
# already made by this run (MULLERLYER_WINE_PREFIX_MADE names it) is reused.
wine_prefix_make() {
  if [ -n "${MULLERLYER_WINE_PREFIX_MADE:-}" ] && [ -d "$MULLERLYER_WINE_PREFIX_MADE/drive_c" ]; then
    export WINEPREFIX="$MULLERLYER_WINE_PREFIX_MADE"
    return 0
  fi
  WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/mullerlyer-wine.XXXXXX")" || return 1
  export WINEPREFIX
  wineboot -i >/dev/null 2>&1 || { echo "wineboot failed in $WINEPREFIX" >&2; return 1; }
  wine_font_replacements
  wineserver -w || true
  export MULLERLYER_WINE_PREFIX_MADE="$WINEPREFIX"
}

# Ends every program in the prefix and removes it; only a prefix this run made.
wine_prefix_end() {
  [ -n "${MULLERLYER_WINE_PREFIX_MADE:-}" ] || return 0
  WINEPREFIX="$MULLERLYER_WINE_PREFIX_MADE" wineserver -k 2>/dev/null || true
  case "$MULLERLYER_WINE_PREFIX_MADE" in
    "${TMPDIR:-/tmp}"/mullerlyer-wine.*) rm -rf "$MULLERLYER_WINE_PREFIX_MADE" ;;
  esac
  unset MULLERLYER_WINE_PREFIX_MADE WINEPREFIX
}
