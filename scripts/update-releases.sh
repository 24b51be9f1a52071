#!/usr/bin/env bash
# Rewrites the <releases> of the AppStream description from data/History.txt; commit
# the result with the history. A test fails while the two disagree.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -DMODE=metainfo -DHISTORY="$root/data/History.txt" \
  -DMETAINFO="$root/packaging/org.kelvane.Brindle.metainfo.xml" \
  -P "$root/packaging/History.cmake"
