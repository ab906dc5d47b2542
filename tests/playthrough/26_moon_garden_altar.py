#!/usr/bin/env python3
# The moon garden's eleventh floor, which reads the gate's map: from where the
# tenth floor's warp puts her, the last event before the altar, which sends
# her home.
from chapter import quest_chapter, play_event, walk_to

ch = quest_chapter("26_moon_garden_altar", sets=(("story", 0, 40), ("flag", 21, 1), ("story", 8, 52)))
ch.warp(16, 11, 27, 5)             # where the tenth floor's event puts her
ch.checkpoint("eleventh-floor")
walk_to(ch, 16, 11, (27, 5), lambda x, z: 19 <= x <= 21 and z >= 8)
play_event(ch, 865, extra=150)
ch.checkpoint("garden-done")
ch.run()

ch.expect("eleventh-floor", area=16, floor=11, story_8=52, cell=[27, 5], message_active=0)
ch.expect("garden-done", area=0, story_8=60, event_id=865, message_active=0, day=lambda d: d >= 1)  # home
