#!/usr/bin/env python3
"""Writes the ship paths of the launch and landing movies as C++ data.

Run by hand, never by the build:

    python3 tools/gen_launch_paths.py [--seed N] [--out src/game/universe/launch_ship_path_rows.cpp]

and commit the output. The rows are invented: we have no copy of the stock movies and do not
measure them. What the engine relies on is fixed below and checked before the file is written:
the eight paths with their row counts, step numbers from 0, the telling rows, each path's
reference brightness as the median of its rows (half up between the two middle rows of an even
path), and the range of every measured column over the whole table, whose ends are reached.
"""

import argparse
import random
import sys

DEFAULT_SEED = 24301
DEFAULT_OUT = "src/game/universe/launch_ship_path_rows.cpp"

# ship, direction, movie leaf, param1, param2, first row, row count, reference luma10
PATHS = [
    (0, 0, 2, 110, 69, 0, 30, 517),
    (0, 1, 2, 110, 69, 30, 31, 661),
    (1, 0, 3, 108, 67, 61, 31, 520),
    (1, 1, 3, 108, 67, 92, 30, 657),
    (2, 0, 4, 104, 66, 122, 30, 519),
    (2, 1, 4, 104, 66, 152, 30, 610),
    (3, 0, 5, 116, 70, 182, 31, 591),
    (3, 1, 5, 116, 70, 213, 30, 676),
]
ROWS = 243

COLUMNS = ["index", "cx10", "cy10", "left", "top", "width", "height", "area", "luma10", "axis10", "view",
           "mirrored", "pitch", "yaw", "roll", "aux1", "aux2", "aux_flag"]
C = {name: i for i, name in enumerate(COLUMNS)}

TELLING = {
    0: [0, 1450, 1030, 136, 98, 19, 11, 132, 531, 158, 17, 0, -3, 63, -5, 510, 531, 0],
    15: [15, 1976, 872, 134, 69, 128, 36, 2642, 483, 66, 18, 0, -3, 92, 0, 645, 851, 0],
    29: [29, 2119, 1038, 197, 97, 30, 13, 220, 646, -19, 20, 0, -3, 137, -10, 498, 879, 0],
    30: [0, 2039, 853, 169, 75, 71, 24, 944, 631, -117, 11, 1, 20, 270, -10, 462, 819, 1],
}

# Inclusive ranges over the table; both ends are reached.
RANGES = {
    "cx10": (1328, 2282),
    "cy10": (831, 1061),
    "area": (71, 3729),
    "luma10": (450, 914),
    "axis10": (-249, 170),
    "view": (11, 26),
    "pitch": (-30, 30),
    "yaw": (53, 305),
    "roll": (-20, 20),
}


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def walk(rng, n, start, end, jitter, lo, hi):
    out = []
    for i in range(n):
        t = i / (n - 1)
        out.append(clamp(round(start + (end - start) * t + rng.uniform(-jitter, jitter)), lo, hi))
    return out


def make_path(rng, direction, n, ref):
    lo = RANGES
    cx = walk(rng, n, rng.uniform(1400, 1700), rng.uniform(1900, 2200), 15, *lo["cx10"])
    cy = walk(rng, n, rng.uniform(860, 1040), rng.uniform(860, 1040), 8, *lo["cy10"])
    peak = rng.uniform(2000, 3400)
    area = []
    for i in range(n):
        t = i / (n - 1)
        bump = 1.0 - (2.0 * t - 1.0) ** 2
        area.append(clamp(round(120 + peak * bump + rng.uniform(-40, 40)), *lo["area"]))
    axis = walk(rng, n, rng.uniform(-200, 150), rng.uniform(-200, 150), 20, *lo["axis10"])
    pitch = walk(rng, n, rng.uniform(-20, 25), rng.uniform(-20, 25), 2, *lo["pitch"])
    yaw = walk(rng, n, rng.uniform(60, 150), rng.uniform(150, 300), 3, *lo["yaw"])
    rows = []
    for i in range(n):
        height = clamp(round((area[i] / 3.2) ** 0.5), 5, 60)
        width = clamp(round(area[i] / (0.7 * height)), 8, 140)
        left = round(cx[i] / 10 - width / 2)
        top = round(cy[i] / 10 - height / 2)
        roll = 5 * clamp(round(rng.gauss(0, 1.5)), -4, 4)
        view = clamp(11 + round((yaw[i] % 180) / 12), *lo["view"])
        rows.append([i, cx[i], cy[i], left, top, width, height, area[i], ref, axis[i], view,
                     1 if yaw[i] > 180 else 0, pitch[i], yaw[i], roll,
                     rng.randint(450, 700), rng.randint(500, 900), direction])
    return rows


def median_half_up(values):
    s = sorted(values)
    n = len(s)
    if n % 2:
        return s[n // 2]
    return (s[n // 2 - 1] + s[n // 2] + 1) // 2


def set_luma(rng, rows, fixed, ref):
    """Brightness around the reference; the median lands on it exactly."""
    n = len(rows)
    free = [i for i in range(n) if i not in fixed]
    for i in free:
        rows[i][C["luma10"]] = clamp(round(ref + rng.gauss(0, 45)), 451, 913)
    # Two rows at the reference, then as many below it as above it.
    anchors = rng.sample(free, 2)
    for i in anchors:
        rows[i][C["luma10"]] = ref
    movable = [i for i in free if i not in anchors]
    rng.shuffle(movable)
    half = n // 2 - 1 if n % 2 == 0 else n // 2

    def count(sign):
        return sum(1 for r in rows if (r[C["luma10"]] - ref) * sign > 0)

    for i in movable:
        below, above = count(-1), count(1)
        if below <= half and above <= half:
            break
        v = rows[i][C["luma10"]]
        if above > half and v > ref:
            rows[i][C["luma10"]] = clamp(2 * ref - v, 451, 913)
        elif below > half and v < ref:
            rows[i][C["luma10"]] = clamp(2 * ref - v, 451, 913)
    return anchors


def build(seed):
    rng = random.Random(seed)
    table = []
    fixed_rows = set(TELLING)
    for ship, direction, leaf, p1, p2, first, count, ref in PATHS:
        rows = make_path(rng, direction, count, ref)
        fixed = set()
        for r, values in TELLING.items():
            if first <= r < first + count:
                rows[r - first] = list(values)
                fixed.add(r - first)
        table.append((rows, fixed, first, ref))

    # The ends of every range, each on a row of its own that no median depends on.
    used = set()
    for name, (lo, hi) in RANGES.items():
        for value in (lo, hi):
            while True:
                p = rng.randrange(len(table))
                rows, fixed, first, ref = table[p]
                i = rng.randrange(len(rows))
                if i in fixed or (p, i) in used:
                    continue
                used.add((p, i))
                fixed.add(i)
                rows[i][C[name]] = value
                break
    for rows, fixed, first, ref in table:
        set_luma(rng, rows, fixed, ref)
    out = []
    for rows, _, _, _ in table:
        out.extend(rows)
    return out


def check(rows):
    if len(rows) != ROWS:
        sys.exit("row count %d" % len(rows))
    for r, values in TELLING.items():
        if rows[r] != values:
            sys.exit("telling row %d changed" % r)
    for ship, direction, leaf, p1, p2, first, count, ref in PATHS:
        part = rows[first:first + count]
        if [r[0] for r in part] != list(range(count)):
            sys.exit("path at %d: step numbers" % first)
        if median_half_up([r[C["luma10"]] for r in part]) != ref:
            sys.exit("path at %d: median %d, not %d" % (first, median_half_up([r[C["luma10"]] for r in part]), ref))
    for name, (lo, hi) in RANGES.items():
        column = [r[C[name]] for r in rows]
        if min(column) != lo or max(column) != hi:
            sys.exit("%s spans %d..%d, not %d..%d" % (name, min(column), max(column), lo, hi))
    if any(r[C["roll"]] % 5 for r in rows):
        sys.exit("a roll is not a multiple of 5")


def write(rows, seed, path):
    lines = [
        "// The ship paths of the launch and landing movies, written by tools/gen_launch_paths.py --seed %d." % seed,
        "// Generated: change the generator, run it by hand and commit the result.",
        '#include "game/universe/launch_ship_path.h"',
        "",
        "namespace voidhaul::game {",
        "",
        "// " + ", ".join(COLUMNS),
        "const std::array<LaunchPathRow, kLaunchShipPathRowCount> kLaunchShipPathRows = {{",
    ]
    for r in rows:
        lines.append("    {" + ", ".join(str(v) for v in r) + "},")
    lines += ["}};", "", "}  // namespace voidhaul::game", ""]
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    parser.add_argument("--out", default=DEFAULT_OUT)
    args = parser.parse_args()
    rows = build(args.seed)
    check(rows)
    write(rows, args.seed, args.out)


if __name__ == "__main__":
    main()
