#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, only those missing,
# so that a second run is quick.
set -euo pipefail
source "$(dirname "$0")/lib/packages.sh"

packages=(
  g++ cmake ninja-build            # the build
  python3                          # the guide written as HTML (tools/markdown_html.py)
  qt6-base-dev qt6-qpa-plugins     # Qt 6 Widgets, Qt Test, the X11 and offscreen platforms
  zlib1g-dev                       # the renderer's PNG files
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

install_missing_packages "${packages[@]}"
