#!/usr/bin/env bash
# Times whole runs of the release program against other programs on the same
# machine, alternating the two commands of each pair, and prints the medians, their
# ratio and the peak memory of ours:
#   start-up:   `brindle --version` vs a program that creates a QCoreApplication and
#               prints a line, linked to Qt Core alone (bench/QtCoreProbe.cpp)
#   one:        `brindle --stdout` (one password of 16 characters) vs `pwgen -s 16 1`
#   characters: `brindle --file` (1000 passwords of 1000 characters) vs
#               `pwgen -s 1000 1000 > file` and `openssl rand -base64 750000 > file`
#   words:      `brindle --file` (1000 pass phrases of 100 English words) vs
#               `xkcdpass -n 100 -c 1000 > file`
#   bench/compare_whole_process.sh [rounds]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rounds=${1:-21}
source "$root/bench/build_targets.sh" brindle brindle_ui brindle_data qt_core_probe

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in one chars words; do
    mkdir "$work/$name"
    cp -r "$build/bin/." "$work/$name/"
done
printf '[General]\r\nPasswordLength=16\r\nNumberOfPasswords=1\r\n' >"$work/one/Settings.ini"
printf '[General]\r\nPasswordLength=1000\r\nNumberOfPasswords=1000\r\n' >"$work/chars/Settings.ini"
printf '[General]\r\nGeneratorType=2\r\nWordListName=English\r\nNumberOfWords=100\r\nNumberOfPasswords=1000\r\n' \
    >"$work/words/Settings.ini"
# A first run of each writes its Settings.ini in full, as every later run leaves it.
for name in one chars words; do
    (cd "$work/$name" && ./brindle --stdout >/dev/null)
done

# pair LABEL FOLDER "OUR ARGUMENTS" OUR-STDOUT -- OTHER-ARGV... [> OTHER-STDOUT given as the last word]
pairs=()
pair() {
    local label=$1 folder=$2 ours=$3 ours_out=$4 other=$5 other_out=$6
    pairs+=("$(python3 -c 'import json, sys; l, d, o, oo, t, to = sys.argv[1:]; print(json.dumps({"label": l,
        "ours": {"argv": ["./brindle"] + o.split(), "cwd": d, "stdout": oo or None},
        "other": {"argv": t.split(), "cwd": d, "stdout": to or None}}))' \
        "$label" "$folder" "$ours" "$ours_out" "$other" "$other_out")")
}

peak_memory() { # LABEL FOLDER: the peak resident memory of one --file run
    local kib
    kib=$(cd "$2" && /usr/bin/time -f '%M' ./brindle --file out.txt 2>&1 >/dev/null | tail -1)
    awk -v k="$kib" -v l="$1" 'BEGIN { printf "%-22s peak memory of brindle --file: %.1f MiB\n", l, k / 1024 }'
}

pair start-up "$work/one" "--version" "" "$build/bin/qt_core_probe" ""
pair one-password "$work/one" "--stdout" "" "pwgen -s 16 1" ""
pair characters/pwgen "$work/chars" "--file out.txt" "" "pwgen -s 1000 1000" "$work/other.txt"
pair characters/openssl "$work/chars" "--file out.txt" "" "openssl rand -base64 750000" "$work/other.txt"
pair words/xkcdpass "$work/words" "--file out.txt" "" "xkcdpass -n 100 -c 1000" "$work/other.txt"
printf '%s\n' "${pairs[@]}" | python3 -c 'import json, sys; print(json.dumps([json.loads(l) for l in sys.stdin]))' \
    >"$work/pairs.json"
python3 "$root/bench/time_pairs.py" "$rounds" "$work/pairs.json"
peak_memory characters "$work/chars"
peak_memory words "$work/words"
