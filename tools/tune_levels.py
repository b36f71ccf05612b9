#!/usr/bin/env python3
"""Tunes the levels with the player bot: plays every level, then makes the opponents weaker where the
bot loses and the neutral buildings stronger where it wins too fast, and writes the levels again.

    tools/tune_levels.py BUILD_DIR [ROUNDS] [SEEDS]
"""
import json
import re
import subprocess
import sys
from pathlib import Path

TUNING = Path(__file__).with_name("level_tuning.json")


def play(binary, seeds):
    out = subprocess.run([binary, "--headless", "--check-levels", "--seeds", str(seeds)], capture_output=True,
                         text=True).stdout
    rows = {}
    for line in out.splitlines():
        m = re.match(r"\s*(\d+)\s+(\d+)/(\d+)\s+(\d+)\s+(\d+)\s+([\d.]+)\s+(\d+)\s+([\d.]+)", line)
        if m:
            rows[int(m[1])] = dict(wins=int(m[2]), k=int(m[3]), ratio=float(m[8]))
    return out, rows


def main():
    binary = str(Path(sys.argv[1]) / "src/app/quorvane")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    seeds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    for r in range(rounds):
        out, rows = play(binary, seeds)
        print(out)
        tune = json.loads(TUNING.read_text()) if TUNING.exists() else {}
        changed = False
        for n, row in rows.items():
            o, s = tune.get(str(n), [1.0, 1.0])
            if row["wins"] == 0:
                o *= 0.85
            elif row["wins"] * 2 < row["k"] + 1:
                o *= 0.85
            if row["wins"] == row["k"] and row["ratio"] < 0.2:
                o *= 1.25
            elif row["wins"] == row["k"] and row["ratio"] < 0.45:
                o *= 1.1
            if row["wins"] > 0 and row["ratio"] < 0.2:
                s *= 1.8
            elif row["wins"] > 0 and row["ratio"] < 0.45:
                s *= 1.3
            elif row["wins"] > 0 and row["ratio"] > 1.6:
                s *= 0.8
            if [o, s] != tune.get(str(n), [1.0, 1.0]):
                tune[str(n)] = [round(min(3.0, max(0.2, o)), 3), round(min(6.0, max(0.3, s)), 3)]
                changed = True
        TUNING.write_text(json.dumps(tune, indent=1, sort_keys=True) + "\n")
        subprocess.run([sys.executable, str(Path(__file__).with_name("make_levels.py"))], check=True)
        if not changed:
            break


if __name__ == "__main__":
    main()
