#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb) under the openbox window manager, as the
# program runs on a desktop: the manager places, decorates and focuses the windows and takes
# its own keys (Alt+F4 among them).
set -euo pipefail
if [ -z "${MULLERLYER_OWN_SERVER:-}" ]; then
  export MULLERLYER_OWN_SERVER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null; wait "$manager" 2>/dev/null || true' EXIT
# The manager is up once it has announced itself on the root window.
announced() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]; }
for _ in $(seq 100); do
  announced && break
  sleep 0.1
done
announced || { echo "openbox did not start" >&2; exit 1; }
export MULLERLYER_WINDOW_MANAGER=openbox
"$@"
