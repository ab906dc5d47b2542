#!/usr/bin/env python3
"""The memory of a long scripted run through every area.

Starts a new game, plays through the opening, then warps the heroine to every
floor of every area in turn (each floor with a map, on an open cell), stays a
while on each (deciding now and then, so an arrival's talk moves on) and dumps
the game's state at the end of every visit. The run lasts the given minutes of
game time (15 ms a frame), going round the floors as often as that allows.

From the dumps' resident memory it reports the peak, and whether memory stays
flat: once a floor has been visited, a later visit must not raise the resident
memory above the most the first round through the floors reached (plus a
small margin for the allocator).

Usage: memory_run.py GAME GAME_DIR OUT [--minutes M] [--visit FRAMES]
                     [--limit-mb MB] [--margin-mb MB]
Exits 1 when the peak passes the limit or memory grows after the first round.
"""
import argparse
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "soak"))
import soak  # noqa: E402  (the floor table reader and the private game folder)


def write_script(path, out, frames, visit, floors):
    lines = ["90 down KEY_UP", "92 up KEY_UP", "110 down KEY_RETURN", "112 up KEY_RETURN"]
    first = 2000
    for f in range(150, first - 20, 18):
        lines += ["%d down KEY_RETURN" % f, "%d up KEY_RETURN" % (f + 1)]
    dumps = []  # (frame, file, floor index, round)
    frame, i = first, 0
    while frame + visit <= frames - 10:
        area, floor, host = floors[i % len(floors)]
        cells = soak.open_cells(host)
        x, z = cells[len(cells) // 2]
        lines.append("%d warp %d %d %d %d" % (frame, area, floor, x, z))
        for f in range(frame + 30, frame + visit - 20, 18):
            lines += ["%d down KEY_RETURN" % f, "%d up KEY_RETURN" % (f + 1)]
        name = os.path.join(out, "visit-%04d.json" % i)
        lines.append("%d dump %s" % (frame + visit - 5, name))
        dumps.append((frame + visit - 5, name, i % len(floors), i // len(floors)))
        frame += visit
        i += 1
    lines.append("%d quit" % frames)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return dumps


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("game_dir")
    ap.add_argument("out")
    ap.add_argument("--minutes", type=float, default=10.0)
    ap.add_argument("--visit", type=int, default=200, help="frames on each floor")
    ap.add_argument("--limit-mb", type=float, default=150.0)
    ap.add_argument("--margin-mb", type=float, default=2.0)
    a = ap.parse_args()
    game = os.path.abspath(a.game)
    out = os.path.abspath(a.out)
    os.makedirs(out, exist_ok=True)
    floors = [fl for fl in soak.map_floors(ROOT, os.path.abspath(a.game_dir)) if soak.open_cells(fl[2])]
    frames = int(a.minutes * 60000 / 15)
    script = os.path.join(out, "memory-input.txt")
    dumps = write_script(script, out, frames, a.visit, floors)
    work = os.path.join(out, "game")
    soak.own_game_dir(os.path.abspath(a.game_dir), work)
    env = dict(os.environ, ORVANTA_KIT_SCRIPT=script, ORVANTA_GAME_DIR=work)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    if not env.get("DISPLAY"):
        env["SDL_VIDEODRIVER"] = "offscreen"
    print("%d floors of %d areas, %d visits of %d frames, %d frames (%.1f min of game time)" %
          (len(floors), len({f[0] for f in floors}), len(dumps), a.visit, frames, a.minutes))
    start = time.time()
    run = subprocess.run([game], cwd=work, env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True, errors="replace")
    print("run took %.0f s, exit %d" % (time.time() - start, run.returncode))
    rows = []
    for frame, name, index, rnd in dumps:
        try:
            d = json.load(open(name))
        except (OSError, ValueError):
            print("missing dump %s" % name)
            continue
        rows.append((frame, index, rnd, d.get("rss_kb", 0) / 1024.0, d.get("area"), d.get("floor")))
    if not rows:
        print("no dumps: the run failed\n" + run.stderr[-2000:])
        return 1
    first_round = [r for r in rows if r[2] == 0]
    later = [r for r in rows if r[2] > 0]
    first_peak = max(r[3] for r in first_round)
    peak = max(r[3] for r in rows)
    print("resident memory after each visit (MB), by round through the floors:")
    for rnd in sorted({r[2] for r in rows}):
        these = [r[3] for r in rows if r[2] == rnd]
        print("  round %d: %d visits, first %.1f, min %.1f, max %.1f, last %.1f" %
              (rnd + 1, len(these), these[0], min(these), max(these), these[-1]))
    grown = [r for r in later if r[3] > first_peak + a.margin_mb]
    ok = run.returncode == 0 and peak < a.limit_mb and not grown
    print("peak %.1f MB (limit %.0f); first round's peak %.1f MB; later visits above it by more "
          "than %.0f MB: %d" % (peak, a.limit_mb, first_peak, a.margin_mb, len(grown)))
    for r in grown[:10]:
        print("  frame %d: area %s floor %s at %.1f MB" % (r[0], r[4], r[5], r[3]))
    # Per floor: the first visit against every later one.
    worst = 0.0
    for index in sorted({r[1] for r in rows}):
        visits = [r[3] for r in rows if r[1] == index]
        if len(visits) > 1:
            worst = max(worst, max(visits[1:]) - visits[0])
    print("largest rise of a floor's later visit over its first visit: %.1f MB" % worst)
    with open(os.path.join(out, "memory.csv"), "w") as f:
        f.write("frame,floor_index,round,rss_mb,area,floor\n")
        for r in rows:
            f.write("%d,%d,%d,%.1f,%s,%s\n" % r)
    print("PASS" if ok else "FAIL")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
