#!/usr/bin/env bash
# The Windows program under wine on its own Xvfb: key press to the comparison picture painted
# (bench/xbench answers: XTEST presses timed to the X server's damage), with the analysis
# window open against without it. Rounds alternate a program started without the window and
# one that opened it from the grid's menu, each recording into a copy of the sample results
# file (so the window fits the class's 539 judgments and the run's); a pause of GAP_MS after
# each answer lets the window fit, as an observer's look at the next level does.
# Usage: bench/run-wine-benchmarks.sh [BUILD_DIR] [WINDOWS_BUILD]
#   ROUNDS=4 SERIES=2 GAP_MS=400 by default.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}") windows=$(realpath "${2:-build-windows}")
for tool in "$build/bench/xbench" "$windows/mullerlyer.exe"; do
  [ -e "$tool" ] || { echo "missing $tool (xbench: -DMULLERLYER_BUILD_BENCH=ON; the program: scripts/build-windows.sh)" >&2; exit 1; }
done

if [ -z "${MULLERLYER_WINE_BENCH_DISPLAY:-}" ]; then
  source scripts/lib/wine.sh
  wine_prefix_make
  trap wine_prefix_end EXIT
  MULLERLYER_WINE_BENCH_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$build" "$windows"
  exit
fi

title="基礎実験・ミュラー・リヤー錯視の測定（恒常法）"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

# Opens 集計とグラフ from the result grid's menu: a right-click on a level cell, then its last item.
open_analysis() {
  local window=$1 before menu X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$window")"
  before=$(xdotool search --onlyvisible --name '.*' | sort)
  xdotool mousemove --sync $((X + 308)) $((Y + 648)) click 3
  for _ in $(seq 50); do
    menu=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.*' | sort) | head -1)
    [ -n "$menu" ] && break
    sleep 0.1
  done
  eval "$(xdotool getwindowgeometry --shell "$menu")"
  xdotool mousemove --sync $((X + 40)) $((Y + HEIGHT - 10)) click 1
  xdotool search --sync --onlyvisible --name '^集計とグラフ$' >/dev/null
}

for round in $(seq "${ROUNDS:-4}"); do
  for mode in without with; do
    cp docs/sample-results.csv "$work/results.csv"
    wine "$windows/mullerlyer.exe" --results "Z:${work//\//\\}\\results.csv" --observer bench &
    program=$!
    window=$(xdotool search --sync --onlyvisible --name "$title" | head -1)
    sleep 2
    if [ "$mode" = with ]; then
      open_analysis "$window"
      sleep 5 # its first fit
    fi
    "$build/bench/xbench" answers "$window" "${SERIES:-2}" "${GAP_MS:-400}" >> "$work/$mode"
    kill "$program" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    echo "round $round, $mode: $(wc -l < "$work/$mode") answers so far" >&2
  done
done

# The median and the 90th percentile of one list of times.
stat() {
  sort -g "$1" | awk '{ t[NR] = $1 } END { printf "%.3f %.3f %d", t[int(0.5 * (NR - 1) + 1.5)], t[int(0.9 * (NR - 1) + 1.5)], NR }'
}
read -r wm w9 wn <<< "$(stat "$work/without")"
read -r am a9 an <<< "$(stat "$work/with")"
echo "key press to comparison picture damage under wine, $wn answers without and $an with the analysis window"
echo "  without: median $wm ms, 90th percentile $w9 ms"
echo "  with:    median $am ms, 90th percentile $a9 ms"
awk -v a="$am" -v w="$wm" -v a9="$a9" -v w9="$w9" 'BEGIN { printf "  ratio:   median %.2f, 90th percentile %.2f (goal: at most 1.2)\n", a / w, a9 / w9 }'
