#!/usr/bin/env python3
# The moon garden's quest line, floor by floor: the third floor's guardian,
# woken by the event on its east side.
from chapter import quest_chapter, go, play_event, walk_to, walkable_cells

ch = quest_chapter("11_moon_garden")
steps = [
    ((16, 0), lambda x, z: x < 34 and not (z == 9 and x == 22), 821, "garden-gate!"),
    ((16, 0), lambda x, z: z == 9 and x == 22, 845, "gate-path"),
    ((16, 1), lambda x, z: True, 822, "first-floor"),
    ((16, 2), lambda x, z: x <= 44, 823, "second-floor"),
    ((16, 2), lambda x, z: x > 44, 824, "second-floor-east!"),
    ((16, 3), lambda x, z: not (x > 44 and z < 45), 825, "third-floor"),
]
for (area, floor), test, event, label in steps:
    go(ch, area, floor, test)
    play_event(ch, event)
    if label.endswith("!"):
        ch.checkpoint(label[:-1])
    else:
        ch.dump(label)
# The guardian waits in the room she enters from the north; south of it the
# event wakes it.
cells = walkable_cells(ch.game_dir, 16, 3)
start = go(ch, 16, 3, lambda x, z: x > 44 and 30 <= z < 45 and (x, z - 1) in cells
           and any((x, k) in cells for k in range(0, 30)))
walk_to(ch, 16, 3, start, lambda x, z: x > 44 and z < 30)
play_event(ch, 830)
ch.dump("third-floor-east")
# Not played yet: the guardian's fight (events 835..839), the moon trial (850,
# 860) and the last floors (861, 862, 865). The guardian, woken by the event,
# strikes her (level 1) as soon as she acts after it: the chapter must finish
# the fight as the event ends, before decide is pressed again.
ch.run()

for label, value in [("garden-gate", 1), ("gate-path", 2), ("first-floor", 5), ("second-floor", 6),
                     ("second-floor-east", 7), ("third-floor", 10), ("third-floor-east", 20)]:
    ch.expect(label, area=16, story_8=value, message_active=0)
ch.expect("third-floor-east", enemies=lambda e: any(s["kind"] == 86 for s in e))
