#!/usr/bin/env python3
# The moon garden's tenth floor, which reads the gate's map: from where the
# sixth floor's warp puts her, the event on its east side and its warp to the
# eleventh floor.
from chapter import quest_chapter, play_event, walk_to

ch = quest_chapter("25_moon_garden_end", sets=(("story", 0, 40), ("flag", 21, 1), ("story", 8, 51)))
ch.warp(16, 10, 33, 6)             # where the sixth floor's event puts her
ch.checkpoint("tenth-floor")
walk_to(ch, 16, 10, (33, 6), lambda x, z: x >= 37)
play_event(ch, 862, extra=120)
ch.checkpoint("eleventh-floor")    # the warp puts her at (27, 5)
ch.run()

ch.expect("tenth-floor", area=16, floor=10, story_8=51, cell=[33, 6], message_active=0)
ch.expect("eleventh-floor", area=16, floor=11, story_8=52, event_id=862, message_active=0, cell=[27, 5])
