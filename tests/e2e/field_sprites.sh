#!/usr/bin/env bash
# What the field draws with its sprite helpers, in a whole run: after the
# opening, with the game paused, floor items, elemental walls and creeping
# hazards are laid one family at a time on the cells ahead of the heroine, and
# the screenshot after each shows the new pictures (item icons, the walls'
# lightning columns in their colours, the hazards' spiked balls) where the one
# before had none. Then turns go by: the hazards creep toward her and one
# hits her. Last, the elemental walls an old-castle floor places itself.
# Screenshots and dumps are left under test-output for a person to look at.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-field-sprites"
mkdir -p "$OUT"
rm -f "$OUT"/*.json "$OUT"/*.png "$OUT"/*.bmp
python3 - "$OUT" > "$OUT/script.txt" <<'PY'
import sys
out = sys.argv[1]
lines = ["90 down KEY_UP", "92 up KEY_UP", "110 down KEY_RETURN", "112 up KEY_RETURN", "210 warp 1 0 37 37"]
for f in range(230, 790, 18):  # the opening plays through
    lines += [f"{f} down KEY_RETURN", f"{f + 1} up KEY_RETURN"]
# Paused, so that nothing but what is laid changes between two pictures.
lines += ["800 down KEY_F2", "802 up KEY_F2", f"820 screenshot {out}/0-bare.bmp", f"820 dump {out}/0-bare.json",
          # a gem (item 130, icon 13), a blade (item 140, icon 14), a weapon (icon 22)
          "821 object 35 39 1130", "821 object 39 39 1140", "821 object 36 40 3010",
          f"830 screenshot {out}/1-items.bmp",
          # walls of three elements: lightning columns in three colours
          "831 object 34 41 73", "831 object 36 41 71", "831 object 40 41 75",
          f"840 screenshot {out}/2-walls.bmp",
          # hazards: two creeping toward her (-z), one away (+z)
          "841 object 37 41 102", "841 object 38 41 102", "841 object 35 38 108",
          f"850 screenshot {out}/3-hazards.bmp", f"850 dump {out}/3-hazards.json",
          "860 down KEY_F2", "862 up KEY_F2"]
f = 900
for t in range(6):  # turns stepping back and forth; a picture mid-turn
    key = "KEY_UP" if t % 2 == 0 else "KEY_DOWN"
    lines += [f"{f} down {key}", f"{f + 2} up {key}", f"{f + 10} screenshot {out}/4-turn{t}.bmp",
              f"{f + 28} dump {out}/4-turn{t}.json"]
    f += 30
# The second floor of the old castle places aether walls across the corridor
# east of its room: the camera turns (Left Shift and Right) to look down it.
lines += [f"{f} warp 2 1 37 38", f"{f + 100} down KEY_LSHIFT", f"{f + 102} down KEY_RIGHT",
          f"{f + 133} up KEY_RIGHT", f"{f + 134} up KEY_LSHIFT", f"{f + 150} screenshot {out}/5-castle-walls.bmp",
          f"{f + 150} dump {out}/5-castle-walls.json", f"{f + 151} quit"]
print("\n".join(lines))
PY
cd "$GAME_DIR"
SDL_VIDEODRIVER=offscreen ORVANTA_KIT_SCRIPT="$OUT/script.txt" "$GAME" 2>"$OUT/stderr.txt" || { cat "$OUT/stderr.txt"; exit 1; }
for f in "$OUT"/*.bmp; do convert "$f" "${f%.bmp}.png" 2>/dev/null || true; done
python3 - "$OUT" <<'PY'
import glob, json, sys
out = sys.argv[1]

def load(name):
    d = open(f"{out}/{name}.bmp", "rb").read()
    w, h = int.from_bytes(d[18:22], "little"), int.from_bytes(d[22:26], "little")
    off, stride = int.from_bytes(d[10:14], "little"), (w * 3 + 3) & ~3
    return lambda x, y: (d[off + (h - 1 - y) * stride + x * 3 + 2], d[off + (h - 1 - y) * stride + x * 3 + 1],
                         d[off + (h - 1 - y) * stride + x * 3])

def new_pixels(before, after):
    """Pixels of the field view (clear of the panels) that changed, as their new colours."""
    a, b = load(before), load(after)
    changed = []
    for y in range(90, 350):
        for x in range(0, 800):
            if x >= 585 and y < 190:
                continue  # the spirit-stone panel
            pa, pb = a(x, y), b(x, y)
            if sum(abs(i - j) for i, j in zip(pa, pb)) > 40:
                changed.append(pb)
    return changed

def count(pixels, test):
    return sum(1 for p in pixels if test(*p))

def near(k, d=70):
    return lambda r, g, b: abs(r - k[0]) + abs(g - k[1]) + abs(b - k[2]) < d

bare = json.load(open(f"{out}/0-bare.json"))
assert bare["message_active"] == 0 and bare["menu_open"] == 0, "the opening is still running"
laid = json.load(open(f"{out}/3-hazards.json"))
objects = {(x, z): c for x, z, c in laid["objects"]}
for cell, code in {(35, 39): 1130, (39, 39): 1140, (36, 40): 3010, (34, 41): 73, (36, 41): 71,
                   (40, 41): 75, (37, 41): 102, (38, 41): 102, (35, 38): 108}.items():
    assert objects.get(cell) == code, (cell, code, objects.get(cell))

report = {}
items = new_pixels("0-bare", "1-items")
for name, colour in {"gem": (60, 140, 255), "blade": (80, 230, 110), "weapon": (255, 90, 40)}.items():
    report[name] = count(items, near(colour))
    assert report[name] >= 20, f"the {name} icon is not drawn: {report}"
walls = new_pixels("1-items", "2-walls")
report["earth-wall"] = count(walls, lambda r, g, b: g > 200 and r < g - 15 and b < g - 15)   # type 3
report["fire-wall"] = count(walls, lambda r, g, b: r > 200 and 80 < g < 205 and abs(g - b) < 30)  # type 5
report["aether-wall"] = count(walls, lambda r, g, b: r > 200 and g > 200 and b < g - 35)  # type 6
for name in ("earth-wall", "fire-wall", "aether-wall"):
    assert report[name] >= 8, f"the {name}'s lightning is not drawn: {report}"
hazards = new_pixels("2-walls", "3-hazards")
report["hazard"] = count(hazards, lambda r, g, b: r > 190 and 80 < g < 190 and b < 70)
assert report["hazard"] >= 20, f"the hazards' spiked balls are not drawn: {report}"

turns = [json.load(open(p)) for p in sorted(glob.glob(f"{out}/4-turn*.json"))]
assert len(turns) == 6, len(turns)
assert all(not (x == 37 and code == 102) for x, z, code in turns[-1]["objects"]), "the hazard never reached her"
assert turns[-1]["hp"] <= bare["hp"] - 2, f"the hazard did not hurt her: {bare['hp']} -> {turns[-1]['hp']}"

castle = json.load(open(f"{out}/5-castle-walls.json"))
assert (castle["area"], castle["floor"]) == (2, 1), castle["area"]
walls_placed = [c for x, z, c in castle["objects"] if 71 <= c <= 77]
assert walls_placed, "the castle floor placed no elemental walls"
shot = load("5-castle-walls")
report["castle-aether-wall"] = sum(1 for y in range(90, 350) for x in range(800)
                                   if not (x >= 585 and y < 190) and
                                   (lambda r, g, b: r > 200 and g > 200 and b < g - 35)(*shot(x, y)))
assert report["castle-aether-wall"] >= 8, f"the castle's aether walls are not drawn: {report}"
print("field sprites: ok;", report, "hp", bare["hp"], "->", turns[-1]["hp"], "castle walls", len(walls_placed))
PY
