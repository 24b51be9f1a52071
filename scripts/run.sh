#!/usr/bin/env bash
# Installs what is missing, builds the release program and runs it with the given arguments.
#   scripts/run.sh --file passwords.txt
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/scripts/install-deps.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" >/dev/null
exec "$root/build/release/bin/brindle" "$@"
