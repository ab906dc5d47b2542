#!/usr/bin/env python3
# The labyrinth's quest line, floor by floor, to the trial on its eighth floor.
from chapter import story_chapter, quest_chapter, go, play_event, finish, find_cell

ch = quest_chapter("10_labyrinth")
steps = [
    ((7, 0), lambda x, z: not (z > 25 and x == 22), 751, "labyrinth-entrance!"),
    ((7, 0), lambda x, z: z > 25 and x == 22, 752, "entrance-north"),
    ((7, 6), lambda x, z: z > 30, 754, "sixth-floor"),
    ((7, 7), lambda x, z: not (x < 7 and z == 40), 755, "seventh-floor"),
    ((7, 7), lambda x, z: x < 7 and z == 40, 758, "seventh-floor-west!"),
    ((7, 8), lambda x, z: z >= 7, 760, "eighth-floor!"),
]
for (area, floor), test, event, label in steps:
    go(ch, area, floor, test)
    play_event(ch, event)
    if label.endswith("!"):
        ch.checkpoint(label[:-1])
    else:
        ch.dump(label)
finish(ch, 101)                    # the eighth floor's trial, won
play_event(ch, 765)
ch.checkpoint("trial-won")
ch.run()

for label, value in zip(["labyrinth-entrance", "entrance-north", "sixth-floor", "seventh-floor",
                         "seventh-floor-west", "eighth-floor"], [1, 2, 4, 5, 8, 10]):
    ch.expect(label, area=7, story_7=value, message_active=0)
ch.expect("eighth-floor", enemies=lambda e: any(s["kind"] == 101 for s in e))
ch.expect("trial-won", area=7, floor=8, story_7=20, message_active=0,
          enemies=lambda e: all(s["kind"] != 101 for s in e))
