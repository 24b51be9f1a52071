#!/usr/bin/env bash
# The layering check must fail on what it is there to find: a unit cycle planted
# inside one folder, and an include that reaches up a layer. Each fault is planted
# in a copy of src/ of its own, and the check must name it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expect_fault() { # name, file to plant in, include to plant, words the check must print
    local copy="$work/$1"
    cp -r "$here/../src" "$copy"
    printf '#include "%s"\n' "$3" >>"$copy/$2"
    if output=$(python3 "$here/check-layering.py" "$copy" 2>&1); then
        echo "$1: the check passed a tree with the planted fault" >&2
        exit 1
    fi
    grep -qF -- "$4" <<<"$output" || { echo "$1: expected \"$4\" in: $output" >&2; exit 1; }
}

python3 "$here/check-layering.py" "$here/../src" >/dev/null
expect_fault cycle generator/uPasswordFormat.cpp generator/TPwdGen.h \
    "units include each other: generator/TPwdGen <-> generator/uPasswordFormat"
expect_fault upward parameters/WindowLimits.cpp generator/PasswordBatch.h \
    "parameters/WindowLimits.cpp:"
echo "the layering check fails on a planted unit cycle and on an include that reaches up"
