#!/usr/bin/env bash
# The scripted-run commands of the real game: "dump" writes the state as JSON,
# "warp" sends the heroine to a floor the way a floor change does, and a warp
# to a floor without a map or a cell outside the floor is refused.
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
print("dump and warp: ok")
PY
grep -q "warp 99 0 10 10 refused" "$OUT/stderr.txt"
grep -q "warp 1 0 0 70 refused" "$OUT/stderr.txt"
