#!/usr/bin/env python3
# The water hall's quest line (its own progress byte), floor by floor: the
# fifth floor's trial won, the sixth floor's trial woken from the north side of
# the floor (walked to from where she arrives) and won, then the seventh
# floor's last event, which sends her home.
from chapter import quest_chapter, go, play_event, finish, walk_to

ch = quest_chapter("07_water_hall")
steps = [
    ((4, 0), lambda x, z: True, 605, "hall-entrance!"),
    ((4, 2), lambda x, z: True, 606, "second-floor"),
    ((4, 4), lambda x, z: x < 15 and 15 <= z < 30, 607, "fourth-floor"),
    ((4, 3), lambda x, z: x >= 51 and z == 33, 608, "third-floor-east"),
    ((4, 2), lambda x, z: x >= 45 and z >= 45, 609, "second-floor-north-east!"),
]
for (area, floor), test, event, label in steps:
    go(ch, area, floor, test)
    play_event(ch, event)
    if label.endswith("!"):
        ch.checkpoint(label[:-1])
    else:
        ch.dump(label)
go(ch, 4, 5)
ch.dump("fifth-floor-trial")
finish(ch, 95)                     # the fifth floor's trial, won
play_event(ch, 610, extra=90)      # its event takes her up to the sixth floor
play_event(ch, 612)
ch.checkpoint("sixth-floor")
# She arrives at (7, 5); the trial wakes once she is at z 17 or beyond,
# through the door between the floor's two rooms.
walk_to(ch, 4, 6, (7, 5), lambda x, z: z >= 17)
play_event(ch, 615)
ch.checkpoint("sixth-floor-trial")
finish(ch, 96)                     # the sixth floor's trial, won
play_event(ch, 616, extra=90)      # its event takes her up to the seventh floor
ch.checkpoint("seventh-floor")     # she arrives at (7, 22)
walk_to(ch, 4, 7, (7, 22), lambda x, z: z == 17)
play_event(ch, 620, extra=150)
ch.checkpoint("hall-done")
ch.run()

for label, value in [("hall-entrance", 5), ("second-floor", 6), ("fourth-floor", 7),
                     ("third-floor-east", 8), ("second-floor-north-east", 9)]:
    ch.expect(label, area=4, story_4=value, message_active=0)
ch.expect("fifth-floor-trial", area=4, floor=5, story_4=9,
          enemies=lambda e: any(s["kind"] == 95 for s in e))
ch.expect("sixth-floor", area=4, floor=6, story_4=12, message_active=0)
ch.expect("sixth-floor-trial", area=4, floor=6, story_4=15, event_id=615, message_active=0,
          cell=lambda c: c[1] >= 17, enemies=lambda e: any(s["kind"] == 96 for s in e))
ch.expect("seventh-floor", area=4, floor=7, story_4=16, event_id=616, message_active=0, cell=[7, 22],
          enemies=lambda e: not any(s["kind"] == 96 for s in e))
ch.expect("hall-done", area=0, story_4=20, message_active=0)  # home
