#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, no window manager) whose screen is the size
# given first (WIDTHxHEIGHT), the command after it.
set -euo pipefail
size="$1"
shift
exec xvfb-run -a -s "-screen 0 ${size}x24 -noreset" "$@"
