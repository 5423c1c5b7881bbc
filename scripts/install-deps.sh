#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, only those missing,
# so that a second run is quick.
set -euo pipefail

packages=(
  g++ cmake ninja-build            # the build
  qt6-base-dev qt6-qpa-plugins     # Qt 6 Widgets, Qt Test, the X11 and offscreen platforms
  zlib1g-dev                       # the renderer's PNG files
  qt6-svg-dev                      # the analysis plot as an SVG file (QSvgGenerator)
  pkg-config libxcb-xkb-dev        # the X keyboard extension: held keys told from new presses
  libfontconfig-dev                # the font configuration, read ahead at start-up
  fonts-ipafont-gothic             # a Japanese proportional gothic for the window
  qt6-translations-l10n            # Qt's own texts (context menus, standard buttons) in Japanese
  xvfb xauth                       # a real X server for the end-to-end checks
  xdotool x11-xserver-utils        # real key and mouse input to the running program, NumLock
  openbox x11-utils                # a window manager for the end-to-end checks on a desktop, xprop
  clang libclang-rt-14-dev         # libFuzzer and the sanitizer runtimes
  libbenchmark-dev                 # the benchmark
  libxtst-dev libxdamage-dev       # the latency tool: real key presses (XTest), picture damage (XDamage)
  dpkg-dev desktop-file-utils      # the Debian package: shlibdeps, checking the desktop entry
)

missing=()
for p in "${packages[@]}"; do
  [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
