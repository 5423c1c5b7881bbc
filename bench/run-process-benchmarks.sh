#!/usr/bin/env bash
# mullerlyer-analyze as whole processes (bench_process: posix_spawn and waitpid): --help,
# and one condition (佐藤's inward figure from the guide's sample file, 11 levels, 88
# judgments) with its 2,000-sample bootstrap; then the same 2,000 refits in R's glm.
#     bench/run-process-benchmarks.sh [BUILD_DIR]   (RUNS=200 by default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-200}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
one="$scratch/one-condition.csv"
# The header and the rows of observer 佐藤 (column 2) with figure kind 0 (column 6).
awk -F, 'NR == 1 || ($2 == "佐藤" && $6 == "0")' "$here/../docs/sample-results.csv" > "$one"

"$build/bench/bench_process" --runs "$runs" -- "$build/mullerlyer-analyze" --help
"$build/bench/bench_process" --runs "$runs" -- "$build/mullerlyer-analyze" --bootstrap 2000 "$one"
if command -v Rscript >/dev/null; then
  Rscript "$here/glm-bootstrap.R" "$one"
else
  echo "Rscript is missing (Debian: r-base-core): no comparison with R"
fi
