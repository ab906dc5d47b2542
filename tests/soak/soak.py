#!/usr/bin/env python3
"""A long run of the real game on seeded random input.

Writes an input script of random key presses (movement, decide, cancel, the
menu, every bound key, pause, zoom, pad buttons) with a warp to another floor
every few hundred or thousand frames, cycling through floors of every area,
and a state dump after each warp has settled and before the next one. Then it
plays the script with the real executable in a game folder of its own (saves
and screenshots the random keys make stay there) and checks:

- the game ends by the script's quit, with no sanitizer report;
- every dump was written;
- no kit handle is lost: once every floor of the cycle has been visited, the
  live handles never exceed the most seen during the first cycle by more than
  the enemies on a floor can bring;
- memory is flat: after the first cycle, resident memory never grows past the
  first cycle's peak by more than the allowed margin.

Usage: soak.py GAME GAME_DIR OUT [--frames N] [--seed S] [--warp-every K]
                [--floors F] [--margin-mb M]
"""
import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

MOVE = ["UP", "DOWN", "LEFT", "RIGHT", "NUMPAD1", "NUMPAD2", "NUMPAD3", "NUMPAD4",
        "NUMPAD6", "NUMPAD7", "NUMPAD8", "NUMPAD9"]
DECIDE = ["RETURN", "Z", "SPACE"]
CANCEL = ["X"]
MENU = ["S"]
# The rest of the keys the key configuration binds, and the kit's own keys
# (F4 saves a screenshot while paused and ends the pause; F6 and F7 zoom).
# Escape would quit.
OTHER = ["A", "C", "D", "Q", "W", "E", "LSHIFT", "NUMPAD0", "NUMPAD5", "ADD", "SUBTRACT",
         "MULTIPLY", "DECIMAL", "F1", "F3", "F4", "F5", "F8"]
ZOOM = ["F6", "F7"]


def map_floors(root, game_dir):
    """(area, floor, path) of every floor with a map, from the game's table."""
    src = open(os.path.join(root, "floors", "map_text.cpp"), encoding="utf-8").read()
    rows = re.findall(r'\{(\d+), (\d+), (\d+), "([^"]+)"\}', src)
    floors = []
    for area, lo, hi, path in rows:
        rel = path.replace("\\\\", "/").lstrip("./")
        host = os.path.join(game_dir, rel)
        for f in sorted({int(lo), int(hi)}):
            floors.append((int(area), f, host))
    return floors


def open_cells(host_path):
    """Cells (x, z) marked as plain floor in a map text, away from the edge."""
    cells = []
    try:
        lines = open(host_path, "rb").read().split(b"\n")
    except OSError:
        return cells
    for z, line in enumerate(lines[:60]):
        for x, ch in enumerate(line[:60]):
            if ch == ord("0") and 1 <= x <= 58 and 1 <= z <= 58:
                cells.append((x, z))
    return cells


def choose_cycle(floors, count, rnd):
    """`count` floors covering every area first (one per area, then more)."""
    by_area = {}
    for fl in floors:
        if open_cells(fl[2]):
            by_area.setdefault(fl[0], []).append(fl)
    for rows in by_area.values():
        rnd.shuffle(rows)
    cycle = []
    depth = 0
    while len(cycle) < count and any(len(r) > depth for r in by_area.values()):
        for area in sorted(by_area):
            if depth < len(by_area[area]) and len(cycle) < count:
                cycle.append(by_area[area][depth])
        depth += 1
    return cycle


def write_script(path, out, frames, seed, warp_every, cycle):
    rnd = random.Random(seed)
    lines = ["# soak: seed %d, %d frames, a warp every %d frames" % (seed, frames, warp_every),
             # The title: the cursor to the new game, then decide.
             "90 down KEY_UP", "92 up KEY_UP", "110 down KEY_RETURN", "112 up KEY_RETURN"]
    dumps = []  # (frame, file, floor index in the cycle, pass)
    # The opening plays through first (decide every 18 frames), then the warps.
    first_warp = min(3000, frames // 4)
    for f in range(150, first_warp, 18):
        lines.append("%d down KEY_RETURN" % f)
        lines.append("%d up KEY_RETURN" % (f + 1))
    warp_frames = list(range(first_warp, frames - 100, warp_every))
    for i, wf in enumerate(warp_frames):
        if i > 0:  # where the random keys took her on the floor before
            name = os.path.join(out, "dump-%05d.json" % (wf - 1))
            lines.append("%d dump %s" % (wf - 1, name))
            dumps.append((wf - 1, name, (i - 1) % len(cycle), (i - 1) // len(cycle)))
        area, floor, host = cycle[i % len(cycle)]
        x, z = rnd.choice(open_cells(host))
        lines.append("%d warp %d %d %d %d" % (wf, area, floor, x, z))
        after = wf + min(120, warp_every // 3)
        name = os.path.join(out, "dump-%05d.json" % after)
        lines.append("%d dump %s" % (after, name))
        dumps.append((after, name, i % len(cycle), i // len(cycle)))
    # After each warp, decide every 18 frames for half the stretch: arriving
    # often starts a story event, and its dialogue waits for decide.
    for wf in warp_frames:
        for f in range(wf + 20, wf + warp_every // 2, 18):
            lines.append("%d down KEY_RETURN" % f)
            lines.append("%d up KEY_RETURN" % (f + 1))
    # Random input between the warps: one key (or pad bits) held at a time.
    # A pause is a quiet stretch between two presses of F2, each after more
    # than the 32 frames the toggle locks out further keys for, so that every
    # press toggles and the game is never left paused.
    frame = 300
    while frame < frames - 20:
        r = rnd.random()
        hold = rnd.randint(1, 24)
        if r < 0.45:
            key = rnd.choice(MOVE)
            hold = rnd.randint(4, 60)
        elif r < 0.62:
            key = rnd.choice(DECIDE)
        elif r < 0.72:
            key = rnd.choice(CANCEL)
        elif r < 0.78:
            key = rnd.choice(MENU)
        elif r < 0.88:
            key = rnd.choice(OTHER)
        elif r < 0.92:
            key = rnd.choice(ZOOM)
            hold = rnd.randint(2, 40)
        elif r < 0.95:
            key = None
            on = frame + 40
            off = on + rnd.randint(40, 200)
            # Not where the decide presses after a warp (which can hold keys
            # off too) or a warp fall.
            busy = any(wf - 45 <= off + 2 and on - 40 <= wf + warp_every // 2 for wf in warp_frames)
            if off + 45 < frames - 20 and not busy:
                lines.append("%d down KEY_F2" % on)
                lines.append("%d up KEY_F2" % (on + 2))
                # The pause ends by F2 again, or by F4, which saves a
                # screenshot and ends it.
                end = "F2" if rnd.random() < 0.5 else "F4"
                lines.append("%d down KEY_%s" % (off, end))
                lines.append("%d up KEY_%s" % (off + 2, end))
            frame = off + 45
            continue
        else:
            key = None
            bits = 1 << rnd.randint(0, 11)
            lines.append("%d pad %d" % (frame, bits))
            lines.append("%d pad 0" % (frame + hold))
        if key:
            lines.append("%d down KEY_%s" % (frame, key))
            lines.append("%d up KEY_%s" % (frame + hold, key))
        frame += hold + rnd.randint(1, 20)
    last = os.path.join(out, "dump-last.json")
    lines.append("%d dump %s" % (frames - 2, last))
    lines.append("%d quit" % frames)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return dumps, last, len(warp_frames)


def own_game_dir(game_dir, work):
    """The generated content by symbolic links; saves, settings and screenshots
    of the run land in the work folder."""
    if os.path.isdir(work):
        shutil.rmtree(work)
    os.makedirs(work)
    for name in os.listdir(game_dir):
        src = os.path.join(game_dir, name)
        if name in ("save",) or name.lower().startswith("save_sc"):
            continue
        if name == "configdata.svd":
            shutil.copy(src, os.path.join(work, name))
        else:
            os.symlink(src, os.path.join(work, name))


def total(handles):
    return sum(handles.values())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("game_dir")
    ap.add_argument("out")
    ap.add_argument("--frames", type=int, default=100000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--warp-every", type=int, default=1500)
    ap.add_argument("--floors", type=int, default=32)
    ap.add_argument("--headless", action="store_true")
    ap.add_argument("--handle-slack", type=int, default=8)
    ap.add_argument("--margin-mb", type=float, default=24.0)
    args = ap.parse_args()

    game = os.path.abspath(args.game)
    game_dir = os.path.abspath(args.game_dir)
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    for f in os.listdir(out):
        if f.endswith(".json"):
            os.remove(os.path.join(out, f))
    rnd = random.Random(args.seed)
    cycle = choose_cycle(map_floors(ROOT, game_dir), args.floors, rnd)
    if not cycle:
        sys.exit("soak: no floor with a map found under %s" % game_dir)
    script = os.path.join(out, "script.txt")
    dumps, last, warps = write_script(script, out, args.frames, args.seed, args.warp_every, cycle)
    work = os.path.join(out, "game")
    own_game_dir(game_dir, work)

    env = dict(os.environ)
    env.pop("ORVANTA_GAME_DIR", None)
    env.pop("ORVANTA_KIT_MODE", None)
    if args.headless:
        env["ORVANTA_KIT_MODE"] = "headless"  # no window or GL: the game's logic only
    env.update(SDL_VIDEODRIVER=env.get("SDL_VIDEODRIVER", "offscreen"), SDL_AUDIODRIVER="dummy",
               ORVANTA_KIT_SCRIPT=script, ORVANTA_KIT_SEED=str(args.seed))
    # A small quarantine keeps the sanitizer's own memory from looking like growth.
    env["ASAN_OPTIONS"] = "detect_leaks=0:quarantine_size_mb=16:" + env.get("ASAN_OPTIONS", "")
    start = time.time()
    with open(os.path.join(out, "stderr.txt"), "wb") as err:
        rc = subprocess.run([game], cwd=work, env=env, stderr=err, stdout=subprocess.DEVNULL).returncode
    seconds = time.time() - start
    stderr = open(os.path.join(out, "stderr.txt"), "rb").read().decode("utf-8", "replace")
    problems = []
    if rc != 0:
        problems.append("the game ended with status %d" % rc)
    for mark in ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer"):
        if mark in stderr:
            problems.append("sanitizer report: " + mark)

    seen = []
    for frame, name, index, cycle_pass in dumps + [(args.frames - 2, last, -1, 1 << 30)]:
        try:
            d = json.load(open(name))
        except (OSError, ValueError):
            problems.append("no dump at frame %d" % frame)
            continue
        seen.append((frame, index, cycle_pass, d))
    first = [s for s in seen if s[2] == 0]
    later = [s for s in seen if s[2] > 0]
    peak_rss = max((s[3]["rss_kb"] for s in seen), default=0)
    first_rss = max((s[3]["rss_kb"] for s in first), default=0)
    first_handles = max((total(s[3]["handles"]) for s in first), default=0)
    for frame, index, cycle_pass, d in later:
        if total(d["handles"]) > first_handles + args.handle_slack:
            problems.append("frame %d: %d live handles, at most %d during the first visits (%s)" %
                            (frame, total(d["handles"]), first_handles, d["handles"]))
    # The line-up of enemies on a floor differs between visits (each brings
    # its model), so a few handles more than the first visits had are allowed;
    # a handle lost at every warp passes that within a few cycles.
        if d["rss_kb"] > first_rss + args.margin_mb * 1024:
            problems.append("frame %d: resident %d kB, first visits peaked at %d kB" %
                            (frame, d["rss_kb"], first_rss))
    areas = sorted({(s[3]["area"], s[3]["floor"]) for s in seen})
    summary = {
        "frames": args.frames, "seed": args.seed, "seconds": round(seconds, 1),
        "warps": warps, "dumps": len(seen), "floors_in_cycle": len(cycle), "floors_seen": len(areas),
        "peak_rss_kb": peak_rss, "first_cycle_peak_rss_kb": first_rss,
        "last_rss_kb": seen[-1][3]["rss_kb"] if seen else 0,
        "first_cycle_peak_handles": first_handles,
        "last_handles": seen[-1][3]["handles"] if seen else {},
        "later_dumps_checked": len(later),
        "dumps_in_dialogue": sum(1 for s in seen if s[3]["message_active"]),
        "dumps_paused": sum(1 for s in seen if s[3].get("paused")),
        "floors_walked": sum(1 for a, b in zip(seen, seen[1:])
                             if (a[3]["area"], a[3]["floor"]) == (b[3]["area"], b[3]["floor"])
                             and a[3]["cell"] != b[3]["cell"]),
    }
    with open(os.path.join(out, "summary.json"), "w") as f:
        json.dump(summary, f, indent=1)
    print(json.dumps(summary))
    if len(later) == 0 and len(dumps) > 0:
        problems.append("too short: no floor was visited a second time")
    if problems:
        print("soak: FAILED", file=sys.stderr)
        for p in problems[:40]:
            print("  " + p, file=sys.stderr)
        tail = stderr[-4000:]
        print(tail, file=sys.stderr)
        sys.exit(1)
    print("soak: ok")


if __name__ == "__main__":
    main()
