#!/usr/bin/env python3
# The fire sanctuary's last trial: the park arena's countdown battle, its
# waves, the three guardians that close it, and the way home after it.
from chapter import quest_chapter, go, play_event, finish, event_lines

ch = quest_chapter("21_fire_park_battle", sets=(("story", 0, 40), ("flag", 21, 1), ("story", 3, 39)))
go(ch, 3, 41)
play_event(ch, 703)                # the arena's keeper counts forty turns down
ch.checkpoint("countdown")
# She holds her ground swinging at whatever comes: every swing is a turn, and
# decide read the wave events' lines as they come.
for i in range(12):
    ch.hold("KEY_RETURN", 150)
    ch.dump(f"turns-{i}")
ch.checkpoint("guardians")
finish(ch, 92)                     # the three guardians, beaten
play_event(ch, 715, extra=240)     # the trial's end, and home
ch.checkpoint("home")
ch.run()

d = ch.expect("countdown", area=3, floor=41, story_3=40, message_active=0)
assert d["map_flags"][6] == 125, f"countdown: scene state {d['map_flags'][6]}"
# Each wave event in its turn, each moving the byte on once.
seen = []
for i in range(12):
    d = ch.state(f"turns-{i}")
    if d["event_id"] in (705, 706, 707, 708) and (d["event_id"], d["story"][3]) not in seen:
        seen.append((d["event_id"], d["story"][3]))
if seen != [(705, 41), (706, 42), (707, 43), (708, 45)]:
    raise SystemExit(f"21_fire_park_battle: wave events {seen}")
d = ch.expect("guardians", area=3, floor=41, story_3=45, event_id=708, message_active=0, hp=lambda v: v >= 1)
assert d["map_flags"][6] == 120, f"guardians: scene state {d['map_flags'][6]}"
assert sorted(e["kind"] for e in d["enemies"] if e["kind"]) == [92, 92, 92], d["enemies"]
d = ch.expect("home", story_3=50, event_id=715, message_active=0)
assert d["area"] != 3, f"home: still in the sanctuary (area {d['area']} floor {d['floor']})"
