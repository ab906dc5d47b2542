#!/usr/bin/env bash
# The scripted-run commands of the real game: "dump" writes the state as JSON,
# "warp" sends the heroine to a floor the way a floor change does, and a warp
# to a floor without a map or a cell outside the floor is refused; "spawn" and
# "object" refuse an enemy kind without a row and an object code outside
# 0..6000 in the same way, and take the ones in range. A number that does not
# fit in 32 bits is refused whole, never wrapped into range (4294967297 would
# be 1), and "set coin" stops at the game's cap; an unknown command is told.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-script-commands"
mkdir -p "$OUT"
rm -f "$OUT"/*.json "$OUT"/*.png
cat > "$OUT/script.txt" <<SCRIPT
60 dump $OUT/title.json
90 down KEY_UP
92 up KEY_UP
110 down KEY_RETURN
112 up KEY_RETURN
210 warp 1 0 37 37
300 dump $OUT/warped.json
300 screenshot $OUT/warped.png
310 warp 99 0 10 10
311 warp 1 0 0 70
320 spawn -3 40 40
321 spawn 12 40 41
322 object 36 36 -2147483648
323 object 36 37 6001
324 spawn 2 44 44
325 object 36 38 1005
330 warp 4294967297 0 51 9
331 spawn 4294967298 40 42
332 set coin 0 1234
333 set coin 0 4294967297
334 set coin 0 1000000
335 wrap 1 0 51 9
400 dump $OUT/refused.json
401 quit
SCRIPT
cd "$GAME_DIR"
SDL_VIDEODRIVER=offscreen ORVANTA_KIT_SCRIPT="$OUT/script.txt" "$GAME" 2>"$OUT/stderr.txt" || { cat "$OUT/stderr.txt"; exit 1; }
python3 - "$OUT" <<'PY'
import json, sys
out = sys.argv[1]
title = json.load(open(f"{out}/title.json"))
warped = json.load(open(f"{out}/warped.json"))
refused = json.load(open(f"{out}/refused.json"))
keys = ["frame", "menu_open", "screen", "area", "floor", "cell", "facing", "level", "hp", "max_hp",
        "mp", "satiety", "exp", "gold", "day", "clock", "status_turns", "message_active",
        "event_id", "enemies", "bag", "equipment", "story"]
missing = [k for k in keys if k not in title]
assert not missing, f"dump lacks {missing}"
assert title["frame"] == 60 and title["menu_open"] == 1, title
assert len(title["enemies"]) == 5 and len(title["status_turns"]) == 7 and len(title["bag"]) == 80
assert (warped["area"], warped["floor"], warped["cell"]) == (1, 0, [37, 37]), warped
assert (refused["area"], refused["floor"], refused["cell"]) == (1, 0, [37, 37]), refused
kinds = [e["kind"] for e in refused["enemies"]]
assert all(k >= 0 for k in kinds) and 12 not in kinds, kinds
assert 2 in kinds, kinds
objects = {(o[0], o[1]): o[2] for o in refused["objects"]}
assert (36, 36) not in objects and (36, 37) not in objects, objects
assert objects.get((36, 38)) == 1005, objects
assert not [e for e in refused["enemies"] if e["cell"] == [40, 42] and e["kind"] > 0], refused["enemies"]
assert refused["gold"] == 1234, refused["gold"]
print("dump, warp, spawn and object: ok")
PY
grep -q "warp 99 0 10 10 refused" "$OUT/stderr.txt"
grep -q "warp 1 0 0 70 refused" "$OUT/stderr.txt"
grep -q "spawn -3 at 40 40 refused" "$OUT/stderr.txt"
grep -q "spawn 12 at 40 41 refused" "$OUT/stderr.txt"
grep -q "object -2147483648 at 36 36 refused" "$OUT/stderr.txt"
grep -q "object 6001 at 36 37 refused" "$OUT/stderr.txt"
grep -q "warp 4294967297 0 51 9 refused (4294967297 is not a whole number within 32 bits)" "$OUT/stderr.txt"
grep -q "spawn 4294967298 40 42 refused (4294967298 is not a whole number within 32 bits)" "$OUT/stderr.txt"
grep -q "set coin 0 4294967297 refused (4294967297 is not a whole number within 32 bits)" "$OUT/stderr.txt"
grep -q "set coin 0 1000000 refused" "$OUT/stderr.txt"
grep -q "unknown command wrap" "$OUT/stderr.txt"
