#!/usr/bin/env bash
# Optional: builds the Debian package (build/package/mullerlyer_*.deb) and installs it,
# with the packages it depends on.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/builds.sh

scripts/install-deps.sh
configure_normal build
cmake --build build --target mullerlyer mullerlyer-render mullerlyer-analyze mullerlyer-plot-png
(cd build && cpack -G DEB -B "$PWD/package")
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
deb=$(ls -t build/package/mullerlyer_*.deb | head -n 1)
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "./$deb"
echo "Installed $deb: start it from the desktop's menu or with: mullerlyer"
