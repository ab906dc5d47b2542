#!/usr/bin/env python3
# The fire sanctuary's line between its first floor's guardian and the park:
# the guardian beaten, the fire spirit's words on the first floor, the call at
# the castle grounds' west wall, the hall beyond it, and the park's first event.
from chapter import quest_chapter, go, play_event, finish

ch = quest_chapter("23_fire_sealed_room", sets=(("story", 0, 40), ("flag", 21, 1), ("story", 3, 9)))
go(ch, 3, 1, lambda x, z: z > 45)
play_event(ch, 690)                # the first floor's guardian wakes
ch.checkpoint("guardian")
finish(ch, 92, settle=150)         # the guardian, beaten
play_event(ch, 695, extra=90)
ch.checkpoint("spirit")
# Back on the castle grounds (a checkpoint between events), at the west wall.
go(ch, 1, 0, lambda x, z: x <= 15 and 19 <= z <= 21)
play_event(ch, 696, extra=90)      # the call takes her into the hall beyond
play_event(ch, 697, extra=120)     # and the hall's event sends her back out
ch.checkpoint("hall")
go(ch, 3, 40, lambda x, z: 7 <= z <= 44)
play_event(ch, 701)
ch.checkpoint("park")
ch.run()
d = ch.expect("guardian", area=3, floor=1, event_id=690, story_3=10, message_active=0)
assert d["map_flags"][6] == 120, f"guardian: scene state {d['map_flags'][6]}"
assert [e["kind"] for e in d["enemies"] if e["kind"]] == [92], d["enemies"]
d = ch.expect("spirit", area=3, floor=1, cell=[22, 52], event_id=695, story_3=20, message_active=0)
assert not any(e["kind"] for e in d["enemies"]), d["enemies"]
# The hall's event wrote 30 and sent her back out onto the grounds, where the
# west wall's call no longer stands.
ch.expect("hall", area=1, floor=0, cell=[7, 18], event_id=697, story_3=30, message_active=0)
ch.expect("park", area=3, floor=40, event_id=701, story_3=35, message_active=0)
