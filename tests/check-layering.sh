#!/usr/bin/env bash
# Each folder under src/ is one layer and includes only its own folder and the
# layers below it. Lists every include that reaches up, and fails if there is one.
set -euo pipefail
src=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../src" && pwd)}
layers=(text files random i18n wordlists generator storage command wayland ui app)

rank() {
    local index
    for index in "${!layers[@]}"; do
        [[ ${layers[$index]} == "$1" ]] && { echo "$index"; return; }
    done
    echo -1
}

status=0
for folder in "$src"/*/; do
    folder=$(basename "$folder")
    own=$(rank "$folder")
    if ((own < 0)); then
        echo "src/$folder is no known layer: add it to this script's list" >&2
        status=1
        continue
    fi
    while IFS=: read -r file line target; do
        included=$(rank "$target")
        if ((included < 0 || included > own)); then
            echo "${file#"$src"/}:$line: $folder includes $target, which is not below it" >&2
            status=1
        fi
    done < <(grep -rnoE '^#include "[a-z0-9]+/' "$src/$folder" |
        sed -E 's/#include "([a-z0-9]+)\//\1/')
done
if ((status == 0)); then
    echo "every include under src/ stays within its layer or below"
fi
exit $status
