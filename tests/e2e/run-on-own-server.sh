#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb) with no window manager, so that it may run
# beside the tests on the shared display.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
