#!/usr/bin/env python3
"""Times pairs of whole-process runs, alternating the two commands of each pair, and
prints each median and their ratio. Commands are started directly (no shell), so the
figures hold the programs' own cost and little else.

    time_pairs.py ROUNDS PAIRS.json

PAIRS.json is a list of {"label", "ours", "other"}; each command is
{"argv": [...], "cwd": "...", "stdout": "file name or null", "reports": false, "name": "shown instead of argv"}.
A command that reports times itself (a timer around the program measured) and prints
the milliseconds as its last line, which are taken instead of its whole run's.
"""
import json
import statistics
import subprocess
import sys
import time


def run_once(command):
    if command.get("reports"):
        result = subprocess.run(command["argv"], cwd=command.get("cwd"), stdout=subprocess.PIPE,
                                check=True)
        return float(result.stdout.split()[-1]) * 1e3
    out = open(command["stdout"], "wb") if command.get("stdout") else subprocess.DEVNULL
    try:
        start = time.perf_counter()
        subprocess.run(command["argv"], cwd=command.get("cwd"), stdout=out, check=True)
        return (time.perf_counter() - start) * 1e6
    finally:
        if out is not subprocess.DEVNULL:
            out.close()


def name(command):
    return command.get("name") or " ".join(command["argv"])


def main():
    rounds = int(sys.argv[1])
    with open(sys.argv[2]) as file:
        pairs = json.load(file)
    for pair in pairs:
        ours, other = [], []
        for _ in range(rounds):
            ours.append(run_once(pair["ours"]))
            other.append(run_once(pair["other"]))
        a, b = statistics.median(ours), statistics.median(other)
        print(f'{pair["label"]:<20} {a:9.0f} us  {name(pair["ours"]):<28} '
              f'vs {b:9.0f} us  {name(pair["other"]):<32} ratio {a / b:.3f} '
              f'({rounds} runs each; {min(ours):.0f}-{max(ours):.0f} '
              f'vs {min(other):.0f}-{max(other):.0f} us)')


if __name__ == "__main__":
    main()
