#!/usr/bin/env bash
# Runs the X server measurements (bench/xbench) on a fresh Xvfb wide enough for the program
# and the bare window side by side: key press to picture latency, then start-up and memory.
# Usage: bench/run-x-benchmarks.sh [BUILD_DIR]   (default: build)
# RESULTS=FILE times the answers with every judgment recorded into FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for tool in "$build/bench/xbench" "$build/app/mullerlyer" "$build/bench/bare_window"; do
  [ -x "$tool" ] || { echo "missing $tool: build with -DMULLERLYER_BUILD_BENCH=ON (xbench needs libxtst-dev, libxdamage-dev)" >&2; exit 1; }
done
xvfb-run -a -s "-screen 0 2200x1100x24 -noreset" bash -c "
  '$build/bench/xbench' latency '$build/app/mullerlyer' '$build/bench/bare_window' \${SERIES:-10} ${RESULTS:+--results '$RESULTS'}
  '$build/bench/xbench' startup '$build/app/mullerlyer' '$build/bench/bare_window' \${RUNS:-30}
"
