#!/usr/bin/env python3
# The wind tower's quest line, floor by floor, with the sixth floor's trial.
from chapter import quest_chapter, go, play_event, finish

ch = quest_chapter("09_wind_tower")
steps = [
    ((5, 2), lambda x, z: True, 651, "second-floor!"),
    ((5, 4), lambda x, z: x > 30 or z <= 30, 652, "fourth-floor"),
    ((5, 3), lambda x, z: x > 30, 653, "third-floor-east"),
    ((5, 4), lambda x, z: x <= 30 and z > 30, 654, "fourth-floor-north-west"),
    ((5, 14), lambda x, z: True, 657, "outer-stair"),
    ((5, 5), lambda x, z: x == 21 and z > 40, 658, "fifth-floor!"),
    ((5, 6), lambda x, z: z <= 23, 660, "sixth-floor"),
]
for (area, floor), test, event, label in steps:
    go(ch, area, floor, test)
    play_event(ch, event)
    if label.endswith("!"):
        ch.checkpoint(label[:-1])
    else:
        ch.dump(label)
finish(ch, 97)                     # the sixth floor's trial, won
play_event(ch, 662, extra=90)      # its event takes her up to the top
play_event(ch, 665, extra=120)
ch.checkpoint("top")
ch.run()

for label, value in [("second-floor", 1), ("fourth-floor", 2), ("third-floor-east", 3),
                     ("fourth-floor-north-west", 4), ("outer-stair", 7), ("fifth-floor", 8),
                     ("sixth-floor", 10)]:
    ch.expect(label, area=5, story_5=value, message_active=0)
ch.expect("sixth-floor", floor=6, enemies=lambda e: any(s["kind"] == 97 for s in e))
# Back on the sixth floor after the top, the floor moves the byte on to 16:
# the story goes on from the castle grounds' warp circle.
ch.expect("top", area=5, floor=6, story_5=16, message_active=0)
