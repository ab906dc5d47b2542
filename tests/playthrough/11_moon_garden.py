#!/usr/bin/env python3
# The moon garden's quest line, floor by floor: the third floor's guardian,
# woken by the event on its east side and brought down, the way it opens, the
# fourth floor and the third floor's north side. The moon trial and the last
# floors follow in their own chapter.
from chapter import quest_chapter, go, play_event, walk_to, walkable_cells, finish, play_event_let_go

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
# The guardian, woken by the event, strikes her (level 1) as soon as she acts
# after it: decide is let go as the event's last line closes and the fight is
# finished at once.
play_event_let_go(ch, 830)
ch.dump("third-floor-east")
finish(ch, 86)
play_event(ch, 835, extra=120)     # the guardian's fall opens the way
ch.checkpoint("guardian-down")
go(ch, 16, 3, lambda x, z: x <= 39)
play_event(ch, 837)
ch.dump("third-floor-west")
go(ch, 16, 4)
play_event(ch, 838)
ch.dump("fourth-floor")
go(ch, 16, 3, lambda x, z: 31 <= x <= 44 and z >= 32)
play_event(ch, 839)
ch.checkpoint("third-floor-north")
ch.run()

for label, value in [("garden-gate", 1), ("gate-path", 2), ("first-floor", 5), ("second-floor", 6),
                     ("second-floor-east", 7), ("third-floor", 10), ("third-floor-east", 20)]:
    ch.expect(label, area=16, story_8=value, message_active=0)
ch.expect("third-floor-east", event_id=830, hp=lambda v: v > 0,
          enemies=lambda e: any(s["kind"] == 86 for s in e))
ch.expect("guardian-down", area=16, floor=3, story_8=25, event_id=835, message_active=0,
          enemies=lambda e: not any(s["kind"] == 86 for s in e))
for label, floor, value, event in [("third-floor-west", 3, 27, 837), ("fourth-floor", 4, 28, 838),
                                   ("third-floor-north", 3, 29, 839)]:
    ch.expect(label, area=16, floor=floor, story_8=value, event_id=event, message_active=0)
