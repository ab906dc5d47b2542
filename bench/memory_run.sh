#!/usr/bin/env bash
# The 10-minute memory run: every floor of every area in turn, the resident
# memory dumped after each visit; passes when the peak stays under 150 MB and no
# later visit grows it past the first round through the floors.
# Usage: bench/memory_run.sh [build dir] [minutes]   (default: build, 10)
# Writes its script, dumps and memory.csv to <build dir>/memory-run/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-build}" && pwd)"
exec python3 "$ROOT/bench/memory_run.py" "$BUILD/game/orvanta" "$BUILD/game" "$BUILD/memory-run" \
  --minutes "${2:-10}"
