#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DMULLERLYER_BUILD_TESTS=OFF >/dev/null
cmake --build build

if [ -x build/app/mullerlyer ]; then
  exec build/app/mullerlyer
fi
echo "Built build/mullerlyer-render (the window is not part of this build yet)."
