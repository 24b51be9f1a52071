#!/usr/bin/env bash
# Installs what is missing, builds a configure preset (dev unless one is named) and
# runs every test.
#   scripts/test.sh [preset]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-dev}

"$root/scripts/install-deps.sh"
cmake --preset "$preset" -S "$root" >/dev/null
cmake --build "$root/build/$preset"
ctest --test-dir "$root/build/$preset" --output-on-failure -j "$(nproc)"
