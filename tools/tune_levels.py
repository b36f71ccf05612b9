#!/usr/bin/env python3
"""Tunes the levels with the player bot. Every level is written and played at each step of a ladder
of strengths (opponents, neutral buildings); each level then keeps the step at which the bot wins
most often in at least 0.4 of the master record, and the levels are written again. On the first
levels the novice must win as well (every run of level 1, most runs of the next ones): a step where it
does not counts for less than any step where it does; there the player bot may be fast (at least 0.15
of the master record is fair, the checker failing only under a tenth).

    tools/tune_levels.py BUILD_DIR [SEEDS] [LEVEL...]
"""
import json
import re
import subprocess
import sys
from pathlib import Path

TUNING = Path(__file__).with_name("level_tuning.json")
MAKE = Path(__file__).with_name("make_levels.py")
# From easy to hard: (opponents, neutral buildings).
LADDER = [(0.5, 1.0), (0.7, 1.3), (0.9, 1.7), (1.1, 2.2), (1.4, 2.8), (1.8, 3.5), (2.3, 4.5), (3.0, 6.0)]


def play(binary, seeds):
    out = subprocess.run([binary, "--headless", "--check-levels", "--seeds", str(seeds)], capture_output=True,
                         text=True).stdout
    rows = {}
    for line in out.splitlines():
        m = re.match(r"novice\s+(\d+)\s+(\d+)/(\d+)\s.*\s(\S+)$", line)
        if m:
            rows.setdefault(int(m[1]), {})["novice_ok"] = m[4] == "ok"
            continue
        m = re.match(r"\s*(\d+)\s+(\d+)/(\d+)\s+(\d+)\s+(\d+)\s+([\d.]+)\s+(\d+)\s+([\d.]+)", line)
        if m:
            rows.setdefault(int(m[1]), {}).update(wins=int(m[2]), k=int(m[3]), ratio=float(m[8]))
    return rows


def score(row, first):
    if row["wins"] == 0:
        return -100.0
    if not row.get("novice_ok", True):
        return -50.0 + row["wins"]
    fair = (0.15 if first else 0.4) <= row["ratio"] <= 1.5
    return row["wins"] * 10 + (60 if fair else 0) - abs(row["ratio"] - 0.7) * 8


def main():
    binary = str(Path(sys.argv[1]) / "src/app/quorvane")
    seeds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    only = {int(a) for a in sys.argv[3:]}
    base = json.loads(TUNING.read_text()) if TUNING.exists() else {}
    best = {}
    for step, (o, s) in enumerate(LADDER):
        tune = dict(base)
        for n in range(1, 36):
            if not only or n in only:
                tune[str(n)] = [o, s] + base.get(str(n), [])[2:]
        TUNING.write_text(json.dumps(tune, indent=1, sort_keys=True) + "\n")
        subprocess.run([sys.executable, str(MAKE)], check=True)
        for n, row in play(binary, seeds).items():
            if only and n not in only:
                continue
            sc = score(row, "novice_ok" in row)
            if n not in best or sc > best[n][0]:
                best[n] = (sc, [o, s], row)
        print(f"step {step} ({o}, {s}) done", flush=True)
    for n, (sc, strength, row) in sorted(best.items()):
        base[str(n)] = strength + base.get(str(n), [])[2:]
        print(f"level {n}: {strength} wins {row['wins']}/{row['k']} ratio {row['ratio']:.2f}")
    TUNING.write_text(json.dumps(base, indent=1, sort_keys=True) + "\n")
    subprocess.run([sys.executable, str(MAKE)], check=True)


if __name__ == "__main__":
    main()
