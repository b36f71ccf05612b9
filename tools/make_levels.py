#!/usr/bin/env python3
"""Writes the campaign's level files, assets/levels/01.json .. 35.json.

Each level comes from one row of LEVELS below and a seeded layout: buildings on a jittered grid,
the player's home on the left, each opponent's home in its own part of the map, neutral buildings
between them, watchtowers on the middle ground and obstacles in the gaps between columns, so that
they bend routes without closing them. Run it from the repository root; `--check` only compares.

The learning curve, one new element at a time:
  1 selection and capture, 2 upgrades, 3 watchtowers, 4 obstacles, 5 a second opponent,
  6 castles' income, 7 stables and blacksmiths together, 9 a third opponent; then the maps grow
  with their master record.
"""
import json
import math
import random
import sys
from pathlib import Path

# Theme of each level, from its music row.
PRAIRIE = {11, 13, 15, 17}
FJORD = {20, 22, 24, 26}
ISLAND = {29, 31, 33, 35}

MASTER = [96, 279, 165, 234, 378, 240, 351, 621, 687, 465, 483, 1029, 921, 1014, 1320, 996, 732, 1668,
          675, 330, 1128, 861, 804, 1698, 1257, 696, 774, 1158, 1287, 1221, 1146, 1254, 1527, 945, 1665]

# n: buildings; mine: the player's; opp: buildings per opponent colour; towers: watchtowers;
# obst: obstacle count; olv: opponents' starting level; ogar: opponents' garrison as a share of
# capacity; nlv / ngar: the same for neutral buildings; kinds: the kinds that may appear.
BASIC = ["barracks"]
LEVELS = {
    1: dict(n=4, mine=1, opp={"yellow": 1}, towers=0, obst=0, olv=2, ogar=0.6, nlv=1, ngar=0.4, mylv=2,
            kinds=["barracks", "stable"]),
    2: dict(n=8, mine=1, opp={"yellow": 1}, towers=0, obst=0, olv=2, ogar=0.5, nlv=1, ngar=0.4,
            kinds=["barracks", "stable"]),
    3: dict(n=9, mine=1, opp={"yellow": 1}, towers=1, obst=0, olv=1, ogar=0.7, nlv=1, ngar=0.5,
            kinds=["barracks", "stable"]),
    4: dict(n=8, mine=1, opp={"yellow": 1}, towers=1, obst=3, olv=2, ogar=0.5, nlv=1, ngar=0.6,
            kinds=["barracks", "stable"]),
    5: dict(n=9, mine=1, opp={"yellow": 2, "green": 2}, towers=1, obst=3, olv=2, ogar=0.5, nlv=1, ngar=0.6,
            kinds=["barracks", "stable"]),
    6: dict(n=8, mine=1, opp={"yellow": 2, "green": 1}, towers=1, obst=2, olv=2, ogar=0.5, nlv=2, ngar=0.4,
            kinds=["barracks", "stable", "castle"], castles=2),
    7: dict(n=9, mine=1, opp={"yellow": 2, "green": 2}, towers=1, obst=3, olv=2, ogar=0.6, nlv=2, ngar=0.4,
            kinds=["barracks", "stable", "blacksmith", "castle"]),
    8: dict(n=12, mine=1, opp={"yellow": 3, "green": 2}, towers=2, obst=4, olv=2, ogar=0.7, nlv=2, ngar=0.5,
            kinds=["barracks", "stable", "blacksmith", "castle"]),
    9: dict(n=13, mine=1, opp={"yellow": 2, "green": 2, "blue": 2}, towers=2, obst=4, olv=2, ogar=0.7, nlv=2,
            ngar=0.5, kinds=["barracks", "stable", "blacksmith", "castle"]),
}

ALL_KINDS = ["barracks", "stable", "blacksmith", "castle"]


def default_row(n):
    """Levels 10 to 35: size grows with the master record, opponents get stronger with the level."""
    rec = MASTER[n - 1]
    size = max(10, min(26, round(6 + rec / 1698 * 20)))
    colours = ["yellow", "green", "blue"]
    nopp = 3 if (n % 3 != 1 or size >= 16) else 2
    per = max(2, round(size * 0.24 / nopp))
    opp = {c: per for c in colours[:nopp]}
    olv = 2
    return dict(n=size, mine=1 if size < 14 else 2 if size < 20 else 3, opp=opp, towers=1 + size // 8, obst=3 + size // 5, olv=olv,
                ogar=0.7, nlv=2 if n < 20 else 3, ngar=0.5, kinds=ALL_KINDS)


def theme(n):
    if n in PRAIRIE:
        return "prairie"
    if n in FJORD:
        return "fjord"
    if n in ISLAND:
        return "island"
    return "forest"


def grid_for(count):
    """Columns and rows of a grid that holds `count` cells, wider than deep."""
    cols = max(3, math.ceil(math.sqrt(count * 1.8)))
    rows = max(2, math.ceil(count / cols))
    while cols * rows < count + max(1, count // 6):
        cols += 1
    return cols, rows


def homes(opp_colours, w, d):
    """Where each side's buildings gather: the player on the left, opponents spread on the right."""
    hx, hz = w / 2, d / 2
    spots = {1: [(hx, 0)], 2: [(hx, hz), (hx, -hz)], 3: [(0.2 * hx, hz), (hx, 0), (0.2 * hx, -hz)]}
    return {"red": (-hx, 0), **{c: spots[len(opp_colours)][i] for i, c in enumerate(opp_colours)}}


TUNING = Path(__file__).with_name("level_tuning.json")


def tuning():
    """Per level: how strong the opponents and the neutral buildings are, found by playing the levels
    with the player bot (tools/tune_levels.py)."""
    return json.loads(TUNING.read_text()) if TUNING.exists() else {}


def make_level(n):
    row = dict(LEVELS.get(n) or default_row(n))
    opp_strength, neutral_strength, *more = tuning().get(str(n), [1.0, 1.0])
    # Levels the bot clears too fast at any strength get more ground to take.
    row["n"] = min(26, row["n"] + (more[0] if more else 0))
    if len(more) > 1:
        row["spread"] = more[1]
    row["ogar"] *= opp_strength
    if opp_strength < 0.6 and row["olv"] > 1:
        row["olv"] -= 1
    # Stronger opponents start at higher levels and hold more of the map; weaker ones hold less.
    row["olv"] = min(5, row["olv"] + int(max(0.0, opp_strength - 1) / 0.5))
    grow = min(3.0, max(0.4, opp_strength)) ** 0.7
    row["opp"] = {c: max(1, round(k * grow)) for c, k in row["opp"].items()}
    while sum(row["opp"].values()) + row["mine"] + row["towers"] > row["n"] - 1:
        c = max(row["opp"], key=row["opp"].get)
        if row["opp"][c] == 1:
            break
        row["opp"][c] -= 1
    # From here on each opponent guards its home with a watchtower of its own.
    row["guards"] = opp_strength >= 1.5
    # Past their capacity, stronger neutral buildings start at higher levels.
    row["nlv"] = min(5, row["nlv"] + int(max(0.0, neutral_strength - 1) / 0.5))
    rng = random.Random(1000 + n)
    count = row["n"]
    cols, rows = grid_for(count)
    # Wider spacing: longer walks between buildings.
    spread = row.get("spread", 1.0)
    sx, sz = 8.5 * spread, 7.5 * spread
    w = round(cols * sx + 4)
    d = round(rows * sz + 3)
    cells = []
    for c in range(cols):
        for r in range(rows):
            x = (c - (cols - 1) / 2) * sx + rng.uniform(-1.2, 1.2)
            z = (r - (rows - 1) / 2) * sz + rng.uniform(-1.0, 1.0)
            cells.append((round(x, 1), round(z, 1)))
    rng.shuffle(cells)
    cells = cells[:count]

    opp_colours = list(row["opp"].keys())
    home = homes(opp_colours, w, d)
    owner = {}
    free = list(range(len(cells)))

    def take(team, k):
        hx, hz = home[team]
        free.sort(key=lambda i: (cells[i][0] - hx) ** 2 + (cells[i][1] - hz) ** 2)
        got = free[:k]
        del free[:k]
        for i in got:
            owner[i] = team
        return got

    picked = {"red": take("red", row["mine"])}
    for c in opp_colours:
        picked[c] = take(c, row["opp"][c])
    neutrals = list(free)

    # Watchtowers: the neutral cells nearest the middle of the map.
    neutrals.sort(key=lambda i: abs(cells[i][0]) + 0.5 * abs(cells[i][1]))
    towers = set(neutrals[: row["towers"]])
    kinds_pool = row["kinds"]

    # Guard towers: an opponent's building nearest the middle, other than its home.
    if row.get("guards"):
        for c in opp_colours:
            rest = [i for i in picked[c][1:]]
            if rest:
                towers.add(min(rest, key=lambda i: abs(cells[i][0]) + abs(cells[i][1])))
    buildings = []
    extra_castles = row.get("castles", 0)
    for i, (x, z) in enumerate(cells):
        team = owner.get(i, "neutral")
        first = team != "neutral" and picked[team][0] == i
        if i in towers:
            kind = "pagoda"
        elif first:
            kind = "castle"
        elif team == "neutral" and extra_castles > 0:
            kind = "castle"
            extra_castles -= 1
        else:
            kind = rng.choice([k for k in kinds_pool if k != "castle"] if "castle" not in kinds_pool or rng.random() < 0.75
                              else kinds_pool)
        # How far across the map, from the player's side (0) to the far side (1).
        across = (x + w / 2) / w
        if team == "red":
            lvl = row.get("mylv", 1 if n == 1 else 2) if first else 1
            gar = 10 * lvl * 0.8 if first else 6
        elif team == "neutral":
            lvl = max(1, min(5, row["nlv"] + rng.choice([-1, 0, 0, 1]) if n > 3 else row["nlv"]))
            if across < 0.35:
                lvl = 1
            gar = max(1, min(10 * lvl, round(10 * lvl * row["ngar"] * (0.5 + 0.8 * across) * rng.uniform(0.8, 1.2))))
        else:
            lvl = max(1, min(5, row["olv"] + (1 if first and n > 6 else 0)))
            gar = max(1, min(10 * lvl, round(10 * lvl * row["ogar"] * rng.uniform(0.85, 1.1))))
        b = {"id": 0, "kind": kind, "team": team, "level": lvl, "garrison": gar, "position": [x, z]}
        if kind == "pagoda":
            b["range"] = {"interval": round(rng.uniform(0.9, 1.4), 1), "radius": round(rng.uniform(4.0, 5.5), 1)}
        buildings.append(b)
    # Ids read left to right, then bottom to top, the way the map is looked at.
    buildings.sort(key=lambda b: (b["position"][0], b["position"][1]))
    for k, b in enumerate(buildings):
        b["id"] = k + 1

    obstacles = []
    attempts = 0
    while len(obstacles) < row["obst"] and attempts < 400:
        attempts += 1
        c = rng.randrange(cols - 1)
        x = (c + 0.5 - (cols - 1) / 2) * sx + rng.uniform(-0.6, 0.6)
        z = rng.uniform(-d / 2 + 2, d / 2 - 2)
        kind = rng.choice(["rock", "rock", "wall", "water"] if n >= 4 else ["rock"])
        if kind == "wall":
            size = [1.0, round(rng.uniform(3.5, 6.0), 1)]
            height = 1.0
        elif kind == "water":
            size = [round(rng.uniform(2.0, 3.0), 1), round(rng.uniform(2.5, 4.0), 1)]
            height = 0.2
        else:
            s = round(rng.uniform(1.5, 2.6), 1)
            size, height = [s, s], round(rng.uniform(1.0, 1.6), 1)
        ok = all(abs(x - b["position"][0]) > size[0] / 2 + 1.8 or
                 abs(z - b["position"][1]) > size[1] / 2 + 1.8 for b in buildings)
        ok = ok and all(abs(x - o["position"][0]) > (size[0] + o["size"][0]) / 2 + 2 or
                        abs(z - o["position"][1]) > (size[1] + o["size"][1]) / 2 + 2 for o in obstacles)
        ok = ok and abs(z) + size[1] / 2 < d / 2 - 0.5
        if ok:
            obstacles.append({"kind": kind, "position": [round(x, 1), round(z, 1)], "size": size, "height": height})

    decorations = []
    th = theme(n)
    deco_kinds = {"forest": ["tree", "tree", "bush", "stone"], "prairie": ["bush", "bush", "stone", "tree"],
                  "fjord": ["tree", "stone", "stone"], "island": ["bush", "tree", "stone"]}[th]
    for _ in range(4 + count // 2):
        x = rng.uniform(-w / 2 + 0.8, w / 2 - 0.8)
        z = rng.uniform(-d / 2 + 0.8, d / 2 - 0.8)
        if all(math.hypot(x - b["position"][0], z - b["position"][1]) > 2.5 for b in buildings):
            decorations.append({"kind": rng.choice(deco_kinds), "position": [round(x, 1), round(z, 1)],
                                "scale": round(rng.uniform(0.8, 1.3), 1)})

    s = max(w / 30, d / 18)
    camera = {"position": [0, round(22 * s, 1), round(-15 * s, 1)], "lookAt": [0, 0, round(0.5 * s, 1)], "fov": 42}
    return {"level": n, "theme": th, "ground": {"width": w, "depth": d}, "camera": camera,
            "obstacles": obstacles, "buildings": buildings, "decorations": decorations}


def dump(level):
    """One building, obstacle or decoration per line: easy to read and to diff."""
    out = ["{"]
    out.append(f'  "level": {level["level"]},')
    out.append(f'  "theme": "{level["theme"]}",')
    out.append(f'  "ground": {json.dumps(level["ground"])},')
    out.append(f'  "camera": {json.dumps(level["camera"])},')
    for key in ("obstacles", "buildings", "decorations"):
        items = level[key]
        out.append(f'  "{key}": [')
        for i, it in enumerate(items):
            out.append("    " + json.dumps(it) + ("," if i + 1 < len(items) else ""))
        out.append("  ]" + ("," if key != "decorations" else ""))
    out.append("}")
    return "\n".join(out) + "\n"


def main():
    check = "--check" in sys.argv
    only = [int(a) for a in sys.argv[1:] if a.isdigit()]
    root = Path("assets/levels")
    bad = 0
    for n in only or range(1, 36):
        text = dump(make_level(n))
        path = root / f"{n:02d}.json"
        if check:
            if not path.exists() or path.read_text() != text:
                print(f"{path} differs from the generator")
                bad += 1
        else:
            path.write_text(text)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
