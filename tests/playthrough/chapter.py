"""A chapter of the playthrough: one run of the real game from the title, fed an
input script, with dumps of the game's state and screenshots along the way.

A chapter builds its script with Chapter's helpers (each step advances the
frame counter), runs the game once, then checks the dumps by name.
Usage from a chapter file:  ch = Chapter("name"); ch.new_game(); ...; ch.run()
"""
import json
import os
import subprocess
import sys
import time


class Chapter:
    def __init__(self, name):
        if len(sys.argv) < 4:
            sys.exit("usage: chapter.py GAME GAME_DIR OUTPUT_DIR")
        self.game, self.game_dir = sys.argv[1], sys.argv[2]
        self.name = name
        self.out = os.path.join(sys.argv[3], "playthrough", name)
        os.makedirs(self.out, exist_ok=True)
        for f in os.listdir(self.out):
            if f.endswith((".json", ".bmp", ".png", ".txt")):
                os.remove(os.path.join(self.out, f))
        self.frame = 30
        self.lines = []
        self.dumps = {}
        self.shots = []

    # ---- the script -----------------------------------------------------
    def at(self, command):
        self.lines.append(f"{self.frame} {command}")

    def wait(self, frames):
        self.frame += frames

    def press(self, key="KEY_RETURN", hold=2, gap=10):
        self.at(f"down {key}")
        self.frame += hold
        self.at(f"up {key}")
        self.frame += gap

    def presses(self, count, key="KEY_RETURN", gap=10):
        for _ in range(count):
            self.press(key, gap=gap)

    def hold(self, key, frames):
        self.at(f"down {key}")
        self.frame += frames
        self.at(f"up {key}")
        self.frame += 2

    def new_game(self):
        """The title's START: the cursor moved onto it, then decide."""
        self.press("KEY_UP", gap=18)
        self.press("KEY_RETURN", gap=60)

    def set(self, what, index, value):
        self.at(f"set {what} {index} {value}")

    def warp(self, area, floor, x, z, settle=40):
        self.at(f"warp {area} {floor} {x} {z}")
        self.frame += settle

    def spawn(self, kind, x, z):
        self.at(f"spawn {kind} {x} {z}")
        self.frame += 1

    def dump(self, tag):
        self.dumps[tag] = os.path.join(self.out, f"{len(self.dumps) + 1:02d}-{tag}.json")
        self.at(f"dump {self.dumps[tag]}")
        self.frame += 1

    def shot(self, tag):
        path = os.path.join(self.out, f"{len(self.shots) + 1:02d}-{tag}.bmp")
        self.shots.append(path)
        self.at(f"screenshot {path}")
        self.frame += 1

    def checkpoint(self, tag):
        self.dump(tag)
        self.shot(tag)

    # ---- running and checking ------------------------------------------
    def run(self):
        self.at("quit")
        script = os.path.join(self.out, "script.txt")
        with open(script, "w") as f:
            f.write("\n".join(self.lines) + "\n")
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ORVANTA_KIT_SCRIPT=script)
        env.setdefault("ORVANTA_KIT_SEED", "22")
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        started = time.time()
        with open(os.path.join(self.out, "stderr.txt"), "w") as err:
            rc = subprocess.call([self.game], cwd=self.game_dir, env=env, stderr=err)
        print(f"{self.name}: {self.frame} frames in {time.time() - started:.1f} s, exit {rc}")
        if rc != 0:
            sys.stdout.write(open(os.path.join(self.out, "stderr.txt")).read()[-4000:])
            sys.exit(f"{self.name}: the game ended with {rc}")
        for path in self.shots:
            if not os.path.getsize(path) > 0:
                sys.exit(f"{self.name}: no screenshot {path}")

    def state(self, tag):
        path = self.dumps[tag]
        if not os.path.exists(path):
            sys.exit(f"{self.name}: no dump '{tag}' (the game stopped before it)")
        return json.load(open(path))

    def expect(self, tag, **want):
        """Each keyword names a dump field; story_N / flag_N name one byte."""
        d = self.state(tag)
        bad = []
        for key, value in want.items():
            if key.startswith("story_"):
                got = d["story"][int(key[6:])]
            elif key.startswith("flag_"):
                got = d["flags"][int(key[5:])]
            else:
                got = d[key]
            ok = value(got) if callable(value) else got == value
            if not ok:
                bad.append(f"{key} is {got}, wanted {value.__doc__ if callable(value) else value}")
        where = f"area {d['area']} floor {d['floor']} cell {d['cell']} screen {d['screen']} " \
                f"menu {d['menu_open']} event {d['event_id']} message {d['message_active']} " \
                f"story {d['story'][:11]} level {d['level']} day {d['day']}"
        if bad:
            sys.exit(f"{self.name} at '{tag}': " + "; ".join(bad) + f"\n  state: {where}")
        print(f"  {tag}: ok ({where})")
        return d


def at_least(n):
    f = lambda v: v >= n
    f.__doc__ = f">= {n}"
    return f


def floor_cells(game_dir, area, floor):
    """The floor cells (x, z) of a floor's map text, found through the game's
    own table of map files; z counts from the bottom line of the file."""
    import re
    src = os.path.join(os.path.dirname(__file__), "..", "..", "floors", "map_text.cpp")
    rows = re.findall(r'\{(\d+), (\w+), (\w+), "\.\\\\map\\\\(\w+)\\\\([\w.]+)"\}', open(src).read())
    for a, lo, hi, folder, name in rows:
        lo = -1000 if not lo.isdigit() else int(lo)
        hi = 1000 if not hi.isdigit() else int(hi)
        if int(a) == area and lo <= floor <= hi:
            lines = open(os.path.join(game_dir, "map", folder, name), encoding="latin-1").read().split("\n")
            cells = set()
            for n, line in enumerate(lines[:60]):
                for x, c in enumerate(line[:60]):
                    if c == "0":
                        cells.add((x, 59 - n))
            return cells
    raise KeyError(f"no map for area {area} floor {floor}")


def find_cell(game_dir, area, floor, test=lambda x, z: True):
    """A floor cell of that floor passing test, with floor on all four sides where
    one has it; the lowest z, then x, for a steady choice."""
    cells = floor_cells(game_dir, area, floor)
    good = sorted((z, x) for x, z in cells if test(x, z))
    if not good:
        raise KeyError(f"no cell of area {area} floor {floor} passes the test")
    inner = [(z, x) for z, x in good if all(c in cells for c in ((x+1, z), (x-1, z), (x, z+1), (x, z-1)))]
    z, x = (inner or good)[0]
    return x, z


def story_chapter(name, setup, steps, event_frames=330):
    """An area's story: the first morning played through, then the progress
    bytes the story has reached by then (setup: (what, index, value) triples),
    then each step ((area, floor), cell test, byte index, value it must reach,
    label[, sets before the warp]): a warp to the first floor cell passing the test, the event played
    through with decide held, and a dump whose byte is checked."""
    ch = start_morning(name)
    for what, index, value in setup:
        ch.set(what, index, value)
    play_steps(ch, steps, event_frames)
    ch.run()
    check_steps(ch, steps)
    return ch


# ---- events played line by line, fights finished, walks -------------------

def event_lines(event):
    """How many lines the event's script has (the game's own script rows)."""
    import re
    here = os.path.join(os.path.dirname(__file__), "..", "..", "story", "data")
    lines = set()
    for name in ("script_lines_early.inc", "script_lines_late.inc"):
        for row in open(os.path.join(here, name), encoding="utf-8"):
            m = re.match(r"\{\s*(\d+),\s*(\d+),\s*(\d+),", row)
            if m and int(m.group(1)) <= event <= int(m.group(2)):
                lines.add(int(m.group(3)))
    if not lines:
        raise KeyError(f"event {event} has no script lines")
    return max(lines) + 1


def play_event(ch, event, extra=60):
    """Decide held through the event's lines (each takes about 18 frames with
    decide held, the last one about 72), then a short quiet wait."""
    ch.hold("KEY_RETURN", 20 * event_lines(event) + 90)
    ch.wait(extra)


def finish(ch, kind, settle=90):
    """The last blow of a long fight: the enemies of that kind go down and are
    defeated by the game itself (scripted runs' "finish KIND")."""
    ch.at(f"finish {kind}")
    ch.frame += settle


def walk(ch, key, cells, frames_per_cell=24):
    """Holds a direction key for about that many grid steps."""
    ch.hold(key, cells * frames_per_cell)
    ch.wait(10)


def walkable_cells(game_dir, area, floor):
    """Cells of a floor's map text she can stand on (any level digit), z from
    the bottom line, found through the game's own table of map files."""
    import re
    src = os.path.join(os.path.dirname(__file__), "..", "..", "floors", "map_text.cpp")
    rows = re.findall(r'\{(\d+), (\w+), (\w+), "\.\\\\map\\\\(\w+)\\\\([\w.]+)"\}', open(src).read())
    for a, lo, hi, folder, name in rows:
        lo = -1000 if not lo.isdigit() else int(lo)
        hi = 1000 if not hi.isdigit() else int(hi)
        if int(a) == area and lo <= floor <= hi:
            lines = open(os.path.join(game_dir, "map", folder, name), encoding="latin-1").read().split("\n")
            return {(x, 59 - n): int(c) for n, line in enumerate(lines[:60])
                    for x, c in enumerate(line[:60]) if c.isdigit()}
    raise KeyError(f"no map for area {area} floor {floor}")


def walk_to(ch, area, floor, start, goal, frames_per_cell=22):
    """Walks from start to the first cell passing goal by the shortest way over
    walkable cells (a level at most one up or down per step), one held key per
    straight stretch. Answers the cell she should end on."""
    from collections import deque
    cells = walkable_cells(ch.game_dir, area, floor)
    keys = {(1, 0): "KEY_RIGHT", (-1, 0): "KEY_LEFT", (0, 1): "KEY_UP", (0, -1): "KEY_DOWN"}
    came = {start: None}
    todo = deque([start])
    end = None
    while todo:
        c = todo.popleft()
        if c != start and goal(*c):
            end = c
            break
        for dx, dz in keys:
            n = (c[0] + dx, c[1] + dz)
            if n in cells and n not in came and abs(cells[n] - cells.get(c, cells[n])) <= 1:
                came[n] = c
                todo.append(n)
    if end is None:
        raise KeyError(f"no way on area {area} floor {floor} from {start}")
    path = [end]
    while came[path[-1]] is not None:
        path.append(came[path[-1]])
    path.reverse()
    i = 0
    while i < len(path) - 1:
        d = (path[i + 1][0] - path[i][0], path[i + 1][1] - path[i][1])
        j = i
        while j < len(path) - 1 and (path[j + 1][0] - path[j][0], path[j + 1][1] - path[j][1]) == d:
            j += 1
        ch.hold(keys[d], (j - i) * frames_per_cell)
        i = j
    ch.wait(10)
    return end


def quest_chapter(name, sets=(("story", 0, 40), ("flag", 21, 1))):
    """A chapter that starts like story_chapter's: the first morning played
    through, then the progress bytes of the checkpoint."""
    ch = start_morning(name)
    for what, index, value in sets:
        ch.set(what, index, value)
    return ch


def go(ch, area, floor, test=lambda x, z: True, settle=30):
    """A warp to the first floor cell of that floor passing test; the cell."""
    x, z = find_cell(ch.game_dir, area, floor, test)
    ch.warp(area, floor, x, z, settle=settle)
    return x, z


def play_steps(ch, steps, event_frames=330):
    """Each step: a warp to the first floor cell passing its test, the event
    played through with decide held, and a dump (a checkpoint for labels
    ending in "!")."""
    for (area, floor), test, index, value, label, *sets in steps:
        for what, i, v in (sets[0] if sets else []):
            ch.set(what, i, v)
        x, z = find_cell(ch.game_dir, area, floor, test)
        ch.warp(area, floor, x, z, settle=30)
        ch.hold("KEY_RETURN", event_frames)
        ch.wait(30)
        if label.endswith("!"):
            ch.checkpoint(label[:-1])
        else:
            ch.dump(label)


def check_steps(ch, steps):
    """The progress byte each of play_steps' steps must have reached."""
    for (area, floor), test, index, value, label, *sets in steps:
        ch.expect(label.rstrip("!"), **{f"story_{index}": value})


def start_morning(name):
    """A chapter from the title through the first morning's first event."""
    ch = Chapter(name)
    ch.new_game()
    ch.hold("KEY_RETURN", 320)
    ch.wait(20)
    return ch


def play_event_let_go(ch, event, extra=20):
    """Decide held only until the event's last line closes, then let go: for an
    event that wakes a foe that strikes as soon as she acts after it."""
    ch.hold("KEY_RETURN", 18 * (event_lines(event) - 1) + 20)
    ch.wait(extra)
