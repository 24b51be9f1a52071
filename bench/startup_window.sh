#!/usr/bin/env bash
# Times the window's start-up: from the start of the process to its window mapped on
# the screen, for the release `brindle` (no arguments, a settings file beside it)
# against two programs linked to Qt Widgets alone: the floor, a QMainWindow holding a
# QPlainTextEdit (bench/QtWidgetsProbe.cpp), and the window's own controls made
# plainly (bench/SameControlsProbe.cpp), which tells what Qt costs for the content from
# what the program adds to it. Each pair runs as whole processes on a display of the
# script's own (Xvfb with openbox), alternating, one after the other.
#
# bench/MapTimer.cpp takes each time: it watches the root window's SubstructureNotify
# events, starts the program and stops the clock at the first MapNotify of a new
# top-level window or of the frame openbox reparents it into, then ends the program.
# Prints each pair's two medians (with min-max) in microseconds and their ratio:
#   bench/startup_window.sh [rounds]          (101 rounds unless given)
# Both programs are CPU-bound while they start, so other load on the machine slows
# both and moves the ratio too: compare ratios taken in one run, or of runs made back
# to back, and prefer more rounds on a busy machine (with 21 the ratio moved by up to
# 0.1 from run to run here, with 201 by about 0.02).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rounds=${1:-101}
source "$root/bench/build_targets.sh" brindle brindle_ui brindle_data qt_widgets_probe \
    same_controls_probe map_timer

work=$(mktemp -d)
server=
manager=
cleanup() {
    for pid in $manager $server; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/brindle"
cp -r "$build/bin/." "$work/brindle/"
printf '[General]\r\nPasswordLength=16\r\nNumberOfPasswords=10\r\n' >"$work/brindle/Settings.ini"
# A first run writes its Settings.ini in full, as every later run leaves it.
(cd "$work/brindle" && ./brindle --stdout >/dev/null)

# The display: the first free one Xvfb finds, whose number it writes once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 200); do
    [[ -s $work/display ]] && break
    sleep 0.05
done
number=$(<"$work/display")
export DISPLAY=":$number"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
# The manager is ready once it has named itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

timer="$build/bin/map_timer"
python3 -c 'import json, sys
timer, ours, floor, same, cwd = sys.argv[1:]
def run(program, name):
    return {"argv": [timer, program], "cwd": cwd, "reports": True, "name": name}
print(json.dumps([
    {"label": "window start-up", "ours": run(ours, "brindle"),
     "other": run(floor, "qt_widgets_probe")},
    {"label": "against its controls", "ours": run(ours, "brindle"),
     "other": run(same, "same_controls_probe")}]))' \
    "$timer" "$work/brindle/brindle" "$build/bin/qt_widgets_probe" \
    "$build/bin/same_controls_probe" "$work/brindle" >"$work/pairs.json"
python3 "$root/bench/time_pairs.py" "$rounds" "$work/pairs.json"
