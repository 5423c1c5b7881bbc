#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/builds.sh

scripts/install-deps.sh
# The same configuration as the test command's, so the two never disagree about build/;
# only the program, the renderer and the analysis command are built here.
configure_normal build
cmake --build build --target mullerlyer mullerlyer-render mullerlyer-analyze
exec build/app/mullerlyer
