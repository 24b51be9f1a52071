#!/usr/bin/env python3
"""The include rules of src/, checked on the sources as they stand.

Each folder under src/ is one layer (a room of a feature, or part of one) and
includes only its own folder and the layers below it. Within the rules, no unit
(a header with its source, by their shared name) may include a unit that includes
it back, however long the way round: a cycle between units is a knot that no
folder rule can see. Lists every fault and fails if there is one.

    check-layering.py [SRC]
"""

import pathlib
import re
import sys

# Bottom up; a folder's subfolders are layers of their own.
LAYERS = [
    "text", "files", "random", "i18n", "qr", "wordlists",
    "parameters", "siterules", "generator", "storage",
    "command", "libraries", "clipboard", "program",
    "clipboard/wayland",
    "clipboard/qt", "ui/platform", "ui/look", "ui/keyboard", "ui/widgets", "ui/windows", "ui",
    "app",
]
SOURCE_SUFFIXES = {".h", ".cpp"}
INCLUDE = re.compile(r'^#include "([^"]+)"', re.MULTILINE)


def units_and_includes(src):
    """Each unit ("generator/PasswordBatch") with the units and folders it includes."""
    includes = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        unit = path.relative_to(src).with_suffix("").as_posix()
        targets = includes.setdefault(unit, [])
        text = path.read_text(encoding="utf-8")
        for match in INCLUDE.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            target = match.group(1)
            if "/" in target:  # a generated header of the build is named bare
                targets.append((path.relative_to(src).as_posix(), line,
                                target.rsplit(".", 1)[0]))
    return includes


def folder_of(unit):
    return unit.rsplit("/", 1)[0] if "/" in unit else ""


def layer_faults(includes):
    faults = []
    for folder in sorted({folder_of(unit) for unit in includes}):
        if folder not in LAYERS:
            faults.append(f"src/{folder} is no known layer: add it to this script's list")
    for unit, targets in includes.items():
        own = folder_of(unit)
        if own not in LAYERS:
            continue
        for file, line, target in targets:
            folder = folder_of(target)
            if folder not in LAYERS or LAYERS.index(folder) > LAYERS.index(own):
                faults.append(f"{file}:{line}: {own} includes {folder}, which is not below it")
    return faults


def cycles(includes):
    """The groups of units that reach each other through includes (Tarjan's method)."""
    graph = {unit: sorted({t for _, _, t in targets if t in includes and t != unit})
             for unit, targets in includes.items()}
    index, low, on_stack, stack, found = {}, {}, set(), [], []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for target in graph[unit]:
            if target not in index:
                visit(target)
                low[unit] = min(low[unit], low[target])
            elif target in on_stack:
                low[unit] = min(low[unit], index[target])
        if low[unit] == index[unit]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == unit:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(max(1000, 4 * len(graph)))
    for unit in graph:
        if unit not in index:
            visit(unit)
    return found


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parent.parent / "src")
    includes = units_and_includes(src)
    faults = layer_faults(includes)
    faults += ["units include each other: " + " <-> ".join(group) for group in cycles(includes)]
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print(f"{len(includes)} units: every include stays within its layer or below, and no unit "
          "includes one that includes it back")
    return 0


if __name__ == "__main__":
    sys.exit(main())
