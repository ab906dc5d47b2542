#!/usr/bin/env python3
# The moon garden's quest line, floor by floor: the third floor's guardian,
# the fourth floor, the moon trial on the fifth floor and the last floors.
from chapter import quest_chapter, go, play_event, finish, walk_to, walkable_cells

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
finish(ch, 86)
play_event(ch, 835)
ch.checkpoint("guardian-won")
go(ch, 16, 3, lambda x, z: x < 40)
play_event(ch, 837)
ch.dump("third-floor-west")
go(ch, 16, 4)
play_event(ch, 838)
ch.dump("fourth-floor")
go(ch, 16, 3, lambda x, z: 30 < x <= 44 and z >= 32)
play_event(ch, 839)
ch.checkpoint("third-floor-north")
go(ch, 16, 5)
play_event(ch, 850, extra=90)
ch.dump("fifth-floor")
finish(ch, 90)                     # the moon trial, won
play_event(ch, 860, extra=90)      # takes her up to the sixth floor
play_event(ch, 861, extra=120)     # and on to the tenth
ch.checkpoint("sixth-floor")
# The tenth and eleventh floors' events (862, 865) are not played: the cells
# the sixth and tenth floors' warps lead to are walls in these floors' maps.
ch.run()

for label, value in [("garden-gate", 1), ("gate-path", 2), ("first-floor", 5), ("second-floor", 6),
                     ("second-floor-east", 7), ("third-floor", 10), ("third-floor-east", 20),
                     ("guardian-won", 25), ("third-floor-west", 27), ("fourth-floor", 28),
                     ("third-floor-north", 29), ("fifth-floor", 40)]:
    ch.expect(label, area=16, story_8=value, message_active=0)
ch.expect("third-floor-east", enemies=lambda e: any(s["kind"] == 86 for s in e))
ch.expect("fifth-floor", floor=5, enemies=lambda e: any(s["kind"] == 90 for s in e))
ch.expect("sixth-floor", area=16, story_8=51, message_active=0)
