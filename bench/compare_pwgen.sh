#!/usr/bin/env bash
# Times whole runs of `brindle --file` (1000 passwords of 1000 characters, from the
# saved settings) against `pwgen -s 1000 1000 > file`, alternating the two on the
# same machine, and prints the medians and their ratio.
#   bench/compare_pwgen.sh [rounds]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rounds=${1:-15}

"$root/scripts/install-deps.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/build/release/bin/brindle" "$work/"
printf '[General]\r\nPasswordLength=1000\r\nNumberOfPasswords=1000\r\n' >"$work/Settings.ini"

elapsed_ms() { # runs the command line given and prints its wall time in milliseconds
    local start end
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
run_brindle() { (cd "$work" && ./brindle --file out.txt); }
run_pwgen() { pwgen -s 1000 1000 >"$work/pwgen.txt"; }

brindle_times=()
pwgen_times=()
for ((round = 0; round < rounds; round++)); do
    brindle_times+=("$(elapsed_ms run_brindle)")
    pwgen_times+=("$(elapsed_ms run_pwgen)")
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
brindle_us=$(median "${brindle_times[@]}")
pwgen_us=$(median "${pwgen_times[@]}")
bytes=$(wc -c <"$work/out.txt")
echo "brindle --file: median ${brindle_us} us over $rounds runs ($bytes bytes written)"
echo "pwgen -s 1000 1000: median ${pwgen_us} us over $rounds runs"
awk -v b="$brindle_us" -v p="$pwgen_us" 'BEGIN { printf "ratio brindle / pwgen: %.3f\n", b / p }'
