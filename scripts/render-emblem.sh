#!/usr/bin/env bash
# Renders the emblem data/icons/brindle.svg to the PNG sizes the windows and the
# desktop use. The PNGs are committed: this is needed only when the emblem changes,
# with rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" -o "$root/data/icons/brindle-$size.png" "$root/data/icons/brindle.svg"
done
