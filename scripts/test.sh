#!/usr/bin/env bash
# Installs what is missing, builds the development preset and runs every test.
# Extra CMake arguments may be given in BRINDLE_CMAKE_ARGS (CI turns warnings into errors).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/scripts/install-deps.sh"
# shellcheck disable=SC2086 # the extra arguments are meant to split
cmake --preset dev -S "$root" ${BRINDLE_CMAKE_ARGS:-} >/dev/null
cmake --build "$root/build/dev"
ctest --test-dir "$root/build/dev" --output-on-failure -j "$(nproc)"
