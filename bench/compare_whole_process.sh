#!/usr/bin/env bash
# Times whole runs of the release program against other generators on the same
# machine, alternating the two commands of each pair, and prints the medians and
# their ratio:
#   characters: `brindle --file` (1000 passwords of 1000 characters) vs `pwgen -s 1000 1000`
#   words:      `brindle --file` (1000 pass phrases of 100 English words) vs `xkcdpass -n 100 -c 1000`
#   bench/compare_whole_process.sh [rounds]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rounds=${1:-11}

"$root/scripts/install-deps.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/chars" "$work/words"
for folder in "$work/chars" "$work/words"; do
    cp -r "$root/build/release/bin/." "$folder/"
done
printf '[General]\r\nPasswordLength=1000\r\nNumberOfPasswords=1000\r\n' >"$work/chars/Settings.ini"
printf '[General]\r\nGeneratorType=2\r\nWordListName=English\r\nNumberOfWords=100\r\nNumberOfPasswords=1000\r\n' \
    >"$work/words/Settings.ini"

elapsed_us() { # runs the command given and prints its wall time in microseconds
    local start end
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare LABEL BRINDLE-FOLDER OTHER-COMMAND...
compare() {
    local label=$1 folder=$2
    shift 2
    local ours=() theirs=()
    for ((round = 0; round < rounds; round++)); do
        ours+=("$(elapsed_us sh -c "cd '$folder' && ./brindle --file out.txt")")
        theirs+=("$(elapsed_us sh -c "$* > '$work/other.txt'")")
    done
    local ours_median theirs_median
    ours_median=$(median "${ours[@]}")
    theirs_median=$(median "${theirs[@]}")
    echo "$label: brindle --file median ${ours_median} us ($(wc -c <"$folder/out.txt") bytes), $* median ${theirs_median} us, over $rounds runs each"
    awk -v a="$ours_median" -v b="$theirs_median" -v l="$label" 'BEGIN { printf "%s ratio brindle / other: %.3f\n", l, a / b }'
}

compare characters "$work/chars" pwgen -s 1000 1000
compare words "$work/words" xkcdpass -n 100 -c 1000
