#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz") and runs each for a bounded time from
# its committed seed corpus: FUZZ_SECONDS per target, 60 by default. New inputs go to
# a scratch folder, so the committed corpus changes only by hand. A finding stops the
# script with the crashing input saved under build/fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}

"$root/scripts/install-deps.sh"
cmake --preset fuzz -S "$root" >/dev/null
mapfile -t targets <"$root/build/fuzz/fuzz-targets.txt"
cmake --build "$root/build/fuzz" --target "${targets[@]}"

findings="$root/build/fuzz/findings"
mkdir -p "$findings"
for target in "${targets[@]}"; do
    scratch=$(mktemp -d)
    echo "== $target: ${seconds}s"
    set +e
    "$root/build/fuzz/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$findings/$target-" "$scratch" "$root/tests/fuzz/corpus/$target" 2>&1 |
        grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|#[0-9]+[[:space:]]+DONE|==[0-9]+==ERROR|property broken)'
    status=${PIPESTATUS[0]}
    set -e
    rm -rf "$scratch"
    if [[ $status -ne 0 ]]; then
        echo "$target found a failing input: see $findings" >&2
        exit 1
    fi
done
